// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Small wrappers over the operating-system services the program needs, one implementation per
// system (platform_posix.cpp, platform_windows.cpp). Text is UTF-8 on every system: on Windows
// the wide-character calls are used and their text converted.

#include <cstdint>
#include <optional>
#include <string>

namespace newcomer::platform {

// The full path of the running executable (/proc/self/exe, GetModuleFileNameW); empty when
// unknown.
std::string executable_path();

// The folder part of a path, cut after its last '\\', '/' or ':'. At a slash the slash is
// removed, at a colon the colon stays; a path with none of them gives the empty string. A root
// keeps its slash ("/", "C:\\").
std::string folder_of(const std::string& path);

// Makes `folder` the working folder; false when that fails.
bool change_folder(const std::string& folder);

void sleep_ms(unsigned milliseconds);

// Sets the environment variable `name` for the program (and what it starts); with `replace`
// false a value already set stays. Only while no other thread runs.
void set_environment(const char* name, const char* value, bool replace);

// Calendar time in whole seconds, or nothing when the system cannot tell.
std::optional<std::int64_t> calendar_seconds();

// Seconds from local midnight for a calendar time, or nothing when the conversion fails.
std::optional<std::int32_t> local_seconds_of_day(std::int64_t calendar_seconds);

// Milliseconds from an arbitrary fixed point, wrapping at 2^32, for tests and tools that have
// no SDL tick counter.
std::uint32_t monotonic_ms();

}  // namespace newcomer::platform
