// Screenshot comparison against committed reference pictures, at a tolerance: a pixel differs
// when one of its channels is further than `pixelTolerance` (0..255) from the reference, and
// the pictures match while the differing pixels are at most `maxDifferingShare` of the compared
// ones. Rectangles in `ignore` (picture pixels) are left out, for parts that move with time.
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { PNG } from 'pngjs';

export const DEFAULT_TOLERANCE = { pixelTolerance: 40, maxDifferingShare: 0.02 };

function ignored(ignore, x, y) {
  return ignore.some((r) => x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height);
}

// Compares two decoded pictures ({width, height, data: RGBA bytes}). Returns the verdict, the
// counts and a diff picture: differing pixels red, ignored ones blue, the rest a pale copy of
// the reference.
export function compareImages(actual, reference, options = {}) {
  const { pixelTolerance, maxDifferingShare } = { ...DEFAULT_TOLERANCE, ...options };
  const ignore = options.ignore ?? [];
  if (actual.width !== reference.width || actual.height !== reference.height) {
    return {
      match: false,
      reason: `size ${actual.width}x${actual.height}, reference ${reference.width}x${reference.height}`,
      differing: null,
      compared: 0,
      diff: null,
    };
  }
  const { width, height } = reference;
  const diff = new PNG({ width, height });
  let differing = 0;
  let compared = 0;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const i = (y * width + x) * 4;
      if (ignored(ignore, x, y)) {
        diff.data.set([0, 0, 255, 255], i);
        continue;
      }
      ++compared;
      let worst = 0;
      for (let c = 0; c < 4; ++c) worst = Math.max(worst, Math.abs(actual.data[i + c] - reference.data[i + c]));
      if (worst > pixelTolerance) {
        ++differing;
        diff.data.set([255, 0, 0, 255], i);
      } else {
        const grey = 255 - Math.round((255 - (reference.data[i] + reference.data[i + 1] + reference.data[i + 2]) / 3) / 4);
        diff.data.set([grey, grey, grey, 255], i);
      }
    }
  }
  const share = compared > 0 ? differing / compared : 0;
  const match = compared > 0 && share <= maxDifferingShare;
  const percent = (share * 100).toFixed(2);
  return {
    match,
    reason: match
      ? `${percent}% of pixels differ`
      : compared === 0
        ? 'every pixel is ignored'
        : `${percent}% of pixels differ by more than ${pixelTolerance}, at most ${(maxDifferingShare * 100).toFixed(2)}% allowed`,
    differing,
    compared,
    diff,
  };
}

export function decodePng(buffer) {
  return PNG.sync.read(buffer);
}

export function encodePng(image) {
  return PNG.sync.write(image, { colorType: 6 });
}

// Checks a screenshot (PNG bytes) against `${referenceDir}/${name}.png`. On a mismatch (or a
// missing reference) the screenshot and the diff go to `outputDir` and the error says where.
// With `update` set the screenshot becomes the reference instead.
export function checkAgainstReference(name, screenshot, { referenceDir, outputDir, update = false, ...options }) {
  const referencePath = join(referenceDir, `${name}.png`);
  if (update) {
    mkdirSync(dirname(referencePath), { recursive: true });
    writeFileSync(referencePath, screenshot);
    return { match: true, reason: `reference ${referencePath} written` };
  }
  const actualPath = join(outputDir, `${name}.actual.png`);
  const keepActual = () => {
    mkdirSync(outputDir, { recursive: true });
    writeFileSync(actualPath, screenshot);
  };
  if (!existsSync(referencePath)) {
    keepActual();
    throw new Error(`no reference picture ${referencePath}; this run's screenshot is ${actualPath} (RUBOUT_UPDATE_REFERENCES=1 makes it the reference)`);
  }
  const result = compareImages(decodePng(screenshot), decodePng(readFileSync(referencePath)), options);
  if (!result.match) {
    keepActual();
    let where = `screenshot ${actualPath}`;
    if (result.diff) {
      const diffPath = join(outputDir, `${name}.diff.png`);
      writeFileSync(diffPath, encodePng(result.diff));
      where += `, diff ${diffPath}`;
    }
    throw new Error(`'${name}' does not match ${referencePath}: ${result.reason} (${where})`);
  }
  return result;
}
