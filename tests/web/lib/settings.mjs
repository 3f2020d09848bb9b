// Where the tests find their inputs and put their outputs; each can be set from the
// environment.
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
export const REPO = resolve(here, '..', '..', '..');
export const CONTENT_DIR = join(REPO, 'content');
export const REFERENCE_DIR = join(REPO, 'tests', 'web', 'references');
export const FIXTURE_DIR = join(REPO, 'tests', 'web', 'fixtures');
// The built page (scripts/web's output).
export const WEB_DIR = process.env.RUBOUT_WEB_DIR ? resolve(process.env.RUBOUT_WEB_DIR) : join(REPO, 'build-web');
// Screenshots and diff pictures of failed comparisons.
export const OUTPUT_DIR = process.env.RUBOUT_WEB_TEST_OUTPUT
  ? resolve(process.env.RUBOUT_WEB_TEST_OUTPUT)
  : join(REPO, 'build-web', 'test-output');
// RUBOUT_UPDATE_REFERENCES=1 makes this run's screenshots the references.
export const UPDATE_REFERENCES = process.env.RUBOUT_UPDATE_REFERENCES === '1';
