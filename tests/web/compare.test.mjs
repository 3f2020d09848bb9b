// The tolerance rules of the screenshot comparison, and what it leaves behind on a mismatch.
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, describe, it } from 'node:test';
import { PNG } from 'pngjs';
import { checkAgainstReference, compareImages, decodePng, encodePng } from './lib/compare.mjs';

// A 10x10 grey picture, with `changes` as [x, y, [r, g, b, a]] pixels painted over it.
function picture(changes = [], { width = 10, height = 10 } = {}) {
  const image = new PNG({ width, height });
  for (let i = 0; i < width * height; ++i) image.data.set([100, 100, 100, 255], i * 4);
  for (const [x, y, rgba] of changes) image.data.set(rgba, (y * width + x) * 4);
  return image;
}

// `count` pixels of the first rows set to `rgba`.
function spots(count, rgba) {
  return Array.from({ length: count }, (_, i) => [i % 10, Math.floor(i / 10), rgba]);
}

describe('compareImages', () => {
  const reference = picture();
  const cases = [
    { name: 'the same picture', actual: picture(), match: true, differing: 0 },
    { name: 'a channel off by the tolerance', actual: picture([[3, 3, [140, 100, 100, 255]]]), match: true, differing: 0 },
    { name: 'a channel one past the tolerance', actual: picture([[3, 3, [100, 141, 100, 255]]]), options: { maxDifferingShare: 0 }, match: false, differing: 1 },
    { name: 'transparency counts as a channel', actual: picture([[3, 3, [100, 100, 100, 0]]]), options: { maxDifferingShare: 0 }, match: false, differing: 1 },
    { name: 'differing share at the limit', actual: picture(spots(2, [0, 0, 0, 255])), match: true, differing: 2 },
    { name: 'differing share past the limit', actual: picture(spots(3, [0, 0, 0, 255])), match: false, differing: 3 },
    { name: 'a looser share', actual: picture(spots(10, [0, 0, 0, 255])), options: { maxDifferingShare: 0.1 }, match: true, differing: 10 },
    { name: 'a stricter pixel tolerance', actual: picture([[0, 0, [110, 100, 100, 255]]]), options: { pixelTolerance: 5, maxDifferingShare: 0 }, match: false, differing: 1 },
    {
      name: 'differences inside an ignored rectangle',
      actual: picture(spots(20, [0, 0, 0, 255])),
      options: { maxDifferingShare: 0, ignore: [{ x: 0, y: 0, width: 10, height: 2 }] },
      match: true,
      differing: 0,
      compared: 80,
    },
    { name: 'nothing left to compare', actual: picture(), options: { ignore: [{ x: 0, y: 0, width: 10, height: 10 }] }, match: false, differing: 0, compared: 0 },
  ];
  for (const c of cases) {
    it(c.name, () => {
      const result = compareImages(c.actual, reference, c.options);
      assert.equal(result.match, c.match, result.reason);
      assert.equal(result.differing, c.differing);
      assert.equal(result.compared, c.compared ?? 100);
    });
  }

  it('refuses pictures of another size, whatever the tolerance', () => {
    const result = compareImages(picture([], { width: 10, height: 11 }), reference, { maxDifferingShare: 1 });
    assert.equal(result.match, false);
    assert.match(result.reason, /10x11, reference 10x10/);
  });

  it('marks differing pixels red and ignored ones blue in the diff picture', () => {
    const actual = picture([
      [1, 1, [0, 0, 0, 255]],
      [8, 8, [0, 0, 0, 255]],
    ]);
    const { diff } = compareImages(actual, reference, { ignore: [{ x: 8, y: 8, width: 2, height: 2 }] });
    const at = (x, y) => [...diff.data.subarray((y * 10 + x) * 4, (y * 10 + x) * 4 + 4)];
    assert.deepEqual(at(1, 1), [255, 0, 0, 255]);
    assert.deepEqual(at(8, 8), [0, 0, 255, 255]);
    assert.notDeepEqual(at(5, 5), [255, 0, 0, 255]);
  });
});

describe('checkAgainstReference', () => {
  const work = mkdtempSync(join(tmpdir(), 'rubout-compare-'));
  after(() => rmSync(work, { recursive: true, force: true }));
  const referenceDir = join(work, 'references');
  const outputDir = join(work, 'output');
  const grey = encodePng(picture());
  const blotched = encodePng(picture(spots(30, [255, 255, 0, 255])));

  it('fails on a missing reference and keeps the screenshot', () => {
    assert.throws(() => checkAgainstReference('missing', grey, { referenceDir, outputDir }), /no reference picture/);
    assert.ok(existsSync(join(outputDir, 'missing.actual.png')));
  });

  it('writes the reference when updating, then passes against it', () => {
    checkAgainstReference('screen', grey, { referenceDir, outputDir, update: true });
    assert.deepEqual(readFileSync(join(referenceDir, 'screen.png')), grey);
    assert.equal(checkAgainstReference('screen', grey, { referenceDir, outputDir }).match, true);
    assert.ok(!existsSync(join(outputDir, 'screen.diff.png')), 'a match leaves no diff');
  });

  it('on a mismatch writes the screenshot and the diff and names both', () => {
    assert.throws(
      () => checkAgainstReference('screen', blotched, { referenceDir, outputDir }),
      (error) => /30\.00% of pixels differ/.test(error.message) && error.message.includes(join(outputDir, 'screen.diff.png')),
    );
    const diff = decodePng(readFileSync(join(outputDir, 'screen.diff.png')));
    assert.deepEqual([...diff.data.subarray(0, 4)], [255, 0, 0, 255]);
    assert.deepEqual(readFileSync(join(outputDir, 'screen.actual.png')), blotched);
  });
});
