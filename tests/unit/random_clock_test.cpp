// SPDX-License-Identifier: GPL-2.0-or-later
// The generator's exact sequences and the clock's 1/18.2 s steps.

#include <gtest/gtest.h>

#include <cstdint>

#include "services/core/clock.h"
#include "services/core/lifecycle.h"
#include "services/core/random.h"

namespace newcomer {
namespace {

// Each draw is the new 24-bit state divided by 2^24: 11837123 / 16777216 gives 0.7055475.
TEST(Rng, FirstDrawsWithoutReseeding) {
    Lifecycle life;
    Rng rng;
    const struct {
        float draw;
        std::uint32_t state;
    } expected[] = {{0.7055475f, 11837123}, {0.5334240f, 8949370}, {0.5795186f, 9722709}};
    for (const auto& e : expected) {
        EXPECT_FLOAT_EQ(rng.func_rnd(life), e.draw);
        EXPECT_EQ(rng.rnd_seed, e.state);
    }
}

TEST(Rng, ReseedingWithNoon) {
    Lifecycle life;
    Rng rng;
    rng.sub_randomize(life, 43200.0);
    // The upper 32 bits of 43200.0 as a double are 0x40E51800, and their halves combined by
    // exclusive or, 0x40E5 ^ 0x1800, give the 0x58E5 above the low byte.
    EXPECT_EQ(rng.rnd_seed, 0x58E500u);
    EXPECT_FLOAT_EQ(rng.func_rnd(life), 0.5505335f);
    EXPECT_EQ(rng.rnd_seed, 9236419u);
}

TEST(Rng, ReseedingKeepsTheLowByte) {
    Lifecycle life;
    Rng rng;
    // A low byte other than zero, so that the test can tell keeping it from clearing it.
    rng.rnd_seed = 0xABCDEF;
    rng.sub_randomize(life, 43200.0);
    EXPECT_EQ(rng.rnd_seed, 0x58E5EFu);
}

TEST(Rng, ZeroRepeatsAndNegativeRestarts) {
    Lifecycle life;
    Rng rng;
    const float first = rng.func_rnd(life);
    // An argument of zero returns the last draw again without stepping the state, however often it
    // is asked.
    EXPECT_EQ(rng.func_rnd(life, 0.0f), first);
    EXPECT_EQ(rng.func_rnd(life, 0.0f), first);

    const float a = rng.func_rnd(life, -3.0f);
    const float a2 = rng.func_rnd(life);
    // One more draw moves the state on, so the equal values below can come only from the negative
    // argument setting it anew.
    rng.func_rnd(life);
    EXPECT_EQ(rng.func_rnd(life, -3.0f), a);
    EXPECT_EQ(rng.func_rnd(life), a2);
}

TEST(Rng, DoesNothingWhileAnErrorIsPending) {
    Lifecycle life;
    Rng rng;
    life.error(ErrorNumber::file_not_found);
    EXPECT_EQ(rng.func_rnd(life), 0.0f);
    rng.sub_randomize(life, 43200.0);
    // Neither call moved the state from its starting value.
    EXPECT_EQ(rng.rnd_seed, 0x50000u);
}

// The clocks below read this by reference, so a test moves time by assigning to it.
struct FakeTicks {
    std::uint32_t now = 0;
};

TEST(Clock, StepsOfOneEighteenPointTwoSecond) {
    Lifecycle life;
    FakeTicks ticks;
    Clock clock([&] { return ticks.now; });
    clock.set_base(1000, 43200 * 1000);
    // A step is about 54.945 ms, so 27 ms is 0.49 of a step and rounds down, while 30 ms is 0.55
    // and rounds up. Singles near 43200 lie 1/256 s apart, which makes one step 14/256 =
    // 0.0546875.
    const struct {
        std::uint32_t elapsed_ms;
        float seconds;
    } cases[] = {
        {0, 43200.0f},
        {30, 43200.0546875f},  // 43200.03 s reads as the next step, held as a single
        {50, 43200.0546875f},
        {27, 43200.0f},  // closer to the previous step
    };
    for (const auto& c : cases) {
        ticks.now = 1000 + c.elapsed_ms;
        EXPECT_EQ(static_cast<float>(clock.func_timer(life)), c.seconds) << c.elapsed_ms;
    }
}

TEST(Clock, WrapsAtMidnightAndTickOverflow) {
    Lifecycle life;
    FakeTicks ticks{0xFFFFFF00u};
    Clock clock([&] { return ticks.now; });
    clock.set_base(0xFFFFFF00u, 86399 * 1000);
    ticks.now = 0xFFFFFF00u + 2000;  // wraps the 32-bit tick counter and midnight
    // 86399 s plus 2 s is one second past midnight; the tolerance is just over one step.
    EXPECT_NEAR(clock.func_timer(life), 1.0, 0.06);
}

TEST(Clock, AccuracyGivenAndInvalid) {
    Lifecycle life;
    FakeTicks ticks{1234};
    Clock clock([&] { return ticks.now; });
    clock.set_base(0, 0);
    EXPECT_DOUBLE_EQ(clock.func_timer(life, 0.01), 1.23);
    EXPECT_EQ(clock.func_timer(life, 0.0), 0.0);
    EXPECT_EQ(life.pending_error(), 5);
    EXPECT_EQ(clock.func_timer(life), 0.0);  // nothing while the error is pending
}

}  // namespace
}  // namespace newcomer
