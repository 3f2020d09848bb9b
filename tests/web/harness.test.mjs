// The browser harness on a small page of its own: touches arrive as touch events where they
// were sent, and a screenshot of what they drew compares against a committed reference.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import { frames, launch } from './lib/browser.mjs';
import { checkAgainstReference, compareImages, decodePng } from './lib/compare.mjs';
import { serve } from './lib/server.mjs';
import { FIXTURE_DIR, OUTPUT_DIR, REFERENCE_DIR, UPDATE_REFERENCES } from './lib/settings.mjs';
import { stroke, Touchscreen } from './lib/touch.mjs';

describe('browser harness on a fixture page', () => {
  let server, browser, page, touch;

  before(async () => {
    server = await serve(FIXTURE_DIR);
    browser = await launch({ viewport: { width: 240, height: 320 } });
    page = browser.page;
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });

  async function freshPage() {
    await page.goto(server.url + 'touch-page.html');
    await frames(page, 2);
    touch = await Touchscreen.attach(page);
  }

  const seen = () => page.evaluate(() => window.seen);

  it('delivers a stroke as touch events only, at the points sent', async () => {
    await freshPage();
    await stroke(page, touch, [
      { x: 20, y: 30 },
      { x: 120, y: 30 },
      { x: 200, y: 250 },
    ]);
    const events = await seen();
    assert.deepEqual(
      events.map((e) => e.type),
      ['touchstart', 'touchmove', 'touchmove', 'touchend'],
    );
    assert.deepEqual(events[0].touches, [{ id: 0, x: 20, y: 30 }]);
    assert.deepEqual(events[2].touches, [{ id: 0, x: 200, y: 250 }]);
    assert.deepEqual(events[3].touches, []);
  });

  it('keeps two fingers apart', async () => {
    await freshPage();
    await touch.down(40, 40, 0);
    await touch.down(200, 40, 1);
    await touch.move(40, 280, 0);
    await touch.move(200, 280, 1);
    await touch.up(0);
    await touch.up(1);
    await frames(page);
    const events = await seen();
    const moves = events.filter((e) => e.type === 'touchmove');
    assert.deepEqual(moves.at(-1).touches, [
      { id: 0, x: 40, y: 280 },
      { id: 1, x: 200, y: 280 },
    ]);
    assert.deepEqual(events.at(-2).touches, [{ id: 1, x: 200, y: 280 }], 'the second finger stays after the first lifts');
    assert.ok(!events.some((e) => e.type.startsWith('mouse') || e.type === 'click'), 'no mouse events');
    await assert.rejects(touch.up(1), /not down/);
  });

  it('compares what the touches drew with the reference, and tells a different drawing apart', async () => {
    const zigzag = [
      { x: 30, y: 40 },
      { x: 210, y: 90 },
      { x: 30, y: 160 },
      { x: 210, y: 230 },
      { x: 120, y: 290 },
    ];
    await freshPage();
    await stroke(page, touch, zigzag);
    const drawn = await page.screenshot();
    checkAgainstReference('fixture-zigzag', drawn, {
      referenceDir: REFERENCE_DIR,
      outputDir: OUTPUT_DIR,
      update: UPDATE_REFERENCES,
    });

    await freshPage();
    await stroke(page, touch, zigzag.map((p) => ({ x: p.x, y: 320 - p.y })));
    const mirrored = decodePng(await page.screenshot());
    assert.equal(compareImages(mirrored, decodePng(drawn)).match, false, 'a mirrored drawing must not pass');
  });
});
