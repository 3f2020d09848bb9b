// The page's server (web/serve.mjs) serves its folder and nothing outside it, and sends the
// precompressed copies a browser accepts.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, describe, it } from 'node:test';
import { gzipSync } from 'node:zlib';
import { chooseEncoding, fileFor, serve } from './lib/server.mjs';

describe('page server', () => {
  const work = mkdtempSync(join(tmpdir(), 'rubout-server-'));
  after(() => rmSync(work, { recursive: true, force: true }));
  const root = join(work, 'site');
  mkdirSync(join(root, 'sub'), { recursive: true });
  mkdirSync(join(root, 'empty'), { recursive: true });
  writeFileSync(join(root, 'index.html'), '<p>home</p>');
  writeFileSync(join(root, 'game.wasm'), 'wasm');
  writeFileSync(join(root, 'game.wasm.gz'), gzipSync('wasm'));
  writeFileSync(join(root, 'both.js'), 'js');
  writeFileSync(join(root, 'both.js.gz'), 'gz');
  writeFileSync(join(root, 'both.js.br'), 'br');
  writeFileSync(join(root, 'sub', 'a b.js'), 'js');
  writeFileSync(join(work, 'secret.txt'), 'secret');
  symlinkSync(join(work, 'secret.txt'), join(root, 'link-out.txt'));
  symlinkSync(work, join(root, 'folder-out'));
  symlinkSync(join(root, 'game.wasm'), join(root, 'link-in.wasm'));

  const cases = [
    ['/', join(root, 'index.html')],
    ['/game.wasm?v=1', join(root, 'game.wasm')],
    ['/sub/a%20b.js', join(root, 'sub', 'a b.js')],
    ['/link-in.wasm', join(root, 'link-in.wasm')],
    ['/../secret.txt', null],
    ['/sub/../../secret.txt', null],
    ['/%2e%2e/secret.txt', null],
    ['/sub/%2e%2e%2f%2e%2e%2fsecret.txt', null],
    ['/link-out.txt', null],
    ['/folder-out/secret.txt', null],
    ['/empty/', null],
    ['/sub/', null],
    ['/missing.js', null],
    ['/%zz', null],
    ['/index.html%00.js', null],
  ];
  for (const [path, expected] of cases) {
    it(`maps ${path}`, () => assert.equal(fileFor(root, path), expected));
  }

  const encodings = [
    ['gzip, deflate, br', 'both.js', 'br'],
    ['gzip', 'both.js', 'gzip'],
    ['br;q=0, gzip', 'both.js', 'gzip'],
    ['identity', 'both.js', null],
    [undefined, 'both.js', null],
    ['br, gzip', 'game.wasm', 'gzip'],
    ['br, gzip', 'index.html', null],
  ];
  for (const [accept, name, expected] of encodings) {
    it(`sends ${name} as ${expected ?? 'itself'} for Accept-Encoding ${accept}`, () =>
      assert.equal(chooseEncoding(join(root, name), accept).encoding, expected));
  }

  it('answers over HTTP with types, encodings and revalidation, and 404 for what it will not serve', async () => {
    const server = await serve(root);
    try {
      const wasm = await fetch(server.url + 'game.wasm', { headers: { 'Accept-Encoding': 'gzip' } });
      assert.equal(wasm.status, 200);
      assert.equal(wasm.headers.get('content-type'), 'application/wasm');
      assert.equal(wasm.headers.get('content-encoding'), 'gzip');
      assert.equal(wasm.headers.get('cache-control'), 'no-cache');
      assert.equal(await wasm.text(), 'wasm'); // fetch decodes it
      const again = await fetch(server.url + 'game.wasm', {
        headers: { 'Accept-Encoding': 'gzip', 'If-None-Match': wasm.headers.get('etag') },
      });
      assert.equal(again.status, 304);
      for (const path of ['..%2fsecret.txt', 'link-out.txt', 'sub/', 'empty/'])
        assert.equal((await fetch(server.url + path)).status, 404, path);
      assert.equal((await fetch(server.url, { method: 'POST' })).status, 404);
    } finally {
      await server.close();
    }
  });
});
