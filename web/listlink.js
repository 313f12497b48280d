// SPDX-License-Identifier: GPL-3.0-or-later
// A list carried in the page's address, after "#liste=": the bytes of an adjectifs.txt,
// compressed by the browser (raw deflate) and written in base64url. The fragment never leaves
// the browser, so a class page serves every lesson's list without any file on the server.
const LINK_KEY = 'liste';
const LINK_COMPRESSION = 'deflate-raw';

// The fragment that carries the list `bytes` ("liste=..."), as the workshop writes it.
export async function listFragment(bytes) {
  const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream(LINK_COMPRESSION));
  const packed = new Uint8Array(await new Response(stream).arrayBuffer());
  let binary = '';
  for (let i = 0; i < packed.length; i += 0x8000) {
    binary += String.fromCharCode(...packed.subarray(i, i + 0x8000));
  }
  return `${LINK_KEY}=${btoa(binary).replaceAll('+', '-').replaceAll('/', '_').replace(/=+$/, '')}`;
}

// The list's text in a fragment ("#liste=..."), or null when the fragment carries none.
export function linkedList(hash) {
  const params = new URLSearchParams(hash.replace(/^#/, ''));
  return params.has(LINK_KEY) ? params.get(LINK_KEY) : null;
}

// {ok, content} with the list's bytes, or {ok: false, tooLarge, message} when the link is
// damaged or would give more than `sizeLimit` bytes, which are never all held: the
// decompression stops there.
export async function readLinkedList(text, sizeLimit) {
  let packed;
  try {
    const binary = atob(text.replaceAll('-', '+').replaceAll('_', '/'));
    packed = Uint8Array.from(binary, (c) => c.charCodeAt(0));
  } catch {
    return { ok: false, tooLarge: false, message: 'The list in the link is damaged: it is not base64url' };
  }
  const reader = new Blob([packed]).stream().pipeThrough(new DecompressionStream(LINK_COMPRESSION)).getReader();
  const chunks = [];
  let size = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      size += value.length;
      if (size > sizeLimit) {
        await reader.cancel();
        return { ok: false, tooLarge: true, message: '' };
      }
      chunks.push(value);
    }
  } catch {
    return { ok: false, tooLarge: false, message: 'The list in the link is damaged: it cannot be decompressed' };
  }
  const content = new Uint8Array(size);
  let at = 0;
  for (const chunk of chunks) {
    content.set(chunk, at);
    at += chunk.length;
  }
  return { ok: true, content };
}
