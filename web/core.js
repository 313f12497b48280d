// SPDX-License-Identifier: GPL-3.0-or-later
// The core, compiled to WebAssembly with its binding (binding.cpp): every rule, text, limit and
// enum of the page comes from there, under the core's own names.
import createFlexaliaCore from './flexalia-core.js';

// The core's module, loaded from beside this one; `options` may carry wasmBinary (node).
export function loadCore(options = {}) {
  return createFlexaliaCore(options);
}
