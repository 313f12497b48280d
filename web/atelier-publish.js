// SPDX-License-Identifier: GPL-3.0-or-later
// The list going out of the workshop: saved (downloaded, or written back into the file it came
// from where the browser lets a page do so), carried in a link to the learner's page, or
// published with the whole class folder as one zip for any static host.
import { listFragment } from './listlink.js';

export const LIST_NAME = 'adjectifs.txt';
// The class's own files beside the page's, each taken from the folder when it has them.
const HELP_FILES = ['help1.txt', 'help2.txt'];
// The folder the zip holds, as the teacher puts it on a server.
export const ZIP_FOLDER = 'classe';

// Hands the browser `bytes` to keep as a download named `name`.
export function download(bytes, name, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.hidden = true;
  document.body.append(link);
  link.click();
  link.remove();
  // The download has taken its copy once the click has been handled.
  setTimeout(() => URL.revokeObjectURL(url), 0);
}

// The file a list was opened from, where the browser can write back into it (the File System
// Access API); null elsewhere.
export function canWriteBack() {
  return typeof window.showOpenFilePicker === 'function';
}

export async function chooseWritableFile() {
  const [handle] = await window.showOpenFilePicker({
    types: [{ description: 'Liste d’adjectifs', accept: { 'text/plain': ['.txt', '.csv', '.tsv'] } }],
  });
  return handle;
}

export async function writeBack(handle, bytes) {
  const writable = await handle.createWritable();
  try {
    await writable.write(bytes);
  } catch (error) {
    await writable.abort();
    throw error;
  }
  await writable.close();
}

// The address of the learner's page beside this one with the list `bytes` in its fragment.
export async function listLink(bytes) {
  const url = new URL('index.html', document.baseURI);
  url.hash = await listFragment(bytes);
  return url.href;
}

// {ok, content}: a file of the page's own folder, read afresh; or {ok: false, status}, the
// server's HTTP status or the browser's reason when there was no answer.
export async function folderFile(name) {
  try {
    const response = await fetch(name, { cache: 'no-store' });
    if (!response.ok) return { ok: false, status: response.status };
    return { ok: true, content: new Uint8Array(await response.arrayBuffer()) };
  } catch (error) {
    return { ok: false, status: String(error.message || error) };
  }
}

// {zip, missing}: the whole class folder as a zip (the pages and everything they load, as the
// build lists them in site-files.json, the list `listBytes`, the help files), and the help
// files that the folder does not have. Throws when a file of the pages cannot be had: a folder
// without them would not serve.
export async function classFolderZip(listBytes) {
  const { zipSync } = await import('./fflate.js');
  const listed = await folderFile('site-files.json');
  if (!listed.ok) throw new Error(`site-files.json : ${listed.status}`);
  const pageFiles = JSON.parse(new TextDecoder().decode(listed.content));
  const files = {};
  for (const name of pageFiles) {
    const file = await folderFile(name);
    if (!file.ok) throw new Error(`${name} : ${file.status}`);
    files[name] = file.content;
  }
  const missing = [];
  for (const name of HELP_FILES) {
    const file = await folderFile(name);
    if (file.ok) files[name] = file.content;
    else missing.push(name);
  }
  files[LIST_NAME] = listBytes;
  // Already compressed files are stored as they are.
  const folder = {};
  for (const [name, content] of Object.entries(files)) {
    folder[name] = [content, { level: /\.(png|wasm)$/.test(name) ? 0 : 6 }];
  }
  return { zip: zipSync({ [ZIP_FOLDER]: folder }), missing };
}
