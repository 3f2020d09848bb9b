// The page's service worker: keeps a copy of the page's files so that the game starts without
// the network after one visit. scripts/web writes the build's id and file list in; a new build
// is a new worker with a new cache, and the old caches go when it takes over.
const BUILD = '@BUILD@';
const FILES = @FILES@;
const CACHE = 'rubout-' + BUILD;
// Files a deployer may change without a new build: asked from the network first, the cached
// copy used only when there is no network.
const NETWORK_FIRST = new Set(['config.json']);

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('rubout-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

// The page fetches a level's files when it is about to be played; those fetched before this
// worker controlled the page are handed over here to be kept too.
self.addEventListener('message', (event) => {
  const keep = event.data && event.data.keep;
  if (!Array.isArray(keep)) return;
  const urls = keep.filter((url) => typeof url === 'string' && url.startsWith('content/') && !url.includes('..'));
  event.waitUntil(
    caches.open(CACHE).then((cache) =>
      Promise.all(urls.map((url) => cache.match(url).then((hit) => hit || cache.add(url).catch(() => {}))))),
  );
});

function fromNetwork(request, cache) {
  return fetch(request).then((response) => {
    if (response.ok && response.type === 'basic') cache.put(request, response.clone());
    return response;
  });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const name = url.pathname.slice(url.pathname.lastIndexOf('/') + 1);
  event.respondWith(
    caches.open(CACHE).then((cache) => {
      if (NETWORK_FIRST.has(name))
        return fromNetwork(request, cache).catch(() => cache.match(request).then((hit) => hit || Response.error()));
      return cache.match(request, { ignoreSearch: true }).then((hit) => hit || fromNetwork(request, cache));
    }),
  );
});
