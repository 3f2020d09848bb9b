// The test server serves its folder and nothing outside it.
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, describe, it } from 'node:test';
import { fileFor, serve } from './lib/server.mjs';

describe('test server', () => {
  const work = mkdtempSync(join(tmpdir(), 'rubout-server-'));
  after(() => rmSync(work, { recursive: true, force: true }));
  const root = join(work, 'site');
  mkdirSync(join(root, 'sub'), { recursive: true });
  writeFileSync(join(root, 'index.html'), '<p>home</p>');
  writeFileSync(join(root, 'game.wasm'), 'wasm');
  writeFileSync(join(root, 'sub', 'a b.js'), 'js');
  writeFileSync(join(work, 'secret.txt'), 'secret');

  const cases = [
    ['/', join(root, 'index.html')],
    ['/game.wasm?v=1', join(root, 'game.wasm')],
    ['/sub/a%20b.js', join(root, 'sub', 'a b.js')],
    ['/../secret.txt', null],
    ['/sub/../../secret.txt', null],
    ['/%2e%2e/secret.txt', null],
    ['/sub/%2e%2e%2f%2e%2e%2fsecret.txt', null],
    ['/missing.js', null],
    ['/%zz', null],
    ['/index.html%00.js', null],
  ];
  for (const [path, expected] of cases) {
    it(`maps ${path}`, () => assert.equal(fileFor(root, path), expected));
  }

  it('answers over HTTP with the wasm type, and 404 for what is not there', async () => {
    const server = await serve(root);
    try {
      const wasm = await fetch(server.url + 'game.wasm');
      assert.equal(wasm.status, 200);
      assert.equal(wasm.headers.get('content-type'), 'application/wasm');
      assert.equal(await wasm.text(), 'wasm');
      assert.equal((await fetch(server.url + '..%2fsecret.txt')).status, 404);
    } finally {
      await server.close();
    }
  });
});
