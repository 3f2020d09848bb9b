// Levels fetched when they are about to be played: the page's package holds what every visit
// needs, and a level's own files come from content/ beside the page. A first visit downloads at
// most 3 MB (compressed, as served) before level 1 plays; only the level in play and the next
// one are fetched; and a level fetched once plays after a reload with the network gone.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { frames, launch } from './lib/browser.mjs';
import { partsToErase, rectOnPage, sceneCamera, screenOnPage, sweep } from './lib/geometry.mjs';
import { serve } from './lib/server.mjs';
import { CONTENT_DIR, WEB_DIR } from './lib/settings.mjs';
import { stroke, Touchscreen } from './lib/touch.mjs';

const FIRST_VISIT_BUDGET = 3_000_000; // bytes as they travel, before level 1 plays
const LOAD_TIMEOUT_MS = 120_000;
const PASSES = [36, 24, 16];

const built = existsSync(join(WEB_DIR, 'content', 'levels'));
const skip = built ? false : `no page with fetched levels in ${WEB_DIR} (scripts/web builds it)`;

const levelOf = (url) => /content\/levels\/(level_\d+)\.json$/.exec(new URL(url).pathname)?.[1];

describe('levels fetched when they are needed', { skip }, () => {
  let server, browser, page;
  const lines = [];
  const finished = []; // { url, sizes: Promise } in the order the responses ended
  const waitForLine = async (pattern, since, what, timeout = LOAD_TIMEOUT_MS) => {
    const deadline = Date.now() + timeout;
    while (Date.now() < deadline) {
      if (lines.slice(since).some((line) => pattern.test(line))) return;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    throw new Error(`${what} did not happen; the page's last lines:\n  ${lines.slice(-15).join('\n  ')}`);
  };

  before(async () => {
    server = await serve(WEB_DIR);
    browser = await launch({ viewport: { width: 400, height: 780 } });
    page = browser.page;
    page.on('console', (message) => lines.push(message.text()));
    page.on('requestfinished', (request) => finished.push({ url: request.url(), sizes: request.sizes() }));
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });

  it('downloads at most 3 MB before level 1 plays, the level\'s files fetched apart', async () => {
    await page.goto(server.url);
    await waitForLine(/TrackGameStageStartEvent/, 0, 'the start of level 1');
    const before = finished.slice();
    let bytes = 0;
    for (const { sizes } of before) {
      const { responseBodySize, responseHeadersSize } = await sizes;
      bytes += responseBodySize + responseHeadersSize;
    }
    console.log(`first visit before level 1 plays: ${bytes} bytes in ${before.length} responses`);
    assert.ok(bytes <= FIRST_VISIT_BUDGET, `${bytes} bytes before level 1 plays`);
    assert.ok(before.some(({ url }) => levelOf(url) === 'level_01'), 'level 1 came from content/');
  });

  it('fetches only the level in play and the next one', async () => {
    await page.waitForFunction(() => window.ruboutFetched?.includes('content/levels/level_02.json'), null, { timeout: 30_000 });
    const levels = new Set(finished.map(({ url }) => levelOf(url)).filter(Boolean));
    assert.deepEqual([...levels].sort(), ['level_01', 'level_02']);
  });

  it('plays the fetched level 2 after a reload with the network gone', async () => {
    // Level 1 solved by touch, so that the profile moves on to level 2.
    await frames(page, 60);
    const touch = await Touchscreen.attach(page);
    const box = await page.locator('canvas').first().boundingBox();
    const screen = screenOnPage(box);
    const camera = sceneCamera(CONTENT_DIR);
    const since = lines.length;
    for (const spacing of PASSES) {
      for (const part of partsToErase(CONTENT_DIR, 'levels/level_01.json'))
        await stroke(page, touch, sweep(rectOnPage(part, camera, screen), spacing * screen.unit));
      await frames(page, 10);
      if (lines.slice(since).some((line) => /^\s*(\[info\] )?Complete$/.test(line))) break;
    }
    await waitForLine(/new CurrentPlayerLevel 1$/, since, 'the profile moving on to level 2', 10_000);
    await page.evaluate(() => window.ruboutStorage.idle());
    // The worker keeps what was fetched, also what came before it was there.
    await page.waitForFunction(async () => {
      if (!navigator.serviceWorker.controller) return false;
      const names = await caches.keys();
      const cache = await caches.open(names.find((n) => n.startsWith('rubout-')));
      return !!(await cache.match('content/levels/level_02.json'));
    }, null, { timeout: 30_000, polling: 200 });

    await browser.context.setOffline(true);
    try {
      const mark = lines.length;
      await page.reload();
      await waitForLine(/TrackGameStageStartEvent/, mark, 'the start of level 2 offline');
      const reached = await page.evaluate(() => fetch('not-kept.txt').then(() => true, () => false));
      assert.equal(reached, false, 'the network is really gone for the page');
      assert.ok(await page.evaluate(() => window.ruboutFetched.includes('content/levels/level_02.json')), 'level 2 read from the kept copy');
      const faults = lines.slice(mark).filter((line) => /SCR_GameManager: level|cannot fetch the files of levels\/level_02/.test(line));
      assert.deepEqual(faults, []);
      assert.equal(await page.evaluate(() => window.ruboutError), null);
    } finally {
      await browser.context.setOffline(false);
    }
  });
});
