// The game's web build in headless Chromium: the first level played to completion with touches
// alone, then a reload that finds the progress kept. Screens are compared with committed
// references. Needs the page built (scripts/web, or scripts/web-test which builds it when
// missing); without it the test is skipped and says so.
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { frames, launch } from './lib/browser.mjs';
import { checkAgainstReference, compareImages, decodePng } from './lib/compare.mjs';
import { animatedAreas, partsToErase, rectOnPage, sceneCamera, screenOnPage, sweep, topBandOnPage } from './lib/geometry.mjs';
import { serve } from './lib/server.mjs';
import { CONTENT_DIR, OUTPUT_DIR, REFERENCE_DIR, UPDATE_REFERENCES, WEB_DIR } from './lib/settings.mjs';
import { stroke, Touchscreen } from './lib/touch.mjs';

// A phone-shaped page, relatively taller than the game's 9:16 reference: the game fills it, the
// camera sees more above and below the board and the bars go to the page's edges, so touches
// go through the shape's own mapping.
const VIEWPORT = { width: 400, height: 780 };
const LOAD_TIMEOUT_MS = 120_000;
// The spacing of the finger's rows over a part, in reference units: a coarse pass first, then
// finer ones while the level is not solved.
const PASSES = [36, 24, 16];
// The top bar of the game screen, reference units from the top (level name, coins): compared
// on its own and strictly, since a wrong number there is a small share of the whole screen
// (0 coins instead of 50 differ in about 0.3 % of the bar; runs differ in none).
const TOP_BAR_HEIGHT = 200;
const TOP_BAR_TOLERANCE = { maxDifferingShare: 0.001 };

const built = existsSync(join(WEB_DIR, 'index.html'));
const skip = built ? false : `no page in ${WEB_DIR} (scripts/web builds it; scripts/web-test builds and runs this)`;

// Why the page says it could not start or stopped (window.ruboutError), or null. Between a
// reload and the new page's script there is nothing to ask, which counts as no reason.
function pageStopped(page) {
  return page.evaluate(() => window.ruboutError ?? null).catch(() => null);
}

// The game's log reaches the console; the test waits on its lines.
class ConsoleLog {
  constructor(page) {
    this.page = page;
    this.lines = [];
    this.errors = [];
    page.on('console', (message) => this.lines.push(message.text()));
    page.on('pageerror', (error) => this.errors.push(error.message));
  }

  mark() {
    return this.lines.length;
  }

  find(pattern, since = 0) {
    return this.lines.slice(since).find((line) => pattern.test(line));
  }

