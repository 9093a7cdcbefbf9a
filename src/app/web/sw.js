// The page's offline worker. tools/web/make_worker.py writes the build's list of files (each
// with the SHA-256 of its content) into FILES and names the build in BUILD; this worker keeps
// those files in one cache named after the build, and answers the page from it.
// - It stores only a file whose content matches the list: one half-copied on the server, or
//   from another build, fails the install, and the browser tries again later.
// - Installing takes each file from an older build's cache when the content is the same, else
//   from the browser's HTTP cache (where the page's own first visit left it), else from the
//   network: a first visit downloads each file once, an update only what changed.
// - A new build waits until the page asks it to take over (between two runs of the game) or
//   until the game is next opened; the first one takes the open page at once.
'use strict';
const BUILD = 'dev';
const FILES = {};
const CACHE = 'crumbeak-' + BUILD;
const HASH = 'X-Crumbeak-Sha256';  // on every response stored: what its content hashes to
const AT_ONCE = 6;

const scope = new URL(self.registration.scope);
const keyOf = (path) => new URL(path, scope).href;

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return btoa(String.fromCharCode.apply(null, digest));
}

// The response to store for path, if its content is the build's.
async function checked(path, response) {
  if (!response || !response.ok) return null;
  const bytes = await response.arrayBuffer();
  if ((await sha256(bytes)) !== FILES[path]) return null;
  const headers = { [HASH]: FILES[path] };
  const type = response.headers.get('Content-Type');
  if (type) headers['Content-Type'] = type;
  return new Response(bytes, { headers });
}

// From an older build's cache that holds the same content, the HTTP cache, or the network.
async function fetchChecked(path, older) {
  const url = keyOf(path);
  for (const cache of older) {
    const kept = await cache.match(url);
    if (kept && kept.headers.get(HASH) === FILES[path]) return kept;
  }
  // The page itself was opened at the scope's own address, most likely.
  const addresses = path === 'index.html' ? [scope.href, url] : [url];
  for (const [address, mode] of addresses.map((a) => [a, 'force-cache']).concat([[url, 'reload']])) {
    try {
      const good = await checked(path, await fetch(address, { cache: mode }));
      if (good) return good;
    } catch (e) { /* tried below, or the install fails */ }
  }
  throw new Error(path + ': its content is not the build\'s');
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const names = (await caches.keys()).filter((n) => n.startsWith('crumbeak-') && n !== CACHE);
    const older = await Promise.all(names.map((n) => caches.open(n)));
    const todo = [];
    for (const path of Object.keys(FILES)) {
      const kept = await cache.match(keyOf(path));
      if (!kept || kept.headers.get(HASH) !== FILES[path]) todo.push(path);
    }
    const worker = async () => {
      for (let path; (path = todo.shift()) !== undefined;) await cache.put(keyOf(path), await fetchChecked(path, older));
    };
    try {
      await Promise.all(Array.from({ length: AT_ONCE }, worker));
    } catch (e) {
      todo.length = 0;
      await caches.delete(CACHE);  // nothing half made is left behind; the next try starts afresh
      throw e;
    }
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names.filter((n) => n.startsWith('crumbeak-') && n !== CACHE).map((n) => caches.delete(n)));
    await self.clients.claim();
  })());
});

// The page asks a waiting build to take over only between two runs of the game.
self.addEventListener('message', (event) => {
  if (event.data && event.data.type === 'SKIP_WAITING') self.skipWaiting();
});

// The path of a request for one of the build's files; the page itself for a navigation.
function pathOf(request) {
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  if (request.mode === 'navigate') return 'index.html';
  const path = decodeURIComponent(url.pathname.slice(scope.pathname.length)) || 'index.html';
  return path in FILES ? path : null;
}

// The build's files from the cache; one missing there (or asked for afresh by the page, which
// found a file damaged) from the network, kept when its content is right.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const path = request.method === 'GET' ? pathOf(request) : null;
  if (!path) return;
  const afresh = request.cache === 'reload' || request.cache === 'no-store';
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    if (!afresh) {
      const kept = await cache.match(keyOf(path));
      if (kept) return kept;
    }
    const response = await fetch(request.mode === 'navigate' ? keyOf(path) : request, { cache: 'reload' });
    const good = await checked(path, response.clone()).catch(() => null);
    if (good) await cache.put(keyOf(path), good.clone());
    return response;
  })());
});
