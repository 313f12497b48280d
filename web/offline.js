// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of working offline: the service worker (sw.js), which keeps the page's own
// files, and the class's files handed to it once the core has accepted them, so that a list
// the core refuses is never what answers without a network.
export function registerWorker() {
  if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
}

// A file of the page's folder (adjectifs.txt, the help texts) as the page read it and
// the core accepted it; `content` is its bytes (an ArrayBuffer), copied here.
export function keepClassFile(name, content) {
  if (!('serviceWorker' in navigator)) return;
  const copy = content.slice(0);
  navigator.serviceWorker.ready
    .then((registration) => registration.active?.postMessage({ keep: name, content: copy }, [copy]))
    .catch(() => {});
}
