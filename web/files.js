// SPDX-License-Identifier: GPL-3.0-or-later
// Files: those of the page's own folder, and lists opened from the device (chosen or dropped).
// Each comes as {fault, content}: its bytes, or why there are none (the name of the core's
// TReadFault, and for System the reason the browser gave), for the core to judge.
import { $ } from './view.js';
import { linkedList, readLinkedList } from './listlink.js';

// A file of the page's folder.
export async function fetchFile(name) {
  let response;
  try {
    // Read afresh each time: the server is asked every time, and its answer stands (the
    // browser's copy only when the server says it is still the same).
    response = await fetch(name, { cache: 'no-cache' });
  } catch (error) {
    return { fault: 'System', content: String(error.message || error) };
  }
  if (response.status === 404 || response.status === 410) return { fault: 'NotFound', content: '' };
  if (response.status === 401 || response.status === 403) return { fault: 'AccessDenied', content: '' };
  if (!response.ok) {
    return { fault: 'System', content: `HTTP ${response.status} ${response.statusText}`.trim() };
  }
  return { fault: 'None', content: await response.arrayBuffer() };
}

// A file as fetchFile gives it, refused as too large beyond `sizeLimit` bytes before it goes to
// the core, which refuses it as well: the bytes are not copied for nothing.
export function limited(file, sizeLimit) {
  return file.fault === 'None' && file.content.byteLength > sizeLimit ? { fault: 'TooLarge', content: '' } : file;
}

// A file of the device, refused unread beyond `sizeLimit` bytes.
export async function readDeviceFile(file, sizeLimit) {
  if (file.size > sizeLimit) return { fault: 'TooLarge', content: '' };
  try {
    return { fault: 'None', content: await file.arrayBuffer() };
  } catch (error) {
    return { fault: 'System', content: String(error.message || error) };
  }
}

export function hasLinkedList() {
  return linkedList(window.location.hash) !== null;
}

// The list that the page's address carries after "#liste=", as {fault, content} for the
// reader, refused beyond `sizeLimit` bytes as a file would be; null when it carries none.
export async function linkedListFile(sizeLimit) {
  const text = linkedList(window.location.hash);
  if (text === null) return null;
  const read = await readLinkedList(text, sizeLimit);
  if (read.ok) return { fault: 'None', content: read.content };
  return read.tooLarge ? { fault: 'TooLarge', content: '' } : { fault: 'System', content: read.message };
}

// Calls `open(file)` for a list chosen with the file chooser or dropped on the page, unless
// `refused()` says the page takes none now.
export function bindFiles(open, refused) {
  $('fileChooser').addEventListener('change', (event) => {
    const [file] = event.target.files;
    event.target.value = '';
    if (file) open(file);
  });
  document.addEventListener('dragover', (event) => {
    if (event.dataTransfer?.types.includes('Files')) event.preventDefault();
  });
  document.addEventListener('drop', (event) => {
    const file = event.dataTransfer?.files[0];
    if (!file) return;
    event.preventDefault();
    if (!refused()) open(file);
  });
}

export function chooseFile() {
  $('fileChooser').click();
}
