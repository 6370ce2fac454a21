// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The program's text is UTF-8; Windows' wide-character calls take and give UTF-16. Only the
// Windows files of the program include this (windows_text_windows.cpp).

#include <string>
#include <string_view>

namespace newcomer::platform {

// UTF-8 as UTF-16. Bytes that are not UTF-8 are taken in the system's ANSI code page instead,
// as the narrow calls would take them.
std::wstring wide_of(std::string_view text);

// UTF-16 as UTF-8 (an unpaired surrogate becomes U+FFFD).
std::string utf8_of(std::wstring_view text);

// The system's words for an error code of GetLastError, as UTF-8, without the final full stop
// and line end ("Access is denied"); the code in figures where the system has none.
std::string system_message(unsigned long error);

}  // namespace newcomer::platform
