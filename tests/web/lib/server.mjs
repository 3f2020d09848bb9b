// The test serves the page with the same server as `scripts/web serve` (web/serve.mjs).
export { chooseEncoding, fileFor, serve } from '../../../web/serve.mjs';
