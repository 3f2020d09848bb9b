// Placing the game's frame and a level's parts on the page, and the finger paths over them.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, describe, it } from 'node:test';
import { animatedAreas, partsToErase, rectOnPage, sceneCamera, screenOnPage, sweep, topBandOnPage, viewHalfHeight, worldToPage } from './lib/geometry.mjs';
import { CONTENT_DIR } from './lib/settings.mjs';

const close = (actual, expected, what) =>
  assert.ok(Math.abs(actual - expected) < 1e-6, `${what}: ${actual}, expected ${expected}`);

describe('screenOnPage', () => {
  const cases = [
    { name: '9:16, the reference\'s shape', box: { x: 0, y: 0, width: 270, height: 480 }, unit: 0.25 },
    { name: 'taller than the reference: the width decides', box: { x: 0, y: 0, width: 540, height: 1170 }, unit: 0.5 },
    { name: 'wider (3:4, landscape): the height decides', box: { x: 10, y: 20, width: 1000, height: 960 }, unit: 0.5 },
  ];
  for (const c of cases) {
    it(c.name, () => {
      const got = screenOnPage(c.box);
      for (const key of Object.keys(c.box)) close(got[key], c.box[key], key);
      close(got.unit, c.unit, 'unit');
    });
  }
});

describe('world and screen points on the page', () => {
  // The game screen's camera: 9.6 half-height, the reference's 10.8 units always across.
  const camera = { centre: { x: 1, y: 2 }, halfHeight: 9.6, keepWidth: 10.8 };
  const cases = [
    { what: 'at 9:16 the view is the orthographic size', screen: { x: 100, y: 50, width: 270, height: 480 }, half: 9.6 },
    { what: 'at 9:19.5 it grows to keep the width', screen: { x: 0, y: 0, width: 540, height: 1170 }, half: 11.7 },
    { what: 'at 3:4 it keeps its height and sees more at the sides', screen: { x: 0, y: 0, width: 540, height: 720 }, half: 9.6 },
  ];
  for (const c of cases) {
    it(c.what, () => {
      close(viewHalfHeight(camera, c.screen), c.half, 'half height');
      const centre = worldToPage(camera.centre, camera, c.screen);
      close(centre.x, c.screen.x + c.screen.width / 2, 'the camera centre is the screen centre (x)');
      close(centre.y, c.screen.y + c.screen.height / 2, 'the camera centre is the screen centre (y)');
      const top = worldToPage({ x: 1, y: 2 + c.half }, camera, c.screen);
      close(top.y, c.screen.y, 'half a view up is the screen top');
      const right = worldToPage({ x: 2, y: 1 }, camera, c.screen);
      const unit = c.screen.height / (2 * c.half);
      close(right.x - centre.x, unit, 'world x grows rightwards');
      close(right.y - centre.y, unit, 'world y grows upwards, page y downwards');
    });
  }
  it('the top band is the screen\'s whole width at the reference\'s units', () => {
    const screen = screenOnPage({ x: 5, y: 7, width: 540, height: 1170 });
    assert.deepEqual(topBandOnPage(200, screen), { x: 5, y: 7, width: 540, height: 100 });
  });
});

