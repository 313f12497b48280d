// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the page, the core and the class's files, so that a learner who opened the page once
// can drill without a network. Every request goes to the network first, so that a list
// changed on the server is what the next load gets; the kept copy answers when the network
// cannot be reached, or has not answered after a few seconds. Nothing but these files is
// kept, and nothing else is written.
//
// The build fills in the page's files and the release they are of (a digest of them all):
// each release keeps its files apart, and drops those of the one before once it takes over.
const RELEASE = '@FLEXALIA_WEB_RELEASE@';
const PAGE = [@FLEXALIA_WEB_KEPT@];
const CACHE = `flexalia-${RELEASE}`;
const CACHE_PREFIX = 'flexalia-';
// The class folder's files, and the page's own that a first visit does not need, are kept
// only once the page has read them and the core has accepted them (the page hands them
// over, see offline.js): a file the core refuses, too large or not a list, is never kept.
const CLASS = ['adjectifs.txt', 'help1.txt', @FLEXALIA_WEB_LATER@];
// How long the network has to answer before a kept copy does.
const PATIENCE_MS = 5000;

const scope = new URL(self.registration.scope);
const nameOf = (url) => {
  const path = new URL(url, scope).pathname;
  return path.startsWith(scope.pathname) ? path.slice(scope.pathname.length) : null;
};
const isPage = (name) => name === '' || PAGE.includes(name);
// The page is kept once, as the folder's own address, whichever of the two it was opened by.
const keyOf = (name) => new URL(name === 'index.html' ? '' : name, scope);

// The page's files are what the page has just fetched: the browser's cache has them, and
// asking the server whether they changed costs a few hundred bytes each, not a second copy.
// Each file on its own: a file the server refuses now is kept at its next load instead.
async function keepFile(cache, name) {
  try {
    const response = await fetch(keyOf(name), { cache: 'no-cache' });
    if (response.ok) await cache.put(keyOf(name), response);
  } catch {
    // Kept at its next load instead.
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(CACHE);
      await Promise.all(PAGE.map((name) => keepFile(cache, name)));
      // The class's files kept by the release before stand until the page reads them again.
      for (const key of await caches.keys()) {
        if (key === CACHE || !key.startsWith(CACHE_PREFIX)) continue;
        const old = await caches.open(key);
        for (const name of CLASS) {
          const kept = await old.match(keyOf(name));
          if (kept) await cache.put(keyOf(name), kept);
        }
      }
      await self.skipWaiting();
    })(),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      for (const key of await caches.keys()) {
        if (key !== CACHE && key.startsWith(CACHE_PREFIX)) await caches.delete(key);
      }
      await self.clients.claim();
    })(),
  );
});

// Set when the network last kept a request waiting that long, cleared when it answers: while
// it is set, a kept copy answers at once, so that a page of several files waits only once.
let silent = false;

// A class file the core has accepted, from the page: {keep: name, content: ArrayBuffer}.
self.addEventListener('message', (event) => {
  const { keep, content } = event.data ?? {};
  if (!CLASS.includes(keep) || !(content instanceof ArrayBuffer)) return;
  const response = new Response(content, { headers: { 'Content-Type': 'text/plain; charset=utf-8' } });
  event.waitUntil(caches.open(CACHE).then((cache) => cache.put(keyOf(keep), response)));
});

function patience() {
  return new Promise((resolve) => setTimeout(resolve, PATIENCE_MS, null));
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const name = nameOf(request.url);
  if (name === null || !(isPage(name) || CLASS.includes(name))) return;
  const network = fetch(request);
  network.then(() => {
    silent = false;
  }, () => {});
  // The server's answer stands, a missing file included; what it gives of the page's files is
  // kept, while the page already has it.
  event.waitUntil(
    network
      .then((response) => {
        if (!response.ok || !isPage(name)) return undefined;
        // Copied now, before the page reads it.
        const copy = response.clone();
        return caches.open(CACHE).then((cache) => cache.put(keyOf(name), copy));
      })
      .catch(() => {}),
  );
  const kept = () => caches.open(CACHE).then((cache) => cache.match(keyOf(name)));
  event.respondWith(
    (async () => {
      try {
        const copy = silent ? await kept() : undefined;
        if (copy) return copy;
        const first = await Promise.race([network, patience()]);
        if (first) return first;
        // Connected but silent: the kept copy, if there is one; else the network after all.
        silent = true;
        return (await kept()) ?? (await network);
      } catch (error) {
        const copy = await kept();
        if (copy) return copy;
        throw error;
      }
    })(),
  );
});
