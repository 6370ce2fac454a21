// SPDX-License-Identifier: GPL-2.0-or-later
// The page on a phone, played by taps alone (touch events, no key): the quit prompt opened with
// the strip's Escape, refused with No and accepted with Yes; the picture dimmed once the program
// has ended and a tap starting it again; taps that must choose nothing (a blank of the screen, a
// frame, two fingers at once, a second tap of a double tap); and the layout at the phone sizes
// upright and turned, and in a desktop window: the whole picture in view, as large as the room
// beside the strip allows, the strip never over it, nothing to scroll, and Chromium's word that
// the site can be installed.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/browser/touch_page.h"
#include "tests/support/game_script.h"
#include "tests/support/poll_until.h"

namespace newcomer::testing {
namespace {

// The title screen while the quit prompt waits: no option highlighted and the prompt over the
// blanked row 12.
ScreenMap touched_title_with_quit_prompt() {
    return title_screen(kLightGrey, 0).text(12, 24, " QUIT (Y/N) ", kBlack, kCyan);
}

std::string button(std::string_view name) {
    return "#keys button[data-key=" + std::string(name) + "]";
}

// Taps the strip's button `name` and waits for `then`.
::testing::AssertionResult tap_button(TouchPage& page, std::string_view name,
                                      const ScreenCheck& then) {
    return page.act_until(
        "a tap on " + std::string(name), [&] { page.tap_element(button(name)); }, then,
        GameScript::kStepTimeout);
}

TEST(PageByTouch, QuitPromptRefusedAndAcceptedThenTheEndAndAStartAgain) {
    TouchPage page;
    GameScript game(page);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    ASSERT_TRUE(tap_button(page, "Escape", shows_map(touched_title_with_quit_prompt())));
    ASSERT_TRUE(tap_button(page, "No", shows_map(title_screen(kLightGrey))));
    ASSERT_TRUE(tap_button(page, "Escape", shows_map(touched_title_with_quit_prompt())));
    ASSERT_TRUE(tap_button(page, "Yes", closing_prompt()));
    EXPECT_EQ(page.wait_kind(), 2) << "the closing prompt waits for any key";

    // A tap on the picture is the closing prompt's key.
    page.touch_cell(13, 40, 80);
    const auto status = page.wait_for_exit(20s);
    ASSERT_TRUE(status) << "a tap did not end the closing prompt";
    EXPECT_TRUE(status->success()) << status->describe();
    // The picture still shows the closing prompt's words: dimmed, they no longer ask.
    EXPECT_TRUE(page.wait_for_page([&](const PageState& s) {
        const double opacity =
            page.evaluate("Number(getComputedStyle(document.getElementById('canvas')).opacity)");
        if (s.status.find("tap to play again") != std::string::npos && opacity < 0.5)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the status line reads \"" << s.status << "\", the picture's opacity " << opacity;
    }));

    // Any tap starts the game again.
    page.touch_cell(13, 40, 80);
    EXPECT_TRUE(page.wait_for_page([](const PageState& s) {
        if (s.program == "running") return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the program is " << s.program;
    }));
    EXPECT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
}

TEST(PageByTouch, ChoosesNothingThePlayerDidNotTap) {
    TouchPage page;
    GameScript game(page);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    ASSERT_TRUE(page.settled_window_picture());
    const auto taps_seen = [&] { return page.evaluate("window.newcomerTouch.taps").get<int>(); };
    // PLAY GAME, the second option: row 5, from column 21.
    const auto play_game = [&](int fingers) {
        const Box canvas = page.layout().canvas;
        page.tap(canvas.left + 26.5 * canvas.width / 40, canvas.top + 4.5 * canvas.height / 25,
                 fingers);
    };
    const struct {
        const char* what;
        int fingers;
        std::function<void()> tap;
    } nothing[] = {
        {"a blank of the screen", 1, [&] { page.touch_cell(24, 2, 40); }},
        {"the menu's frame beside an option", 1, [&] { page.touch_cell(5, 20, 40); }},
        {"the credits", 1, [&] { page.touch_cell(5, 5, 40); }},
        {"two fingers on an option", 2, [&] { play_game(2); }},
    };
    const double wait = page.wait_number();
    for (const auto& tap : nothing) {
        SCOPED_TRACE(tap.what);
        const int before = taps_seen();
        tap.tap();
        ASSERT_TRUE(poll_until([&] { return taps_seen() >= before + tap.fingers; }, 20s))
            << "the page never saw the tap";
        EXPECT_EQ(page.wait_number(), wait) << "the game took a key";
        EXPECT_TRUE(page.evaluate("window.newcomerTouch.last === null").get<bool>())
            << "a choice was begun";
    }
    // A double tap on QUIT chooses it once: the quit prompt waits, and its answer is the
    // player's, not the second tap's.
    const auto quit = [&] { page.touch_cell(6, 23, 40); };
    ASSERT_TRUE(page.act_until(
        "a double tap on QUIT",
        [&] {
            quit();
            quit();
        },
        shows_map(touched_title_with_quit_prompt())));
    ASSERT_TRUE(poll_until([&] { return page.wait_kind() == 3; }, 20s));
    const double at_prompt = page.wait_number();
    page.touch_cell(13, 20, 40);  // the picture at the quit prompt: nothing
    const auto settled = page.settled_window_picture();
    ASSERT_TRUE(settled);
    EXPECT_TRUE(shows_map(touched_title_with_quit_prompt())(*page.decode(*settled)));
    EXPECT_EQ(page.wait_number(), at_prompt);
    EXPECT_EQ(page.state().program, "running");
    ASSERT_TRUE(tap_button(page, "No", shows_map(title_screen(kLightGrey))));
    // And a tap chooses the option under it.
    EXPECT_TRUE(game.choose(" READ STORY ", shows_map(story_page(game.story(), 1))));
}

struct PhoneSize {
    const char* name;
    int width;
    int height;
    bool mobile;  // a phone (the strip shows); otherwise a desktop browser's window
};

::testing::AssertionResult laid_out(const PageLayout& l, const PhoneSize& size) {
    constexpr double kPixel = 1.0;
    auto fail = [&] {
        return ::testing::AssertionFailure()
               << size.name << ": canvas " << l.canvas.left << "," << l.canvas.top << " "
               << l.canvas.width << "x" << l.canvas.height << ", viewport " << l.viewport_width
               << "x" << l.viewport_height << ", scroll " << l.scroll_width << "x"
               << l.scroll_height << ": ";
    };
    if (l.viewport_width != size.width || l.viewport_height != size.height)
        return fail() << "not this size yet";
    if (l.scroll_width > l.viewport_width || l.scroll_height > l.viewport_height)
        return fail() << "the page scrolls";
    if (l.canvas.left < -kPixel || l.canvas.top < -kPixel ||
        l.canvas.right() > l.viewport_width + kPixel ||
        l.canvas.bottom() > l.viewport_height + kPixel)
        return fail() << "the picture is not all in view";
    if (std::abs(l.canvas.width / l.canvas.height - 1.6) > 0.01)
        return fail() << "the picture is not 16:10";
    if (l.strip.has_value() != size.mobile)
        return fail() << (size.mobile ? "no strip of buttons" : "a strip of buttons");
    const std::vector<std::string> names{"Escape", "Yes", "No",   "Enter",
                                         "Left",   "Up",  "Down", "Right"};
    if (l.strip) {
        if (l.strip->overlaps(l.canvas)) return fail() << "the strip is over the picture";
        if (l.buttons.size() != names.size()) return fail() << l.buttons.size() << " buttons";
        for (std::size_t i = 0; i < names.size(); ++i) {
            const auto& [name, box] = l.buttons[i];
            if (name != names[i]) return fail() << "a button named \"" << name << "\"";
            if (box.width < 44 || box.height < 44)
                return fail() << name << " is " << box.width << "x" << box.height;
            if (box.right() > l.viewport_width + kPixel ||
                box.bottom() > l.viewport_height + kPixel)
                return fail() << name << " is out of view";
            if (box.overlaps(l.canvas)) return fail() << name << " is over the picture";
        }
    }
    // As large as the room allows: the picture meets the room's sides or its top and bottom.
    const double room_width =
        l.viewport_width - (l.strip && l.strip->left >= l.canvas.right() ? l.strip->width : 0);
    if (l.canvas.width < room_width - kPixel && l.canvas.height < l.viewport_height * 0.6)
        return fail() << "the picture could be larger";
    return ::testing::AssertionSuccess();
}

TEST(PageOnAPhone, KeepsThePictureWholeBesideTheStripAtEverySizeAndTurn) {
    const PhoneSize sizes[] = {
        {"upright 360x640", 360, 640, true},       {"upright 390x844", 390, 844, true},
        {"sideways 640x360", 640, 360, true},      {"sideways 844x390", 844, 390, true},
        {"upright again 360x640", 360, 640, true}, {"desktop 1280x800", 1280, 800, false},
    };
    PageOptions options;
    options.phone = {sizes[0].width, sizes[0].height};
    TouchPage page(options);
    GameScript game(page);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    const PageLayout first = page.layout();
    EXPECT_EQ(first.viewport_meta.find("user-scalable"), std::string::npos);
    EXPECT_EQ(first.viewport_meta.find("maximum-scale"), std::string::npos);
    EXPECT_NE(first.viewport_meta.find("viewport-fit=cover"), std::string::npos);
    EXPECT_EQ(first.touch_action, "manipulation");
    EXPECT_TRUE(first.coarse_pointer);

    for (const PhoneSize& size : sizes) {
        SCOPED_TRACE(size.name);
        page.phone(size.width, size.height, size.mobile);
        ::testing::AssertionResult result = ::testing::AssertionFailure();
        poll_until([&] { return static_cast<bool>(result = laid_out(page.layout(), size)); }, 10s);
        EXPECT_TRUE(result);
    }

    // Turned about, the page still plays by touch where the picture now is.
    page.phone(844, 390);
    ASSERT_TRUE(poll_until([&] { return static_cast<bool>(laid_out(page.layout(), sizes[3])); }));
    EXPECT_TRUE(game.choose(" READ STORY ", shows_map(story_page(game.story(), 1))));

    const std::vector<std::string> errors = page.installability_errors();
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
}

}  // namespace
}  // namespace newcomer::testing