  async waitFor(pattern, { since = 0, timeout = 10_000, what = String(pattern) } = {}) {
    const deadline = Date.now() + timeout;
    for (let round = 0; Date.now() < deadline; ++round) {
      const line = this.find(pattern, since);
      if (line) return line;
      if (this.errors.length) throw new Error(`the page failed while waiting for ${what}: ${this.errors.join('; ')}`);
      const stopped = round % 20 === 19 ? await pageStopped(this.page) : null;
      if (stopped) throw new Error(`the page stopped while waiting for ${what}: ${stopped}`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    throw new Error(`${what} did not happen within ${timeout / 1000} s; the page's last lines:\n  ${this.lines.slice(-15).join('\n  ')}`);
  }
}

describe('the game in the browser', { skip }, () => {
  let server, browser, page, log, touch;
  const compare = (name, png, options = {}) =>
    checkAgainstReference(name, png, { referenceDir: REFERENCE_DIR, outputDir: OUTPUT_DIR, update: UPDATE_REFERENCES, ...options });

  before(async () => {
    server = await serve(WEB_DIR);
    browser = await launch({ viewport: VIEWPORT });
    page = browser.page;
    log = new ConsoleLog(page);
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });

  // Loads (or reloads) the page and waits until the game screen shows its level.
  async function openGame(load) {
    const since = log.mark();
    await load();
    await log.waitFor(/Scene 'SCN_MainGame' loaded/, { since, timeout: LOAD_TIMEOUT_MS, what: 'the game screen' });
    await log.waitFor(/TrackGameStageStartEvent/, { since, timeout: 20_000, what: 'the start of a level' });
    await frames(page, 60); // its entrance settles
    touch = await Touchscreen.attach(page);
  }

  const camera = sceneCamera(CONTENT_DIR);

  async function screenInCanvas() {
    const box = await page.locator('canvas').first().boundingBox();
    assert.ok(box && box.width > 0 && box.height > 0, 'the page shows the game canvas');
    return screenOnPage(box);
  }

  // The screen, compared with its reference, leaving out where the level's animations move.
  async function compareScreen(name, levelFile) {
    const frame = await screenInCanvas();
    const ignore = animatedAreas(CONTENT_DIR, levelFile).map((area) => rectOnPage(area, camera, frame));
    const screen = await page.screenshot();
    compare(name, screen, { ignore });
    const topBar = await page.screenshot({ clip: topBandOnPage(TOP_BAR_HEIGHT, frame) });
    compare(`${name}-top-bar`, topBar, TOP_BAR_TOLERANCE);
    return { screen, ignore, topBar };
  }

  it('opens on the first level', async () => {
    await openGame(() => page.goto(server.url));
    await compareScreen('level-1', 'levels/level_01.json');
  });

  it('solves the first level with touches', async () => {
    assert.ok(touch, 'the game screen opened (see the first case)');
    const frame = await screenInCanvas();
    const parts = partsToErase(CONTENT_DIR, 'levels/level_01.json');
    const since = log.mark();
    let solved = false;
    for (const spacing of PASSES) {
      for (const part of parts) {
        const rect = rectOnPage(part, camera, frame);
        await stroke(page, touch, sweep(rect, spacing * frame.unit));
      }
      await frames(page, 10);
      if (log.find(/^\s*(\[info\] )?Complete$/, since)) {
        solved = true;
        break;
      }
    }
    assert.ok(solved, `the level did not complete; the page's last lines:\n  ${log.lines.slice(-15).join('\n  ')}`);
    // The profile keeps 0-based level indexes: 1 is the second level.
    await log.waitFor(/new CurrentPlayerLevel 1$/, { since, what: 'the profile moving on to level 2' });
    await frames(page, 180); // the completion effects play out
    await compareScreen('level-1-solved', 'levels/level_01.json');
    // The page writes the player's files back to IndexedDB after each change; the reload
    // must come after that, as a player's would a moment later.
    const storage = await page.evaluate(async () => {
      if (!window.ruboutStorage?.idle) return null;
      await window.ruboutStorage.idle();
      const { syncs, lastError } = window.ruboutStorage;
      return { syncs, lastError };
    });
    assert.ok(storage, 'the page exposes window.ruboutStorage');
    assert.equal(storage.lastError, null, 'the player\'s files were written back');
    assert.ok(storage.syncs > 0, 'the player\'s files were written back at least once');
  });

  it('keeps the progress across a reload', async () => {
    await openGame(() => page.reload());
    const { screen, ignore, topBar } = await compareScreen('after-reload', 'levels/level_02.json');
    const reference = (name) => decodePng(readFileSync(join(REFERENCE_DIR, `${name}.png`)));
    assert.equal(compareImages(decodePng(screen), reference('level-1'), { ignore }).match, false, 'after the reload the game must not be back at the first level');
    assert.equal(
      compareImages(decodePng(topBar), reference('level-1-top-bar'), TOP_BAR_TOLERANCE).match,
      false,
      'the top bar must tell the second level and the coins earned apart from a new game',
    );
    assert.deepEqual(log.errors, [], 'the page raised no error');
    assert.equal(await pageStopped(page), null, 'the page reports no stop');
  });

  it('follows the phone turned on its side: the portrait column over the sky, no black', async () => {
    assert.ok(touch, 'the game screen opened (see the first case)');
    const since = log.mark();
    await page.setViewportSize({ width: VIEWPORT.height, height: VIEWPORT.width });
    await log.waitFor(/^\s*(\[info\] )?Frame \d+ x \d+ in a window/, { since, what: 'the frame following the page' });
    await frames(page, 10);
    const screen = await screenInCanvas();
    assert.ok(screen.width > screen.height, `the canvas is turned too: ${JSON.stringify(screen)}`);
    const shot = decodePng(await page.screenshot());
    // Every edge of the page shows the game's sky or hills, never the page's black.
    const dark = [];
    for (const [x, y] of [[2, 2], [shot.width - 3, 2], [2, shot.height - 3], [shot.width - 3, shot.height - 3],
      [2, shot.height >> 1], [shot.width - 3, shot.height >> 1], [shot.width >> 1, 2]]) {
      const at = (y * shot.width + x) * 4;
      const [r, g, b] = [shot.data[at], shot.data[at + 1], shot.data[at + 2]];
      if (r + g + b < 150) dark.push({ x, y, r, g, b });
    }
    assert.deepEqual(dark, [], 'the page shows black at its edges');
    // The board is still where the camera puts it: the level's part is where the content says.
    const [part] = partsToErase(CONTENT_DIR, 'levels/level_02.json');
    const rect = rectOnPage(part, camera, screen);
    assert.ok(rect.x > screen.width / 4 && rect.x + rect.width < (screen.width * 3) / 4, `the board stays in the middle: ${JSON.stringify(rect)}`);
    assert.deepEqual(log.errors, [], 'the page raised no error');
  });
});
