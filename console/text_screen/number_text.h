// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The text form of a number, as the game prints its strength (" 12", "-3", " .5", " 2.5E+07").

#include <string>

namespace newcomer {

std::string func_str(float x);

}  // namespace newcomer
