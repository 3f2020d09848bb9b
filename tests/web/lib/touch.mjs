// Synthetic touches through the DevTools protocol (Input.dispatchTouchEvent): the page receives
// touchstart / touchmove / touchend exactly as from a touch screen, with no mouse events.
import { frames } from './browser.mjs';

export class Touchscreen {
  constructor(cdp) {
    this.cdp = cdp;
    this.active = new Map(); // finger id -> {x, y}
  }

  static async attach(page) {
    return new Touchscreen(await page.context().newCDPSession(page));
  }

  points() {
    return [...this.active].map(([id, p]) => ({ id, x: p.x, y: p.y, radiusX: 4, radiusY: 4, force: 1 }));
  }

  // Every event lists the fingers on the screen after it: the browser presses, moves and lifts
  // fingers by comparing that list with the one before, and touchEnd (which lifts them all)
  // must list none.
  async send(type) {
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : this.points() });
  }

  async down(x, y, id = 0) {
    if (this.active.has(id)) throw new Error(`finger ${id} is already down`);
    this.active.set(id, { x, y });
    await this.send('touchStart');
  }

  async move(x, y, id = 0) {
    if (!this.active.has(id)) throw new Error(`finger ${id} is not down`);
    this.active.set(id, { x, y });
    await this.send('touchMove');
  }

  async up(id = 0) {
    if (!this.active.delete(id)) throw new Error(`finger ${id} is not down`);
    await this.send(this.active.size > 0 ? 'touchMove' : 'touchEnd');
  }
}

// One finger pressed at the first point, dragged through the others and lifted at the last, a
// move for every animation frame the page draws (so the game reads every point).
export async function stroke(page, touch, points, { id = 0, framesPerPoint = 1 } = {}) {
  if (points.length === 0) return;
  await touch.down(points[0].x, points[0].y, id);
  await frames(page, framesPerPoint);
  for (const p of points.slice(1)) {
    await touch.move(p.x, p.y, id);
    await frames(page, framesPerPoint);
  }
  await touch.up(id);
  await frames(page, framesPerPoint);
}

export async function tap(page, touch, point, { id = 0 } = {}) {
  await stroke(page, touch, [point], { id, framesPerPoint: 2 });
}
