// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/first_lines_told.h"

#include <algorithm>
#include <sstream>

#include "tests/support/player.h"
#include "tests/support/poll_until.h"

namespace newcomer::testing {

// Waits for a growing list of lines to come to rest, then compares its beginning with a
// transcript. The polling step rereads the lines and restarts a quiet clock whenever their number
// changes; the comparison uses the last reading, and both lists are written out on failure.
std::string listed(const std::vector<std::string>& lines) {
    std::ostringstream out;
    for (const std::string& line : lines)
        out << "  |" << line << "\n";
    return out.str();
}

::testing::AssertionResult first_lines_told(const std::function<std::vector<std::string>()>& told,
                                            const std::vector<std::string>& expected,
                                            std::size_t count, std::chrono::milliseconds timeout,
                                            const std::string& where) {
    std::vector<std::string> lines;
    // The clock starts before the first reading, so even a count of 0 waits out the settling time.
    auto since = std::chrono::steady_clock::now();
    std::size_t seen = 0;
    // Running out of time is not itself a failure: the lines read last are still compared.
    poll_until(
        [&] {
            lines = told();
            if (lines.size() != seen) {
                seen = lines.size();
                since = std::chrono::steady_clock::now();
            }
            return lines.size() >= count &&
                   std::chrono::steady_clock::now() - since >= Player::kSettleTime;
        },
        timeout, Player::kPollInterval);
    const auto first = [count](const std::vector<std::string>& all) {
        // A shorter list is taken whole, so three lines told against five wanted differ instead of
        // reading past the end.
        return std::vector<std::string>(
            all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(count, all.size())));
    };
    const std::vector<std::string> wanted = first(expected);
    if (first(lines) == wanted) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected:\n"
                                         << listed(wanted) << where << ":\n"
                                         << listed(lines);
}

}  // namespace newcomer::testing
