// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The narration's messages as a front end carries them (what the speech server was asked to
// say, what the page's log holds), compared with a transcript once they have come to rest.

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace newcomer::testing {

// The lines, one to a line of text, each marked at its start: for a failure message.
std::string listed(const std::vector<std::string>& lines);

// Waits until `told()` gives at least `count` transcript lines and no new one for the picture's
// settling time (a key wait tells its prompt as its first look for a key finds none, and that
// look may still take a key pressed at once for one typed before the prompt), at most
// `timeout`, and says whether its first `count` lines are the first `count` of `expected`.
// `where` names what was read, in the failure message ("heard", "the log holds").
::testing::AssertionResult first_lines_told(const std::function<std::vector<std::string>()>& told,
                                            const std::vector<std::string>& expected,
                                            std::size_t count, std::chrono::milliseconds timeout,
                                            const std::string& where);

}  // namespace newcomer::testing
