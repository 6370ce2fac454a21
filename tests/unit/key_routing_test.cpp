// SPDX-License-Identifier: GPL-2.0-or-later
// Where a key press goes, the same for every front end: the front end's own keys first (in the
// order added), then the report box while it is open, then the game; a release always reaches
// the keyboard, so that a key held when the box opened is not left held for good.

#include "console/window/key_routing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "console/keyboard/sdl_key_numbers.h"
#include "tests/support/keyboard_rig.h"
#include "tests/support/poll_until.h"

namespace newcomer {
namespace {

constexpr std::uint32_t kF2 = sdl_key::f1 + 1;
constexpr std::uint32_t kF3 = sdl_key::f1 + 2;

// Who took a press.
enum class Taker { first_own_key, second_own_key, box, game, nobody };

struct Route {
    const char* name;
    bool box_open;
    KeyNumbers key;
    Taker taker;
};

void PrintTo(const Route& route, std::ostream* out) {
    *out << route.name;
}

// The routing of a front end with two own keys: the first takes F2, the second F2 and F3 (so
// the order shows), and a report box that a game thread may be asking.
class KeyRoutingTest : public ::testing::Test {
  protected:
    KeyRoutingTest() {
        routing.add_own_key([this](KeyNumbers key) {
            if (key.sym != kF2) return false;
            taken.push_back(Taker::first_own_key);
            return true;
        });
        routing.add_own_key([this](KeyNumbers key) {
            if (key.sym != kF2 && key.sym != kF3) return false;
            taken.push_back(Taker::second_own_key);
            return true;
        });
    }
    ~KeyRoutingTest() override { close_box(); }
    KeyRoutingTest(const KeyRoutingTest&) = delete;
    KeyRoutingTest& operator=(const KeyRoutingTest&) = delete;

    void open_box() {
        answer = std::async(std::launch::async, [this] {
            return rig.life.box.ask({"Unhandled Error #53", "Line:198", BoxButtons::yes_no}, stop);
        });
        ASSERT_TRUE(testing::poll_until([this] { return rig.life.box.is_open(); }));
    }
    void close_box() {
        if (!answer.valid()) return;  // never asked, or answered
        stop.store(true);
        rig.life.box.interrupt();
        answer.wait();
    }
    // Whether the open box was answered: its asker then has the answer at once.
    bool box_answered() {
        using namespace std::chrono_literals;
        return answer.valid() && answer.wait_for(50ms) == std::future_status::ready &&
               answer.get().has_value();
    }

    testing::KeyboardRig rig;
    MessageBoxView box{rig.life.box};
    KeyRouting routing{rig.keyboard, box};
    std::vector<Taker> taken;  // the own keys that acted, in order
    std::atomic<bool> stop{false};
    std::future<std::optional<BoxAnswer>> answer;
};

class KeyRoutes : public KeyRoutingTest, public ::testing::WithParamInterface<Route> {};

TEST_P(KeyRoutes, APressGoesToTheFirstThatTakesIt) {
    const Route& route = GetParam();
    if (route.box_open) open_box();
    routing.press(route.key);

    Taker taker = Taker::nobody;
    if (!taken.empty()) taker = taken.front();
    if (route.box_open && box_answered()) taker = Taker::box;
    if (!rig.entries().empty()) taker = Taker::game;
    EXPECT_EQ(taker, route.taker);
    EXPECT_LE(taken.size(), 1u) << "one press, one own key at most";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyRoutes,
    ::testing::Values(Route{"OwnKeyFirst", false, {kF2, 0}, Taker::first_own_key},
                      Route{"OwnKeysInTheOrderAdded", false, {kF3, 0}, Taker::second_own_key},
                      Route{"OwnKeyBeforeTheOpenBox", true, {kF2, 0}, Taker::first_own_key},
                      Route{"TheOpenBoxTakesTheRest", true, {'y', 'y'}, Taker::box},
                      Route{"TheOpenBoxTakesKeysItDoesNotAnswer", true, {'a', 'a'}, Taker::nobody},
                      Route{"TheGameOtherwise", false, {'y', 'y'}, Taker::game}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(KeyRoutingTest, AReleaseReachesTheKeyboardWhileTheBoxIsOpen) {
    routing.press({'a', 'a'});
    ASSERT_EQ(rig.keyboard.keyheld('a'), 1);
    open_box();
    routing.release('a');
    EXPECT_EQ(rig.keyboard.keyheld('a'), 0) << "the key stays held for good";
    EXPECT_FALSE(box_answered());
}

}  // namespace
}  // namespace newcomer
