// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a test plays the whole program through, wherever it runs: the desktop program in its
// window (PlayerHarness) or the page in a browser (tests/browser's BrowserHarness). GameScript
// and Walkthrough play either.
//
// The ways of pressing a key and waiting for what it does are the same everywhere and live
// here; a harness says only how it sends keys, how it takes the picture and how it sees the
// program's end.
//
// Keys go by X's key names, as xdotool knows them ("Return", "Down", "space", "Y",
// "alt+Return"); a harness that sends keys some other way translates them.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tests/support/child_process.h"
#include "tests/support/decoded_screen.h"
#include "tests/support/picture.h"

namespace newcomer::testing {

class Player {
  public:
    using Check = std::function<::testing::AssertionResult(const DecodedScreen&)>;

    // Time between two looks at something awaited: short against the program's 32 ms frames.
    static constexpr std::chrono::milliseconds kPollInterval{20};
    // A picture unchanged for this long, three of the program's frames, has settled: two
    // captures within one frame would show the same picture of a screen still being drawn.
    static constexpr std::chrono::milliseconds kSettleTime{100};

    virtual ~Player() = default;

    // Presses and releases each of the space-separated keys.
    void key(std::string_view names);
    // Presses one key, once, and waits until the picture has changed and `check` holds; a key
    // the program does not act on, or acts on without a change to be seen, fails (press such
    // a key with key() and wait for what follows). The key goes once the game waits for it: where
    // the harness knows the game's waits (game_wait()), as soon as the game waits for the player,
    // and the key counts as taken once the next wait has begun; elsewhere once the picture has
    // settled. Wait first for the screen the game shows once it waits (a menu empties the key
    // buffer as it starts waiting, so a key pressed while it still draws is lost). `layout` says
    // how the picture is read.
    ::testing::AssertionResult key_until(
        std::string_view key, const Check& check,
        std::chrono::milliseconds timeout = std::chrono::seconds(20), Layout layout = Layout::any);
    // The same for a key that ends the program; the end is then read with wait_for_exit().
    ::testing::AssertionResult key_until_exit(
        std::string_view key, std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // As key_until, for any other action of the player that `act` does once (a tap, a click);
    // `what` names it in failures.
    ::testing::AssertionResult act_until(
        std::string_view what, const std::function<void()>& act, const Check& check,
        std::chrono::milliseconds timeout = std::chrono::seconds(20), Layout layout = Layout::any);

    // --- A player who touches the screen instead of pressing keys (a phone's page) ---
    // Whether this harness plays by touch; a harness that does sends no key at all.
    virtual bool plays_by_touch() const { return false; }
    // Touches cell (row, col) of the picture of a screen `columns` wide, once.
    virtual void touch_cell(int row, int col, int columns);
    // Passes a prompt for any key that shows no change when it takes the key: a key, or a
    // touch once the game waits for one.
    virtual void pass_prompt() { key("space"); }

    // The picture once it has stayed the same for three of the program's frames (where the
    // harness knows the game's waits: once the game waits for the player and the picture has
    // stayed the same for two frames of it). A picture seen settled before stays settled while
    // nothing has been sent to the program since and it is still shown: the program draws only in
    // answer to what the test sends it (and when a tune that held it ends, which shows as a
    // change).
    std::optional<Picture> settled_window_picture(
        std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // The picture read back into cells (decode_screen with the program's glyphs); a harness
    // that knows the cells of the picture it took may give them instead.
    virtual std::optional<DecodedScreen> decode(const Picture& picture,
                                                Layout layout = Layout::any) const;
    // Reads the picture until `check` holds. The failure shows the last screen read, or why
    // none could be read, and the program's end if it ended meanwhile.
    ::testing::AssertionResult wait_for_screen(
        const Check& check, std::chrono::milliseconds timeout = std::chrono::seconds(20),
        Layout layout = Layout::any);

    // Waits for the program's end.
    virtual std::optional<ExitStatus> wait_for_exit(
        std::chrono::milliseconds timeout = std::chrono::seconds(10)) = 0;
    // What the program wrote to its standard output and standard error.
    virtual std::string program_output() const = 0;

  protected:
    // A wait of the game as the program tells it: its number, which grows with each wait the
    // game begins (each key it takes, each move of a menu's highlight), and whether the game
    // waits for the player there (a menu, a prompt, the report box) rather than being busy or
    // held.
    struct GameWait {
        double number = 0;
        bool for_player = false;
    };

    // --- What a harness does its own way ---
    // The game's wait now, where the program tells it (the page does); nothing where it does
    // not, and the picture's settling then stands in for it.
    virtual std::optional<GameWait> game_wait() { return std::nullopt; }
    virtual void send_keys(std::string_view names) = 0;
    // The program's picture as shown now; may throw while the window changes.
    virtual Picture capture_picture() = 0;
    // The program's end, if it has ended; does not wait.
    virtual std::optional<ExitStatus> program_end() = 0;
    // "window", "canvas": how failures name the picture.
    virtual std::string_view picture_name() const = 0;

    // Everything a harness sends the program (keys, clicks, close requests) counts as an
    // action: a picture settled before an action may change after it.
    void mark_action() {
        last_action_ = std::chrono::steady_clock::now();
        ++actions_;
    }
    std::chrono::steady_clock::time_point last_action() const { return last_action_; }

  private:
    // Two frames of the page's 16 ms passes: a picture unchanged that long, while the game waits
    // for the player, is the one its wait shows.
    static constexpr std::chrono::milliseconds kFramesOfAWait{40};

    // Waits until the game waits for the player; the wait, or nothing when it did not come.
    std::optional<GameWait> wait_for_the_player(std::chrono::milliseconds timeout);
    // Does `act` (named `what`) once and waits until `done` holds; `done` gives nothing while
    // still waiting.
    ::testing::AssertionResult press_until(
        std::string_view what, const std::function<void()>& act,
        const std::function<std::optional<::testing::AssertionResult>()>& done,
        std::chrono::milliseconds timeout);
    std::function<std::optional<::testing::AssertionResult>()> screen_check(const Check& check,
                                                                            Layout layout);

    std::chrono::steady_clock::time_point last_action_ = std::chrono::steady_clock::now();
    std::uint64_t actions_ = 0;
    // The last settled picture, and the actions sent before it was seen settled.
    std::optional<Picture> settled_;
    std::uint64_t settled_after_actions_ = 0;
};

}  // namespace newcomer::testing
