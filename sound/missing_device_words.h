// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the line on standard error says when the window's program ends for want of a sound
// device: the status as the system's shell sees it, and how to play on there.

#include <string_view>

namespace newcomer {

// The words after "so the program ends ": "(status 10001, 17 to the shell); to play ...".
std::string_view missing_device_words();

}  // namespace newcomer
