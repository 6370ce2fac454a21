// SPDX-License-Identifier: GPL-2.0-or-later
// How often a main loop that waits on its input (the terminal's, the Windows program's) makes a
// pass: quick while something happens, slow once nothing has for a while, quick again the
// moment a key comes.

#include <gtest/gtest.h>

#include <chrono>

#include "frontends/common/pass_pacing.h"

namespace newcomer::testing {
namespace {

using std::chrono::milliseconds;
const PassPacing::Clock::time_point kStart{};

struct PaceCase {
    const char* name;
    milliseconds busy_at;  // when something last happened, after the start
    milliseconds now;
    milliseconds interval;
};

void PrintTo(const PaceCase& c, std::ostream* out) {
    *out << c.name;
}

class PassPace : public ::testing::TestWithParam<PaceCase> {};

TEST_P(PassPace, FollowsWhenSomethingLastHappened) {
    PassPacing pacing(kStart);
    pacing.busy(kStart + GetParam().busy_at);
    EXPECT_EQ(pacing.interval(kStart + GetParam().now), GetParam().interval);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PassPace,
    ::testing::Values(
        PaceCase{"JustStarted", milliseconds{0}, milliseconds{0}, milliseconds{16}},
        PaceCase{"AMomentAgo", milliseconds{500}, milliseconds{1499}, milliseconds{16}},
        PaceCase{"ASecondAgo", milliseconds{500}, milliseconds{1500}, milliseconds{48}},
        PaceCase{"LongAgo", milliseconds{0}, milliseconds{60000}, milliseconds{48}}));

TEST(PassPacing, AnEarlierEventDoesNotUndoALaterOne) {
    PassPacing pacing(kStart);
    pacing.busy(kStart + milliseconds{5000});
    pacing.busy(kStart + milliseconds{100});
    EXPECT_EQ(pacing.interval(kStart + milliseconds{5500}), milliseconds{16});
}

TEST(PassPacing, AKeyAtTheSlowPaceBringsTheNextPassWithinTheQuickOne) {
    const auto planned = kStart + milliseconds{48};
    EXPECT_EQ(PassPacing::sooner(planned, kStart + milliseconds{2}), kStart + milliseconds{18});
    // A pass already due sooner stays where it was.
    EXPECT_EQ(PassPacing::sooner(planned, kStart + milliseconds{40}), planned);
}

}  // namespace
}  // namespace newcomer::testing
