// The page's static server, for `scripts/web serve` and the headless-browser test alike.
//
//   node web/serve.mjs FOLDER [PORT]
//
// - Bound to 127.0.0.1 only: it is for trying the page on this machine, not for publishing it.
// - Serves one folder and nothing outside it: paths are decoded and normalised, NUL bytes are
//   refused, and a symbolic link that leads out of the folder is refused too. Folders are never
//   listed: a folder answers with its index.html or not at all.
// - Precompressed copies beside a file (FILE.br, FILE.gz, written by scripts/web) are sent when
//   the browser accepts them, brotli first; the MIME type is the original file's (WebAssembly's
//   streaming compilation needs application/wasm).
// - Cache headers: every answer carries an ETag and "no-cache", so a browser revalidates and a
//   new build is seen at once (the file names carry no build id); the service worker keeps the
//   offline copy.
import { createReadStream, realpathSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

export const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.css': 'text/css; charset=utf-8',
  '.ico': 'image/x-icon',
  '.ogg': 'audio/ogg',
  '.wav': 'audio/wav',
};

function inside(base, path) {
  return path === base || path.startsWith(base + sep);
}

// The file a request path names inside `root`, or null when it names none, lies outside, or
// reaches outside through a symbolic link.
export function fileFor(root, urlPath) {
  let path;
  try {
    path = decodeURIComponent(urlPath.split('?')[0].split('#')[0]);
  } catch {
    return null;
  }
  if (path.includes('\0')) return null;
  let base;
  try {
    base = realpathSync(resolve(root));
  } catch {
    return null;
  }
  let file = resolve(base, '.' + normalize('/' + path));
  if (!inside(base, file)) return null;
  try {
    if (statSync(file).isDirectory()) file = join(file, 'index.html');
    if (!statSync(file).isFile()) return null;
    return inside(base, realpathSync(file)) ? file : null;
  } catch {
    return null;
  }
}

// The encodings a request's Accept-Encoding allows, by name (q=0 refuses one).
function accepted(header = '') {
  const names = new Set();
  for (const part of header.split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name && !(q && Number(q.slice(2)) === 0)) names.add(name);
  }
  return names;
}

// What to send for `file`: the precompressed copy the browser accepts (brotli first), or the
// file itself. Returns {path, encoding} (encoding null for the file itself).
export function chooseEncoding(file, acceptEncoding) {
  const allowed = accepted(acceptEncoding);
  for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
    if (!allowed.has(encoding)) continue;
    try {
      if (statSync(file + suffix).isFile()) return { path: file + suffix, encoding };
    } catch {
      // no such copy
    }
  }
  return { path: file, encoding: null };
}

function answer(root, request, response) {
  const file = request.method === 'GET' || request.method === 'HEAD' ? fileFor(root, request.url) : null;
  if (!file) {
    response.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' });
    response.end('not found\n');
    return;
  }
  const { path, encoding } = chooseEncoding(file, request.headers['accept-encoding']);
  const info = statSync(path);
  const etag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}${encoding ? '-' + encoding : ''}"`;
  const headers = {
    'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
    'Cache-Control': 'no-cache',
    ETag: etag,
    Vary: 'Accept-Encoding',
    'X-Content-Type-Options': 'nosniff',
  };
  if (encoding) headers['Content-Encoding'] = encoding;
  if (request.headers['if-none-match'] === etag) {
    response.writeHead(304, headers);
    response.end();
    return;
  }
  headers['Content-Length'] = info.size;
  response.writeHead(200, headers);
  if (request.method === 'HEAD') response.end();
  else createReadStream(path).pipe(response);
}

// Starts serving `root` on 127.0.0.1 (port 0: any free one); resolves to {url, close()}.
export function serve(root, port = 0) {
  const server = createServer((request, response) => answer(root, request, response));
  return new Promise((resolveStart, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolveStart({
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((done) => server.close(() => done())),
      });
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [folder, port = '8765'] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node web/serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  serve(folder, Number(port)).then(
    (server) => console.log(`serving ${resolve(folder)} at ${server.url} (Ctrl-C ends)`),
    (error) => {
      console.error(`serve: cannot listen on 127.0.0.1:${port}: ${error.message}`);
      process.exit(1);
    },
  );
}
