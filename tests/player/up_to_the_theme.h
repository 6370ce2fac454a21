#pragma once
// The whole walk to the win, from the hallway of a new game up to the last "PRESS ANY KEY"
// before the theme tune: the next key shows the win's last lines and plays the tune.

#include <gtest/gtest.h>

#include "tests/support/walkthrough.h"

namespace newcomer::testing {

inline ::testing::AssertionResult walk_up_to_the_theme(Walkthrough& walk) {
    auto walked = walk.take_shield(kWinningCuts);
    if (walked) walked = walk.take_sword();
    if (walked) walked = walk.beat_first_opponent();
    if (walked) walked = walk.beat_second_opponent();
    if (walked) walked = walk.take_key();
    if (walked) walked = walk.take_jewel();
    if (walked) walked = walk.beat_revived_opponent();
    if (walked) walked = walk.go_through_north_door();
    return walked;
}

}  // namespace newcomer::testing
