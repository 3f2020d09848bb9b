// The game's own work per frame in the browser (scripts/web-bench; not a test: it prints
// figures and fails only when the page cannot be played). A phone's page, 390 × 844 CSS pixels
// at device scale 3, plays the first level with no input (its tutorial hand animates until the
// first touch, so every frame is drawn and presented: `idle`), a stroke over it, the level
// standing still after the stroke (nothing moves, so a frame should cost next to nothing and
// present nothing: `still`), and the daily wheel spun on the menu; for each the
// page's per-frame counter (window.ruboutFrameWork: the time each frame took the game) gives
// the mean and the 95th percentile. The desktop Release build plays the same at the same frame
// size headless (`--frame-times`), and each line sets the two side by side: `<stretch>: browser mean X ms p95 Y ms, desktop mean X ms p95 Y ms,
// browser / desktop R (p95)`.
//
//   node bench.mjs DESKTOP_BINARY     (RUBOUT_WEB_DIR names the page, default build-web/)
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { frames, launch } from './lib/browser.mjs';
import { serve } from './lib/server.mjs';
import { WEB_DIR } from './lib/settings.mjs';
import { stroke, tap, Touchscreen } from './lib/touch.mjs';

const VIEWPORT = { width: 390, height: 844 };
const SCALE = 3;
const LOAD_TIMEOUT_MS = 120_000;
// Frames each stretch is measured over (the wheel's: from the tap until its prize shows).
const IDLE_FRAMES = 120;
const STROKE_POINTS = 120;
// Frames after the stroke's end before the still stretch (the lifted marker and the stroke's
// last redraws are over by then).
const SETTLE_FRAMES = 60;
const STILL_FRAMES = 120;
const SPIN_FRAMES = 180;
const WHEEL_SPIN = 'Canvas/Wheel Layer/Wheel Buttons/Spin';
const HOME = 'Button home';

const desktop = process.argv[2];
if (!desktop) {
  console.error('usage: node bench.mjs DESKTOP_BINARY');
  process.exit(2);
}

function stats(ms) {
  if (ms.length === 0) return { mean: NaN, p95: NaN, frames: 0 };
  const sorted = [...ms].sort((a, b) => a - b);
  const mean = ms.reduce((s, v) => s + v, 0) / ms.length;
  const p95 = sorted[Math.min(sorted.length - 1, Math.ceil(sorted.length * 0.95) - 1)];
  return { mean, p95, frames: ms.length };
}

// A zig-zag over the middle of the screen (CSS pixels of the page, or screen pixels).
function zigzag(width, height, count) {
  const points = [];
  for (let i = 0; i < count; ++i) {
    const row = Math.floor(i / 20), along = (i % 20) / 19;
    const x = width * (0.2 + 0.6 * (row % 2 ? 1 - along : along));
    points.push({ x, y: height * (0.4 + 0.03 * row) });
  }
  return points;
}

// ---- the browser ----

const server = await serve(WEB_DIR);
const browser = await launch({ viewport: VIEWPORT, deviceScaleFactor: SCALE });
const { page } = browser;
const lines = [];
page.on('console', (message) => lines.push(message.text()));
const work = () => page.evaluate(() => window.ruboutFrameWork.length);
const since = (from) => page.evaluate((n) => window.ruboutFrameWork.slice(n), from);
const box = (name) => page.evaluate((n) => window.ruboutScreenBox?.(n) ?? null, name);

async function waitFor(what, test, timeout = 30_000) {
  const deadline = Date.now() + timeout;
  while (Date.now() < deadline) {
    const found = await test();
    if (found) return found;
    await frames(page, 5);
  }
  throw new Error(`${what} did not happen within ${timeout / 1000} s; the page's last lines:\n  ${lines.slice(-12).join('\n  ')}`);
}

