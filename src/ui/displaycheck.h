// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where no window can be opened, Qt prints several lines about its platform plugins and aborts.
// Between these two calls, made around the construction of the application object, a display
// that is not set or cannot be reached is reported instead as one line on the error output,
// and the program ends with status 1. Qt's messages of any other kind go through unchanged.
// `programPath` is argv[0], whose file name begins the line.
void BeginDisplayCheck(const char* programPath);
void EndDisplayCheck();
