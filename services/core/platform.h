// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Small wrappers over the operating-system services the program needs.

#include <cstdint>
#include <optional>
#include <string>

namespace newcomer::platform {

// The full path of the running executable (from /proc/self/exe); empty when unknown.
std::string executable_path();

// The folder part of a path, cut after its last '\\', '/' or ':'. At a slash the slash is
// removed, at a colon the colon stays; a path with none of them gives the empty string.
std::string folder_of(const std::string& path);

// Makes `folder` the working folder; false when that fails.
bool change_folder(const std::string& folder);

void sleep_ms(unsigned milliseconds);

// Calendar time in whole seconds, or nothing when the system cannot tell.
std::optional<std::int64_t> calendar_seconds();

// Seconds from local midnight for a calendar time, or nothing when the conversion fails.
std::optional<std::int32_t> local_seconds_of_day(std::int64_t calendar_seconds);

// Milliseconds from an arbitrary fixed point, wrapping at 2^32, for tests and tools that have
// no SDL tick counter.
std::uint32_t monotonic_ms();

}  // namespace newcomer::platform
