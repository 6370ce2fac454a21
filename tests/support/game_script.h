// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game played through its real window, one step at a time, so that a test reads like a
// walkthrough: choose an option of the menu on screen, pass a "PRESS ANY KEY" prompt, and wait
// each time for the screen the step leads to. Keys go one at a time, each once the game is
// ready for it (PlayerHarness::key_until).
//
// An observer may be given every screen a step has led to: the demo saves them as pictures.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/game_screens.h"
#include "tests/support/player_harness.h"

namespace newcomer::testing {

// The lines of one of the game's text files as the build put it beside the program, without
// their line ends.
std::vector<std::string> text_file_beside_program(std::string_view name);

class GameScript {
  public:
    using ScreenObserver = std::function<void(const Picture&)>;

    // Generous: a slow shared machine may take seconds for a step.
    static constexpr std::chrono::milliseconds kStepTimeout{30000};

    explicit GameScript(PlayerHarness& harness);

    PlayerHarness& harness() { return harness_; }

    // Scene lines first..last of 9.TXT, and the story of 9.STY.
    std::vector<std::string> scene_lines(int first, int last) const;
    const std::vector<std::string>& story() const { return story_; }

    // Waits until the window shows what `then` describes.
    ::testing::AssertionResult expect(const ScreenCheck& then,
                                      std::chrono::milliseconds timeout = kStepTimeout);
    // Presses `key` (an xdotool key name) once the game is ready and waits for `then`.
    ::testing::AssertionResult press(std::string_view key, const ScreenCheck& then,
                                     std::chrono::milliseconds timeout = kStepTimeout);
    // Moves the highlight of the menu on screen to `option` (" GO NORTH "), the shorter way
    // round, chooses it and waits for `then`.
    ::testing::AssertionResult choose(std::string_view option, const ScreenCheck& then,
                                      std::chrono::milliseconds timeout = kStepTimeout);
    // Passes a "PRESS ANY KEY" prompt and waits for `then`.
    ::testing::AssertionResult any_key(const ScreenCheck& then,
                                       std::chrono::milliseconds timeout = kStepTimeout);

    // The screen once it has settled; nothing when the window shows no text screen.
    std::optional<DecodedScreen> screen();

    void set_observer(ScreenObserver observer) { observer_ = std::move(observer); }

  private:
    ::testing::AssertionResult reached(::testing::AssertionResult result);

    PlayerHarness& harness_;
    std::vector<std::string> scene_lines_;
    std::vector<std::string> story_;
    ScreenObserver observer_;
};

}  // namespace newcomer::testing
