// SPDX-License-Identifier: GPL-3.0-or-later
// Every text from the core is decoded by this one decoder (the build asks for TEXTDECODER=2):
// bytes that are not UTF-8 become U+FFFD whatever the text's length, and a byte-order mark is
// kept and shown as it stands, as the desktop shows it.
UTF8Decoder = new TextDecoder('utf-8', { ignoreBOM: true });
