// Where things of a level are on the page, from the content files alone: the game screen's
// camera, a level's parts to erase (their scratch surfaces), and the game's screen in the
// canvas (it fills the canvas; layouts drawn for the 1080 x 1920 reference fit it whole).
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

// The screen the game's layouts are drawn for, in its units.
export const REFERENCE = { width: 1080, height: 1920 };
// Texels of a picture per world unit when the content does not say otherwise.
const PIXELS_PER_UNIT = 100;

function readJson(path) {
  try {
    return JSON.parse(readFileSync(path, 'utf8'));
  } catch (error) {
    throw new Error(`cannot read ${path}: ${error.message}`);
  }
}

function component(object, type) {
  return (object.components ?? []).find((c) => c.type === type);
}

function* walk(objects, parent = { position: [0, 0], scale: [1, 1] }) {
  for (const object of objects ?? []) {
    const t = component(object, 'Transform') ?? {};
    const local = t.localPosition ?? [0, 0, 0];
    const scale = t.localScale ?? [1, 1, 1];
    const placed = {
      position: [parent.position[0] + parent.scale[0] * local[0], parent.position[1] + parent.scale[1] * local[1]],
      scale: [parent.scale[0] * scale[0], parent.scale[1] * scale[1]],
    };
    yield { object, ...placed };
    yield* walk(object.children, placed);
  }
}

// The orthographic camera of a scene: its centre and half-height in world units.
export function sceneCamera(contentDir, scene = 'SCN_MainGame') {
  const path = join(contentDir, 'scenes', `${scene}.json`);
  for (const { object, position } of walk(readJson(path).objects)) {
    const camera = component(object, 'Camera');
    if (camera) {
      return {
        centre: { x: position[0], y: position[1] },
        halfHeight: camera.orthographicSize ?? 5,
        keepWidth: camera.keepWidth ?? 0,
      };
    }
  }
  throw new Error(`${path} has no camera`);
}

// A picture's size in texels: content keeps pictures as SVG with their width and height.
function pictureSize(contentDir, picture) {
  const svg = join(contentDir, picture.replace(/\.png$/, '.svg'));
  const head = readFileSync(svg, 'utf8').slice(0, 2000);
  const width = /<svg[^>]*\bwidth="([\d.]+)"/.exec(head);
  const height = /<svg[^>]*\bheight="([\d.]+)"/.exec(head);
  if (!width || !height) throw new Error(`${svg} gives no width and height`);
  return { width: Number(width[1]), height: Number(height[1]) };
}

// The parts of a level the player has to rub away, as world rectangles {name, centre, size}:
// each scratch surface's picture where its object sits (the level stands at the origin).
export function partsToErase(contentDir, levelFile) {
  const level = readJson(join(contentDir, levelFile));
  const parts = [];
  for (const { object, position, scale } of walk(level.objects)) {
    const manager = component(object, 'SCR_ScratchCardManager');
    if (!manager || !component(object, 'SCR_Erase') || object.active === false) continue;
    const size = pictureSize(contentDir, manager.ScratchSurfaceSprite);
    parts.push({
      name: object.name,
      centre: { x: position[0], y: position[1] },
      size: { x: (size.width / PIXELS_PER_UNIT) * scale[0], y: (size.height / PIXELS_PER_UNIT) * scale[1] },
    });
  }
  if (parts.length === 0) throw new Error(`${levelFile} has no part to erase`);
  return parts;
}

// Where a level's animated pictures can be, as world rectangles: for each Animator, every
// child that a clip moves (a position track), over the whole range of its keys, by the size of
// its picture. Screen comparisons leave these out, since they show a moment of the animation.
export function animatedAreas(contentDir, levelFile) {
  const level = readJson(join(contentDir, levelFile));
  const areas = [];
  for (const { object, position, scale } of walk(level.objects)) {
    const animator = component(object, 'Animator');
    if (!animator || object.active === false) continue;
    for (const state of animator.states ?? []) {
      const clip = readJson(join(contentDir, state.clip));
      for (const track of clip.tracks ?? []) {
        if (track.property !== 0 || !track.keys?.length) continue;
        const child = (object.children ?? []).find((c) => c.name === track.path);
        const sprite = child && component(child, 'SpriteRenderer');
        if (!sprite?.sprite) continue;
        const size = pictureSize(contentDir, sprite.sprite);
        const xs = track.keys.map((k) => k.value[0]);
        const ys = track.keys.map((k) => k.value[1]);
        const half = { x: size.width / PIXELS_PER_UNIT / 2, y: size.height / PIXELS_PER_UNIT / 2 };
        const low = { x: Math.min(...xs) - half.x, y: Math.min(...ys) - half.y };
        const high = { x: Math.max(...xs) + half.x, y: Math.max(...ys) + half.y };
        areas.push({
          name: `${object.name}/${track.path}`,
          centre: { x: position[0] + (scale[0] * (low.x + high.x)) / 2, y: position[1] + (scale[1] * (low.y + high.y)) / 2 },
          size: { x: scale[0] * (high.x - low.x), y: scale[1] * (high.y - low.y) },
        });
      }
    }
  }
  return areas;
}

// The game's screen inside an element's box (CSS pixels): the whole box, with `unit` the CSS
// pixels of one reference unit (the reference fits whole: the smaller of the two ratios).
export function screenOnPage(box, reference = REFERENCE) {
  const unit = Math.min(box.width / reference.width, box.height / reference.height);
  return { x: box.x, y: box.y, width: box.width, height: box.height, unit };
}

// Half the camera's view height on a screen of that shape: the camera keeps `keepWidth` world
// units across, so a screen narrower than its orthographic size allows sees more above and below.
export function viewHalfHeight(camera, screen) {
  const aspect = screen.width / screen.height;
  return Math.max(camera.halfHeight, (camera.keepWidth ?? 0) / 2 / aspect);
}

// A world point on the page, y down, for a camera and the screen's place on the page.
export function worldToPage(point, camera, screen) {
  const unit = screen.height / (2 * viewHalfHeight(camera, screen));
  return {
    x: screen.x + screen.width / 2 + (point.x - camera.centre.x) * unit,
    y: screen.y + screen.height / 2 - (point.y - camera.centre.y) * unit,
  };
}

// The band along the screen's top edge, `height` reference units tall and the screen's whole
// width, on the page: where the top bar sits (anchored to the top edge) whatever the shape.
export function topBandOnPage(height, screen) {
  return { x: screen.x, y: screen.y, width: screen.width, height: height * screen.unit };
}

// A world rectangle {centre, size} on the page as {x, y, width, height}.
export function rectOnPage(part, camera, frameOnPage) {
  const a = worldToPage({ x: part.centre.x - part.size.x / 2, y: part.centre.y + part.size.y / 2 }, camera, frameOnPage);
  const b = worldToPage({ x: part.centre.x + part.size.x / 2, y: part.centre.y - part.size.y / 2 }, camera, frameOnPage);
  return { x: a.x, y: a.y, width: b.x - a.x, height: b.y - a.y };
}

// Back-and-forth rows over a rectangle, `spacing` apart, as one stroke's points; along a row
// the finger moves twice the spacing between points (the game draws the line between them).
export function sweep(rect, spacing) {
  const points = [];
  let forward = true;
  for (let y = rect.y + spacing / 2; y < rect.y + rect.height; y += spacing) {
    const row = [];
    for (let x = rect.x; x < rect.x + rect.width; x += spacing * 2) row.push({ x, y });
    row.push({ x: rect.x + rect.width, y });
    points.push(...(forward ? row : row.reverse()));
    forward = !forward;
  }
  return points;
}
