// The page as an installable web app: its manifest, the service worker that keeps its files,
// a start without the network after one visit, and a deployer's config.json read beside it
// (a broken one is shown on the page with its line and column, and the game still starts).
import assert from 'node:assert/strict';
import { cpSync, existsSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { launch } from './lib/browser.mjs';
import { serve } from './lib/server.mjs';
import { WEB_DIR } from './lib/settings.mjs';

const LOAD_TIMEOUT_MS = 120_000;
const built = existsSync(join(WEB_DIR, 'sw.js'));
const skip = built ? false : `no page in ${WEB_DIR} (scripts/web builds it; scripts/web-test builds and runs this)`;

function waitReady(page) {
  return page.waitForFunction(() => window.ruboutReady === true || window.ruboutError, null, { timeout: LOAD_TIMEOUT_MS });
}

// A copy of the built page (the files only), so that a case can add its own config.json.
function copyOfPage() {
  const dir = mkdtempSync(join(tmpdir(), 'rubout-page-'));
  for (const name of readdirSync(WEB_DIR)) {
    if (/^(index\.|sw\.js|manifest\.webmanifest|icons$|content$)/.test(name)) cpSync(join(WEB_DIR, name), join(dir, name), { recursive: true });
  }
  return dir;
}

describe('the web app', { skip }, () => {
  describe('installed and offline', () => {
    let server, browser, page;
    before(async () => {
      server = await serve(WEB_DIR);
      browser = await launch();
      page = browser.page;
    });
    after(async () => {
      await browser?.close();
      await server?.close();
    });

    it('names its manifest, whose fields make it installable', async () => {
      await page.goto(server.url);
      const href = await page.evaluate(() => document.querySelector('link[rel=manifest]')?.getAttribute('href'));
      assert.equal(href, 'manifest.webmanifest');
      const response = await fetch(server.url + href);
      assert.equal(response.headers.get('content-type'), 'application/manifest+json');
      const manifest = await response.json();
      assert.equal(manifest.name, 'Rubout');
      assert.equal(manifest.short_name, 'Rubout');
      assert.equal(manifest.display, 'standalone');
      assert.equal(manifest.orientation, 'portrait');
      assert.match(manifest.theme_color, /^#[0-9A-F]{6}$/i);
      assert.match(manifest.background_color, /^#[0-9A-F]{6}$/i);
      const sizes = manifest.icons.map((icon) => `${icon.sizes} ${icon.purpose}`);
      for (const needed of ['192x192 any', '512x512 any', '512x512 maskable']) assert.ok(sizes.includes(needed), needed);
      for (const icon of manifest.icons) assert.equal((await fetch(server.url + icon.src)).status, 200, icon.src);
    });

    it('registers its service worker once the game runs, and the worker takes the page', async () => {
      await waitReady(page);
      assert.equal(await page.evaluate(() => window.ruboutError), null);
      await page.waitForFunction(() => window.ruboutOffline?.registered, null, { timeout: 30_000 });
      const state = await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.ready;
        for (let i = 0; i < 200 && !navigator.serviceWorker.controller; ++i) await new Promise((r) => setTimeout(r, 50));
        const names = await caches.keys();
        const cache = await caches.open(names.find((n) => n.startsWith('rubout-')));
        const kept = (await cache.keys()).map((r) => new URL(r.url).pathname);
        return { active: !!registration.active, controlled: !!navigator.serviceWorker.controller, names, kept };
      });
      assert.ok(state.active, 'an active worker');
      assert.ok(state.controlled, 'the worker controls the page');
      assert.equal(state.names.filter((n) => n.startsWith('rubout-')).length, 1, 'one cache, named by the build');
      for (const file of ['/', '/index.html', '/index.js', '/index.wasm', '/index.data']) assert.ok(state.kept.includes(file), file);
    });

    it('starts the game from its copy when the network is gone', async () => {
      await browser.context.setOffline(true);
      try {
        await page.reload();
        await waitReady(page);
        const reached = await page.evaluate(() => fetch('not-kept.txt').then(() => true, () => false));
        assert.equal(reached, false, 'the network is really gone for the page');
        assert.equal(await page.evaluate(() => window.ruboutError), null, 'the game started offline');
        assert.ok(await page.evaluate(() => window.ruboutFrames > 0));
      } finally {
        await browser.context.setOffline(false);
      }
    });
  });

  describe('a deployer\'s config.json', () => {
    let dir, server, browser;
    before(async () => {
      dir = copyOfPage();
      server = await serve(dir);
    });
    after(async () => {
      await browser?.close();
      await server?.close();
      rmSync(dir, { recursive: true, force: true });
    });

    it('is shown on the page with line and column when broken, and the game starts on its built-in values', async () => {
      writeFileSync(join(dir, 'config.json'), '{\n  "webRequestTimeoutSeconds": 5,\n  "connectivityProbeUrl": 7\n}\n');
      browser = await launch();
      const page = browser.page;
      await page.goto(server.url);
      await waitReady(page);
      assert.equal(await page.evaluate(() => window.ruboutError), null, 'the game started');
      const notices = await page.evaluate(() => window.ruboutNotices);
      assert.equal(notices.length, 1, JSON.stringify(notices));
      assert.match(notices[0], /^config\.json, line 3, column \d+: .*connectivityProbeUrl/);
      assert.equal(await page.locator('#notice').isVisible(), true);
    });
  });
});
