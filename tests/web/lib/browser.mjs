// Starts Debian's (or the user's) Chromium headless through playwright-core, with a new empty
// profile for every run, and a page that has touch input.
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import { chromium } from 'playwright-core';

const CANDIDATES = ['chromium', 'chromium-browser'];

// The browser to drive: RUBOUT_CHROMIUM when set, otherwise the first of CANDIDATES on PATH.
export function findChromium(env = process.env) {
  if (env.RUBOUT_CHROMIUM) return env.RUBOUT_CHROMIUM;
  for (const dir of (env.PATH || '').split(delimiter)) {
    if (!dir) continue;
    for (const name of CANDIDATES) {
      const path = join(dir, name);
      try {
        accessSync(path, constants.X_OK);
        return path;
      } catch {
        // not here
      }
    }
  }
  return null;
}

// Without the background-networking switches Chromium keeps reaching for outside hosts, which a
// closed network refuses many times a second. Playwright adds --no-sandbox by itself.
const ARGS = [
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

// A running browser with one page. `viewport` is the page size in CSS pixels, at
// `deviceScaleFactor` device pixels each; the page reports touch support (hasTouch), so touch
// events reach it as they would on a phone.
export async function launch({ viewport = { width: 405, height: 720 }, deviceScaleFactor = 1 } = {}) {
  const executablePath = findChromium();
  if (!executablePath)
    throw new Error(`no Chromium found: none of ${CANDIDATES.join(', ')} is on PATH and RUBOUT_CHROMIUM is not set`);
  const profile = mkdtempSync(join(tmpdir(), 'rubout-chromium-'));
  let context;
  try {
    context = await chromium.launchPersistentContext(profile, {
      executablePath,
      headless: true,
      args: ARGS,
      viewport,
      deviceScaleFactor,
      hasTouch: true,
    });
  } catch (error) {
    rmSync(profile, { recursive: true, force: true });
    throw error;
  }
  const page = context.pages()[0] ?? (await context.newPage());
  return {
    context,
    page,
    async close() {
      await context.close().catch(() => {});
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Resolves after the page has drawn `count` more animation frames (the game's main loop runs on
// them, so this is "let the game see what was just sent").
export function frames(page, count = 1) {
  return page.evaluate(
    (n) =>
      new Promise((resolve) => {
        const step = () => (--n <= 0 ? resolve() : requestAnimationFrame(step));
        requestAnimationFrame(step);
      }),
    count,
  );
}
