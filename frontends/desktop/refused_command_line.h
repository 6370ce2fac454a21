// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A command line the program cannot follow, refused as GNU programs refuse one.

#include <string>

namespace newcomer {

// Writes the reason on one line ("newcomer: unrecognized option '--big'") and where to read
// more to standard error; returns the status the program then ends with (2).
int refuse_command_line(const std::string& reason);

}  // namespace newcomer
