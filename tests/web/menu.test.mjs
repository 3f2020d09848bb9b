// The menu in the browser, played by touch from a new profile: home from the first level, the
// daily wheel that opens by itself on the first visit spun and its prize taken, the shop
// opened, and back through the level list to a level. Buttons are found by name through the
// page (window.ruboutScreenBox) and pressed with touches at their centres.
import assert from 'node:assert/strict';
import { existsSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { frames, launch } from './lib/browser.mjs';
import { serve } from './lib/server.mjs';
import { OUTPUT_DIR, WEB_DIR } from './lib/settings.mjs';
import { tap, Touchscreen } from './lib/touch.mjs';

const LOAD_TIMEOUT_MS = 120_000;
const built = existsSync(join(WEB_DIR, 'index.html'));
const skip = built ? false : `no page in ${WEB_DIR} (scripts/web builds it; scripts/web-test builds and runs this)`;

const WHEEL_SPIN = 'Canvas/Wheel Layer/Wheel Buttons/Spin';
const PRIZE_OK = 'Canvas/Wheel Layer/Button ok reward';
const SHOP_TAB = 'Canvas/Safe Area/Level List/Tab Shop';
const SHOP_PANEL = 'Canvas/Safe Area/Shop/Panel';
const LEVELS_TAB = 'Canvas/Safe Area/Shop/Tab Levels';
const PLAY = 'Button play';

describe('the menu in the browser', { skip }, () => {
  let server, browser, page, touch;
  const lines = [];

  before(async () => {
    server = await serve(WEB_DIR);
    // A phone's page: 390 x 844 CSS pixels.
    browser = await launch({ viewport: { width: 390, height: 844 } });
    page = browser.page;
    page.on('console', (message) => lines.push(message.text()));
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });

  const box = (name) => page.evaluate((n) => window.ruboutScreenBox?.(n) ?? null, name);

  // Waits until the named object is on screen (its pop-in done: two equal boxes in a row).
  async function shown(name, timeout = 20_000) {
    const deadline = Date.now() + timeout;
    let last = null;
    while (Date.now() < deadline) {
      const now = await box(name);
      if (now && last && JSON.stringify(now) === JSON.stringify(last)) return now;
      last = now;
      await frames(page, 5);
    }
    throw new Error(`'${name}' did not show within ${timeout / 1000} s; the page's last lines:\n  ${lines.slice(-12).join('\n  ')}`);
  }

  async function press(name) {
    const b = await shown(name);
    await tap(page, touch, { x: b.x + b.width / 2, y: b.y + b.height / 2 });
    await frames(page, 10);
  }

  async function waitForLine(pattern, timeout = 20_000) {
    const deadline = Date.now() + timeout;
    while (Date.now() < deadline) {
      if (lines.some((line) => pattern.test(line))) return;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    throw new Error(`no line ${pattern} within ${timeout / 1000} s; the page's last lines:\n  ${lines.slice(-12).join('\n  ')}`);
  }

  async function screenshot(name) {
    mkdirSync(OUTPUT_DIR, { recursive: true });
    await page.screenshot({ path: join(OUTPUT_DIR, `menu-${name}.png`) });
  }

  it('goes home from the first level and meets the daily wheel', async () => {
    await page.goto(server.url);
    await page.waitForFunction(() => window.ruboutReady === true || window.ruboutError, null, { timeout: LOAD_TIMEOUT_MS });
    assert.equal(await page.evaluate(() => window.ruboutError), null);
    await waitForLine(/TrackGameStageStartEvent/, LOAD_TIMEOUT_MS);
    touch = await Touchscreen.attach(page);
    await press('Button home');
    await waitForLine(/Scene 'SCN_MainMenu' loaded/);
    await shown(WHEEL_SPIN);
    await screenshot('wheel');
  });

  it('spins the wheel by touch and takes the prize', async () => {
    await press(WHEEL_SPIN);
    // The wheel turns for several seconds before the prize shows.
    await shown(PRIZE_OK, 30_000);
    await screenshot('prize');
    await press(PRIZE_OK);
    const deadline = Date.now() + 10_000;
    while ((await box(PRIZE_OK)) && Date.now() < deadline) await frames(page, 5);
    assert.equal(await box(PRIZE_OK), null, 'the prize popup closes');
  });

  it('opens the shop and comes back to the level list', async () => {
    await screenshot('after-prize');
    // After the prize the wheel stays open, offering a spin for a video; closing it shows the menu.
    const close = 'Canvas/Wheel Layer/Wheel Buttons/Button close wheel';
    if (await box(close)) await press(close);
    await press(SHOP_TAB);
    await shown(SHOP_PANEL);
    await screenshot('shop');
    await press(LEVELS_TAB);
    await shown(PLAY);
  });

  it('plays on from the level list', async () => {
    const since = lines.length;
    await press(PLAY);
    const deadline = Date.now() + 30_000;
    while (!lines.slice(since).some((line) => /Scene 'SCN_MainGame' loaded/.test(line)) && Date.now() < deadline)
      await new Promise((resolve) => setTimeout(resolve, 50));
    assert.ok(lines.slice(since).some((line) => /Scene 'SCN_MainGame' loaded/.test(line)), 'Play opens the game screen');
    await shown('Button home');
    await screenshot('back-to-level');
    assert.equal(await page.evaluate(() => window.ruboutError), null);
  });
});