const browserFigures = {};
let screen;
try {
  await page.goto(server.url);
  await page.waitForFunction(() => window.ruboutReady === true || window.ruboutError, null, { timeout: LOAD_TIMEOUT_MS });
  const error = await page.evaluate(() => window.ruboutError);
  if (error) throw new Error(`the page stopped: ${error}`);
  await waitFor('the first level', async () => lines.some((l) => /TrackGameStageStartEvent/.test(l)), LOAD_TIMEOUT_MS);
  const home = await waitFor(`'${HOME}'`, () => box(HOME));
  // The same boxes in the game's screen pixels, for the desktop's run at that size.
  const screenBox = (name) => page.evaluate((n) => JSON.parse(Module.ccall('rubout_screen_box', 'string', ['string'], [n])), name);
  screen = { home: await screenBox(HOME) };
  const touch = await Touchscreen.attach(page);
  await frames(page, 180); // the level's entrance settles (3 s, as the desktop run has)

  let from = await work();
  await frames(page, IDLE_FRAMES);
  browserFigures.idle = stats(await since(from));

  from = await work();
  await stroke(page, touch, zigzag(VIEWPORT.width, VIEWPORT.height, STROKE_POINTS));
  browserFigures.stroke = stats(await since(from));

  await frames(page, SETTLE_FRAMES);
  from = await work();
  await frames(page, STILL_FRAMES);
  browserFigures.still = stats(await since(from));

  await tap(page, touch, { x: home.x + home.width / 2, y: home.y + home.height / 2 });
  const spin = await waitFor('the daily wheel', async () => {
    const a = await box(WHEEL_SPIN);
    await frames(page, 5);
    const b = await box(WHEEL_SPIN);
    return a && b && JSON.stringify(a) === JSON.stringify(b) ? b : null;
  });
  screen.spin = await screenBox(WHEEL_SPIN);
  await tap(page, touch, { x: spin.x + spin.width / 2, y: spin.y + spin.height / 2 });
  from = await work();
  await frames(page, SPIN_FRAMES);
  browserFigures.spin = stats(await since(from));
} finally {
  await browser.close();
  await server.close();
}

// ---- the desktop, the same stretches at the same frame size ----
//
// Screen pixels with y up (docs/input-script.md); the browser's boxes are y down. The frames
// are counted from the first; the level and the menu get time enough to come up (the headless
// clock is fixed, so the same frames are the same moments in every run).
const W = screen.home.screenWidth, H = screen.home.screenHeight;
const toScreen = (p) => ({ x: Math.round((p.x / VIEWPORT.width) * W), y: Math.round(H - (p.y / VIEWPORT.height) * H) });
// A box of the game's screen (y down) → its centre in input-script pixels (y up).
const centre = (b) => ({ x: Math.round(b.x + b.width / 2), y: Math.round(H - (b.y + b.height / 2)) });
const homeAt = centre(screen.home), spinAt = centre(screen.spin);
const START = 240;
const script = [];
const ranges = {};
let frame = START;
ranges.idle = [frame, frame + IDLE_FRAMES];
frame += IDLE_FRAMES;
const points = zigzag(VIEWPORT.width, VIEWPORT.height, STROKE_POINTS).map(toScreen);
ranges.stroke = [frame, frame + points.length + 1];
script.push(`${frame} down ${points[0].x} ${points[0].y}`);
for (const p of points.slice(1)) script.push(`+1 move ${p.x} ${p.y}`);
script.push('+1 up');
frame += points.length + 1;
frame += SETTLE_FRAMES;
ranges.still = [frame, frame + STILL_FRAMES];
frame += STILL_FRAMES;
script.push(`${frame + 10} down ${homeAt.x} ${homeAt.y}`, '+2 up');
frame += 10 + 240; // the menu loads and the wheel pops in
const folder = mkdtempSync(join(tmpdir(), 'rubout-web-bench-'));
const desktopFigures = {};
try {
  script.push(`${frame} down ${spinAt.x} ${spinAt.y}`, '+2 up');
  ranges.spin = [frame + 2, frame + 2 + SPIN_FRAMES];
  frame += 2 + SPIN_FRAMES;
  const times = join(folder, 'times.txt');
  rmSync(join(folder, 'data'), { recursive: true, force: true });
  rmSync(join(folder, 'state'), { recursive: true, force: true });
  execFileSync(desktop, ['--headless', '--size', `${W}x${H}`, '--data-dir', join(folder, 'data'), '--state-dir', join(folder, 'state'), '--input', writeScript(folder, 'run.txt', script), '--frames', String(frame), '--profile-frames', '--frame-times', times], { stdio: 'ignore' });
  const all = readFileSync(times, 'utf8').trim().split('\n').map(Number);
  for (const [name, [a, b]] of Object.entries(ranges)) desktopFigures[name] = stats(all.slice(a - 1, b - 1));
} finally {
  rmSync(folder, { recursive: true, force: true });
}

function writeScript(dir, name, lines) {
  const path = join(dir, name);
  writeFileSync(path, lines.join('\n') + '\n');
  return path;
}

const f = (v) => v.toFixed(2);
console.log(`web-bench: frame ${W}x${H} (${VIEWPORT.width}x${VIEWPORT.height} CSS pixels at scale ${SCALE})`);
const labels = { idle: 'idle (tutorial hand moving)', still: 'still (nothing moves)' };
for (const name of ['idle', 'stroke', 'still', 'spin']) {
  const b = browserFigures[name], d = desktopFigures[name];
  console.log(`${labels[name] ?? name}: browser mean ${f(b.mean)} ms p95 ${f(b.p95)} ms (${b.frames} frames), desktop mean ${f(d.mean)} ms p95 ${f(d.p95)} ms, browser / desktop ${f(b.p95 / d.p95)} (p95)`);
}
