// One player per profile in the browser, and a game that plays on when the browser keeps
// nothing: two tabs of the page share one profile, so only the tab holding its lock writes it; a
// page without IndexedDB starts anyway and says that progress can't be saved. Needs the page
// built, like game.test.mjs.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { launch } from './lib/browser.mjs';
import { serve } from './lib/server.mjs';
import { WEB_DIR } from './lib/settings.mjs';

const LOAD_TIMEOUT_MS = 120_000;
const NOTICE = "Progress can't be saved right now";

const built = existsSync(join(WEB_DIR, 'index.html'));
const skip = built ? false : `no page in ${WEB_DIR} (scripts/web builds it; scripts/web-test builds and runs this)`;

// The page's log so far (window.ruboutLog), or [] between pages.
function pageLog(page) {
  return page.evaluate(() => [...(window.ruboutLog ?? [])]).catch(() => []);
}

async function waitForLine(page, pattern, what, timeout = LOAD_TIMEOUT_MS) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const lines = await pageLog(page);
    const line = lines.find((l) => pattern.test(l));
    if (line) return line;
    const stopped = await page.evaluate(() => window.ruboutError ?? null).catch(() => null);
    if (stopped) throw new Error(`the page stopped while waiting for ${what}: ${stopped}`);
    if (Date.now() > deadline)
      throw new Error(`${what} did not happen within ${timeout / 1000} s; the page's last lines:\n  ${lines.slice(-15).join('\n  ')}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

const gameScreen = (page) => waitForLine(page, /Scene 'SCN_MainGame' loaded/, 'the game screen');

describe('one tab holds the profile', { skip }, () => {
  let server, browser;
  before(async () => {
    server = await serve(WEB_DIR);
    browser = await launch();
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });

  it('asks a second tab first, and the tab it takes over from stops saving and says so', async () => {
    const first = browser.page;
    await first.goto(server.url);
    await gameScreen(first);
    assert.equal(await first.evaluate(() => window.ruboutStorage.problem), null, 'the first tab saves');

    const second = await browser.context.newPage();
    await second.goto(server.url);
    const panel = second.locator('#elsewhere');
    await panel.waitFor({ state: 'visible', timeout: 30_000 });
    assert.match(await panel.innerText(), /Rubout is open in another tab/);
    // It waits for the player: its game has not started on the profile in use.
    await new Promise((resolve) => setTimeout(resolve, 1000));
    assert.ok(!(await pageLog(second)).some((l) => /Scene '.*' loaded/.test(l)), 'the second tab waits');

    await second.locator('#play-here').click();
    await gameScreen(second);
    assert.equal(await second.evaluate(() => window.ruboutStorage.problem), null, 'the second tab saves now');

    // The first tab learns it lost the profile, writes nothing more, and its notice says so.
    await first.waitForFunction(() => window.ruboutStorage.elsewhere === true, null, { timeout: 10_000 });
    await waitForLine(first, new RegExp(`${NOTICE}: Rubout is open in another tab`), "the first tab's notice", 10_000);
    const writes = await first.evaluate(async () => {
      const before = window.ruboutStorage.syncs;
      window.ruboutStorage.request(); // as the game does after a set
      await new Promise((resolve) => setTimeout(resolve, 500));
      await window.ruboutStorage.idle();
      return window.ruboutStorage.syncs - before;
    });
    assert.equal(writes, 0, 'the tab that lost the profile writes nothing back');
    await second.close();
  });
});

describe('a browser whose storage fills up', { skip }, () => {
  let server, browser;
  before(async () => {
    server = await serve(WEB_DIR);
    browser = await launch();
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });

  it('plays on, says progress can\'t be saved, and stops saying so once a write-back works', async () => {
    const page = browser.page;
    await page.goto(server.url);
    await gameScreen(page);
    // IndexedDB refuses every write from now on, as a browser out of quota does.
    const problem = await page.evaluate(async () => {
      const put = IDBObjectStore.prototype.put;
      window.restorePut = () => { IDBObjectStore.prototype.put = put; };
      IDBObjectStore.prototype.put = function () {
        throw new DOMException('the quota is used up', 'QuotaExceededError');
      };
      Module.FS.writeFile('/home/web_user/.local/probe', 'a change to write back');
      window.ruboutStorage.request();
      await new Promise((resolve) => setTimeout(resolve, 200));
      await window.ruboutStorage.idle();
      return window.ruboutStorage.problem;
    });
    assert.equal(problem, "The browser's storage for the game is full.");
    await waitForLine(page, new RegExp(`${NOTICE}: The browser's storage for the game is full`), 'the notice', 10_000);
    const after = await page.evaluate(async () => {
      window.restorePut();
      Module.FS.writeFile('/home/web_user/.local/probe', 'another change');
      window.ruboutStorage.request();
      await new Promise((resolve) => setTimeout(resolve, 200));
      await window.ruboutStorage.idle();
      return window.ruboutStorage.problem;
    });
    assert.equal(after, null, 'a write-back that works clears the problem');
    assert.equal(await page.evaluate(() => window.ruboutError), null, 'the page did not stop');
  });
});

describe('a browser without IndexedDB', { skip }, () => {
  let server, browser;
  before(async () => {
    server = await serve(WEB_DIR);
    browser = await launch();
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });

  it('plays without saving and says so, instead of a black screen', async () => {
    const page = browser.page;
    await page.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', { get: () => undefined, configurable: true });
    });
    await page.goto(server.url);
    await gameScreen(page);
    await waitForLine(page, new RegExp(`${NOTICE}: This browser keeps no storage for the game`), 'the notice', 20_000);
    assert.equal(await page.evaluate(() => window.ruboutError), null, 'the page did not stop');
    assert.equal(await page.evaluate(() => window.ruboutReady), true, 'the game draws');
  });
});
