// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a test plays the whole program through, wherever it runs: the desktop program in its
// window (PlayerHarness) or the page in a browser (tests/browser's BrowserHarness). GameScript
// and Walkthrough play either.
//
// Keys go by X's key names, as xdotool knows them ("Return", "Down", "space", "Y",
// "alt+Return"); a harness that sends keys some other way translates them.

#include <gtest/gtest.h>

#include <chrono>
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

    virtual ~Player() = default;

    // Presses and releases each of the space-separated keys.
    virtual void key(std::string_view names) = 0;
    // Presses one key, once, and waits until `check` holds; a key the program does not act on
    // fails. The key goes once the picture has settled: wait first for the screen the game
    // shows once it waits (a menu empties the key buffer as it starts waiting, so a key pressed
    // while it still draws is lost). `layout` says how the picture is read.
    virtual ::testing::AssertionResult key_until(
        std::string_view key, const Check& check,
        std::chrono::milliseconds timeout = std::chrono::seconds(20),
        Layout layout = Layout::any) = 0;
    // The same for a key that ends the program; the end is then read with wait_for_exit().
    virtual ::testing::AssertionResult key_until_exit(
        std::string_view key, std::chrono::milliseconds timeout = std::chrono::seconds(20)) = 0;

    // The picture once it has stayed the same for three of the program's frames.
    virtual std::optional<Picture> settled_window_picture(
        std::chrono::milliseconds timeout = std::chrono::seconds(20)) = 0;
    virtual std::optional<DecodedScreen> decode(const Picture& picture,
                                                Layout layout = Layout::any) const = 0;
    // Reads the picture until `check` holds.
    virtual ::testing::AssertionResult wait_for_screen(
        const Check& check, std::chrono::milliseconds timeout = std::chrono::seconds(20),
        Layout layout = Layout::any) = 0;

    // Waits for the program's end.
    virtual std::optional<ExitStatus> wait_for_exit(
        std::chrono::milliseconds timeout = std::chrono::seconds(10)) = 0;
    // What the program wrote to its standard output and standard error.
    virtual std::string program_output() const = 0;
};

}  // namespace newcomer::testing