describe('partsToErase', () => {
  const work = mkdtempSync(join(tmpdir(), 'rubout-geometry-'));
  after(() => rmSync(work, { recursive: true, force: true }));
  mkdirSync(join(work, 'art'));
  writeFileSync(join(work, 'art', 'cover.svg'), '<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"></svg>');
  const part = (name, transform, extra = {}) => ({
    name,
    ...extra,
    components: [
      ...(transform ? [{ type: 'Transform', ...transform }] : []),
      { type: 'SCR_ScratchCardManager', ScratchSurfaceSprite: 'art/cover.png' },
      { type: 'SCR_Erase' },
    ],
  });
  writeFileSync(
    join(work, 'level.json'),
    JSON.stringify({
      objects: [
        {
          name: 'Level',
          components: [],
          children: [
            {
              name: 'Group',
              components: [{ type: 'Transform', localPosition: [2, 1, 0], localScale: [2, 3, 1] }],
              children: [part('Nested', { localPosition: [1, -1, 0], localScale: [0.5, 1, 1] })],
            },
            part('Plain', null),
            part('Off', null, { active: false }),
            { name: 'Kept', components: [{ type: 'SpriteRenderer' }] },
          ],
        },
      ],
    }),
  );

  it('places each active part by its parents and sizes it by its picture', () => {
    const parts = partsToErase(work, 'level.json');
    assert.deepEqual(parts, [
      { name: 'Nested', centre: { x: 4, y: -2 }, size: { x: 2, y: 3 } },
      { name: 'Plain', centre: { x: 0, y: 0 }, size: { x: 2, y: 1 } },
    ]);
  });

  it('names the file when a level has nothing to erase or cannot be read', () => {
    writeFileSync(join(work, 'empty.json'), JSON.stringify({ objects: [{ name: 'Level', components: [] }] }));
    assert.throws(() => partsToErase(work, 'empty.json'), /empty\.json has no part to erase/);
    writeFileSync(join(work, 'broken.json'), '{"objects": [');
    assert.throws(() => partsToErase(work, 'broken.json'), /cannot read .*broken\.json/);
  });

  it('spans an animated picture over the range of its keys', () => {
    writeFileSync(join(work, 'wave.json'), JSON.stringify({ tracks: [
      { path: 'Hand', property: 0, keys: [{ time: 0, value: [-1, 0, 0, 0] }, { time: 1, value: [3, 2, 0, 0] }] },
      { path: 'Hand', property: 1, keys: [{ time: 0, value: [9, 9, 0, 0] }] },
    ] }));
    writeFileSync(join(work, 'animated.json'), JSON.stringify({ objects: [{
      name: 'Tutorial',
      components: [{ type: 'Transform', localPosition: [10, 20, 0], localScale: [2, 2, 1] }, { type: 'Animator', states: [{ name: 'rub', clip: 'wave.json' }] }],
      children: [{ name: 'Hand', components: [{ type: 'SpriteRenderer', sprite: 'art/cover.png' }] }],
    }] }));
    // keys x -1..3, y 0..2, plus half the 2x1 picture each side, doubled by the scale
    assert.deepEqual(animatedAreas(work, 'animated.json'), [{ name: 'Tutorial/Hand', centre: { x: 12, y: 22 }, size: { x: 12, y: 6 } }]);
  });

  it('finds the first level\'s part on the game screen', () => {
    const camera = sceneCamera(CONTENT_DIR);
    const [first] = partsToErase(CONTENT_DIR, 'levels/level_01.json');
    for (const box of [{ x: 0, y: 0, width: 540, height: 960 }, { x: 0, y: 0, width: 540, height: 1170 }, { x: 0, y: 0, width: 540, height: 720 }]) {
      const rect = rectOnPage(first, camera, screenOnPage(box));
      assert.ok(rect.x > 0 && rect.y > 0 && rect.x + rect.width < box.width && rect.y + rect.height < box.height, JSON.stringify(rect));
    }
  });
});

describe('sweep', () => {
  const rect = { x: 10, y: 20, width: 100, height: 45 };
  const spacing = 10;
  const points = sweep(rect, spacing);

  it('stays inside the rectangle and takes short steps', () => {
    for (const p of points) assert.ok(p.x >= rect.x && p.x <= rect.x + rect.width && p.y > rect.y && p.y < rect.y + rect.height, JSON.stringify(p));
    for (let i = 1; i < points.length; ++i) {
      const step = Math.hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
      assert.ok(step <= 2 * spacing + 1e-9, `step ${i} is ${step}`);
    }
  });

  it('covers every row from edge to edge, turning at each end', () => {
    const rows = [...new Set(points.map((p) => p.y))];
    assert.deepEqual(rows, [25, 35, 45, 55]);
    for (const [i, y] of rows.entries()) {
      const xs = points.filter((p) => p.y === y).map((p) => p.x);
      assert.deepEqual([xs[0], xs.at(-1)], i % 2 === 0 ? [10, 110] : [110, 10]);
    }
  });
});
