// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the page, the core and the class's three files, so that a learner who opened the page
// once can drill without a network. Every request goes to the network first, so that a list
// changed on the server is what the next load gets; only when the network cannot be reached
// does the kept copy answer. Nothing but the page's own files is kept, and nothing else is
// written.
const CACHE = 'flexalia';
const FILES = [
  './',
  'index.html',
  'style.css',
  'app.js',
  'view.js',
  'menus.js',
  'dialogs.js',
  'files.js',
  'listlink.js',
  'focus.js',
  'core.js',
  'flexalia-core.js',
  'flexalia-core.wasm',
  'manifest.webmanifest',
  'icon.svg',
  'adjectifs.txt',
  'help1.txt',
  'help2.txt',
];

// Each file on its own: a folder without its help files is kept all the same.
async function keep(cache, url) {
  try {
    const response = await fetch(url, { cache: 'no-store' });
    if (response.ok) await cache.put(url, response);
  } catch {
    // Kept at its first load instead.
  }
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(CACHE);
      await Promise.all(FILES.map((file) => keep(cache, file)));
      await self.skipWaiting();
    })(),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    (async () => {
      const cache = await caches.open(CACHE);
      try {
        const response = await fetch(request);
        // The server's answer stands, a missing file included; only what it gives is kept.
        if (response.ok) await cache.put(request, response.clone());
        return response;
      } catch (error) {
        const kept = await cache.match(request, { ignoreSearch: true });
        if (kept) return kept;
        throw error;
      }
    })(),
  );
});
