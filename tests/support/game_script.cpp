// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/game_script.h"

#include <algorithm>
#include <filesystem>

namespace newcomer::testing {

// Plays the game through its window one step at a time: a step sends input, waits until a screen
// check holds and returns an assertion result. The text files are read once, when the GameScript
// is built. choose takes a settled screen, finds the option in its menu and gets there by one
// touch or by arrow keys and Return. expect, press, any_key and choose all end in reached, which
// hands the settled picture to the observer only after success. A failed step leaves the game
// where it stood, so callers must check each result before the next step.
std::vector<std::string> text_file_beside_program(std::string_view name) {
    const std::string text =
        read_file((std::filesystem::path(NEWCOMER_PROGRAM).parent_path() / name).string());
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // The split is at LF, so a line that ended in CR LF still carries its CR here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        // Steps over the LF. A last line without one has end at text.size(), so start passes the
        // size and the loop ends; a closing LF adds no empty line: "A\nB\n" gives two lines.
        start = end + 1;
    }
    return lines;
}

GameScript::GameScript(Player& harness)
    : harness_(harness),
      scene_lines_(text_file_beside_program("9.TXT")),
      story_(text_file_beside_program("9.STY")) {}

std::vector<std::string> GameScript::scene_lines(int first, int last) const {
    std::vector<std::string> lines;
    for (int k = first; k <= last; ++k) {
        lines.push_back(k >= 1 && k <= static_cast<int>(scene_lines_.size())
                            ? scene_lines_[static_cast<std::size_t>(k - 1)]
                            : std::string());
    }
    return lines;
}

::testing::AssertionResult GameScript::reached(::testing::AssertionResult result) {
    // A picture that cannot be had is skipped without turning the successful step into a failure.
    if (result && observer_) {
        if (const auto picture = harness_.settled_window_picture()) observer_(*picture);
    }
    return result;
}

::testing::AssertionResult GameScript::expect(const ScreenCheck& then,
                                              std::chrono::milliseconds timeout) {
    return reached(harness_.wait_for_screen(then, timeout));
}

::testing::AssertionResult GameScript::press(std::string_view key, const ScreenCheck& then,
                                             std::chrono::milliseconds timeout) {
    return reached(harness_.key_until(key, then, timeout));
}

::testing::AssertionResult GameScript::any_key(const ScreenCheck& then,
                                               std::chrono::milliseconds timeout) {
    if (!harness_.plays_by_touch()) return press("space", then, timeout);
    // A touch anywhere on the picture: its middle.
    return reached(harness_.act_until(
        "a touch on the picture", [&] { harness_.touch_cell(13, 20, 40); }, then, timeout));
}

std::optional<DecodedScreen> GameScript::screen() {
    const auto picture = harness_.settled_window_picture();
    if (!picture) return std::nullopt;
    return harness_.decode(*picture);
}

::testing::AssertionResult GameScript::choose(std::string_view option, const ScreenCheck& then,
                                              std::chrono::milliseconds timeout) {
    const auto shown = screen();
    if (!shown) return ::testing::AssertionFailure() << "the window shows no text screen";
    const std::vector<std::string> options = listed_options(*shown);
    // listed_options returns the words bare, so one character is cut from each end; the option
    // must come with a blank on both sides, as " GO NORTH " does.
    const std::string wanted(option.substr(1, option.size() - 2));  // without its blanks
    const auto found = std::find(options.begin(), options.end(), wanted);
    if (found == options.end()) {
        return ::testing::AssertionFailure() << "the menu does not offer \"" << option << "\"\n"
                                             << shown->describe();
    }
    const int count = static_cast<int>(options.size());
    const int target = static_cast<int>(found - options.begin()) + 1;
    if (harness_.plays_by_touch()) {
        // One touch on the option, in the middle of its words.
        const auto cell = shown->find(option);
        if (!cell) return ::testing::AssertionFailure() << "\"" << option << "\" not found";
        const int row = cell->first;
        // Half the length from where the option starts: " GO NORTH " has 10 characters, so the
        // touch lands 5 columns to the right.
        const int col = cell->second + static_cast<int>(option.size()) / 2;
        return reached(harness_.act_until(
            "a touch on" + std::string(option), [&] { harness_.touch_cell(row, col, 40); }, then,
            timeout));
    }
    // Stays at the first option when no highlight is recognised on the screen taken above.
    int at = 1;
    for (int n = 1; n <= count; ++n) {
        if (highlighted(n, " " + options[static_cast<std::size_t>(n - 1)] + " ")(*shown)) at = n;
    }
    // Adding count keeps the left side of % from going negative. With 5 options, from 1 to 5 is 4
    // steps down but 1 step up, so Up is pressed; a tie goes down.
    const int down = (target - at + count) % count;
    const int up = (at - target + count) % count;
    const int step = down <= up ? 1 : -1;
    const std::string_view key = down <= up ? "Down" : "Up";
    while (at != target) {
        // Wraps a 1-based position: from 1 with step -1 among 5 options, (1 - 1 - 1 + 5) % 5 + 1
        // is 5.
        at = (at - 1 + step + count) % count + 1;
        const std::string next = " " + options[static_cast<std::size_t>(at - 1)] + " ";
        // The highlight must be seen on the next option before another key goes out, so at keeps
        // matching the screen; a move that fails ends the choice before Return is pressed.
        if (auto moved = harness_.key_until(key, highlighted(at, next), timeout); !moved)
            return moved;
    }
    return press("Return", then, timeout);
}

}  // namespace newcomer::testing
