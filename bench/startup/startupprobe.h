// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The start-up benchmark's marker. It is compiled only into the programs that the benchmark
// builds (the program as it ships, flexalia_probed, and the floors), where it arms itself as the
// application object is made; flexalia itself never reads the variable.
//
// When FLEXALIA_STARTUP_PROBE_FD holds the number of an open, writable file descriptor (3 or
// above), the first time a main window has painted itself and the event loop has then run
// dry, the program writes one line "shown <ns> <cpu>\n" to that descriptor, <ns> being the
// monotonic clock and <cpu> the processor time of the process so far, both in nanoseconds, and
// quits as though the main window had been closed. Any other
// value is ignored with one line on the standard error. Without the variable, nothing happens.
//
// What the programs run as their application object is made; a test calls it itself, once,
// after the application object exists and before the main window is shown.
void ArmStartupProbe();

// The descriptor that a value of the variable names, or -1 unless it is a plain decimal number
// from 3 up naming a descriptor already open for writing. The probe never opens anything.
int StartupProbeDescriptor(const char* value);
