// SPDX-License-Identifier: GPL-2.0-or-later
// The window the desktop program opens with: options over the remembered window, within the
// screen; what it remembers at the end; and whether there is a display to open it on.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "frontends/desktop/display_check.h"
#include "frontends/desktop/window_choice.h"

namespace newcomer {
namespace {

// The picture at scale 1 with square pixels. At 4:3 the cases below expect the same width but a
// height of 480, so a limit on the height depends on the aspect as well as on the scale.
constexpr PixelSize kPicture{640, 400};
// Holds the picture twice: 1920 / 640 gives 3 across, but 1080 / 400 gives only 2 down, and the
// smaller count decides.
constexpr PixelSize kFullHd{1920, 1080};

// An option given beats the remembered value, field by field, and what neither sets falls back to
// scale 1, square, not full screen. A remembered size is first cut to the screen, then raised to
// the picture's size, so the picture wins where the two conflict: 1000 x 700 on a 320 x 200 screen
// ends as 640 x 400.
TEST(WindowChoice, OptionsOverTheRememberedWindowWithinTheScreen) {
    // Not a whole multiple of the picture, and full screen, so a case shows which of its values
    // came through.
    const SavedWindow remembered{{1000, 700}, Aspect::square, true};
    // Exactly twice 640 x 480. With the aspect changed to square the size is dropped and scale 2
    // kept, as 1280 x 800 fits Full HD; on 1024 x 768 only 1 fits (1024 / 640 and 768 / 400 both
    // give 1).
    const SavedWindow remembered_4_3{{1280, 960}, Aspect::four_by_three, false};
    const struct {
        const char* name;
        WindowOptions options;
        std::optional<SavedWindow> saved;
        // A PixelSize{} stands for an unknown screen and lifts the limit on the scale.
        PixelSize desktop;
        // Either the size is empty and the scale sizes the window, or a remembered size is set and
        // the scale stays 1.
        WindowSettings expected;
    } cases[] = {
        {"nothing: 640 x 400 once opened", {}, {}, kFullHd, {{}, 1, Aspect::square, false}},
        {"scale and aspect",
         {2, Aspect::four_by_three, {}},
         {},
         kFullHd,
         {{}, 2, Aspect::four_by_three, false}},
        {"remembered", {}, remembered, kFullHd, {{1000, 700}, 1, Aspect::square, true}},
        {"full screen off over the remembered",
         {{}, {}, false},
         remembered,
         kFullHd,
         {{1000, 700}, 1, Aspect::square, false}},
        {"a scale wins over the remembered size",
         {3, {}, {}},
         remembered,
         PixelSize{2560, 1600},
         {{}, 3, Aspect::square, true}},
        {"larger than the screen: shrunk to it",
         {},
         remembered,
         PixelSize{800, 600},
         {{800, 600}, 1, Aspect::square, true}},
        {"aspect changed: the whole scale kept in the new shape",
         {{}, Aspect::square, {}},
         remembered_4_3,
         kFullHd,
         {{}, 2, Aspect::square, false}},
        {"aspect changed on a small screen: as many times as fit",
         {{}, Aspect::square, {}},
         remembered_4_3,
         PixelSize{1024, 768},
         {{}, 1, Aspect::square, false}},
        {"remembered smaller than the picture: grown to it",
         {},
         SavedWindow{{150, 90}, Aspect::square, false},
         kFullHd,
         {{640, 400}, 1, Aspect::square, false}},
        {"remembered lower than the picture at 4:3: each side grown on its own",
         {},
         SavedWindow{{900, 400}, Aspect::four_by_three, false},
         kFullHd,
         {{900, 480}, 1, Aspect::four_by_three, false}},
        {"shrunk to a screen smaller than the picture: the picture's size all the same",
         {},
         remembered,
         PixelSize{320, 200},
         {{640, 400}, 1, Aspect::square, true}},
        {"screen unknown: any scale", {7, {}, {}}, {}, PixelSize{}, {{}, 7, Aspect::square, false}},
        {"screen smaller than the picture: scale 1 all the same",
         {1, {}, {}},
         {},
         PixelSize{320, 200},
         {{}, 1, Aspect::square, false}},
    };
    for (const auto& c : cases) {
        const auto chosen = choose_window(c.options, c.saved, c.desktop, kPicture);
        // The error is read only when the check fails, and the failure ends the test before the
        // std::get below could throw on the wrong alternative.
        ASSERT_TRUE(std::holds_alternative<WindowSettings>(chosen))
            << c.name << ": " << std::get<WindowChoiceError>(chosen).reason;
        EXPECT_EQ(std::get<WindowSettings>(chosen), c.expected) << c.name;
    }
}

// A scale the user asked for is refused with a reason rather than lowered. At 3 the width of 1920
// just fits Full HD, but the height would be 1200, or 1440 at 4:3.
TEST(WindowChoice, AScaleTheScreenCannotHoldIsRefused) {
    const struct {
        WindowOptions options;
        PixelSize desktop;
        const char* reason;
    } cases[] = {
        {{3, {}, {}},
         kFullHd,
         "invalid --scale '3': the screen (1920 x 1080) holds 640 x 400 at most 2 times"},
        {{3, Aspect::four_by_three, {}},
         kFullHd,
         "invalid --scale '3': the screen (1920 x 1080) holds 640 x 480 at most 2 times"},
        {{2, {}, {}},
         PixelSize{1024, 768},
         "invalid --scale '2': the screen (1024 x 768) holds 640 x 400 at most 1 times"},
    };
    for (const auto& c : cases) {
        // With no remembered window, only the options and the screen can cause the refusal.
        const auto chosen = choose_window(c.options, {}, c.desktop, kPicture);
        ASSERT_TRUE(std::holds_alternative<WindowChoiceError>(chosen)) << c.reason;
        EXPECT_EQ(std::get<WindowChoiceError>(chosen).reason, c.reason);
    }
}

// Without a size there is nothing to remember. With one, the size, aspect and full screen are kept
// as they are and the scale is dropped.
TEST(WindowChoice, RememberedOnceTheWindowHasASize) {
    EXPECT_FALSE(window_to_save({{}, 2, Aspect::square, false}));
    EXPECT_EQ(window_to_save({{1280, 800}, 2, Aspect::four_by_three, true}),
              (SavedWindow{{1280, 800}, Aspect::four_by_three, true}));
}

// What a missing display's words end with: what to do instead.
const std::string kPlayElsewhere =
    "; started from a terminal it plays there (newcomer --terminal), or play its browser page "
    "(tools/web.sh in its sources)";

// A driver named by the user is kept even when its display variable is unset. Otherwise DISPLAY
// comes first, and WAYLAND_DISPLAY counts only with compat set. An empty variable is treated like
// an unset one.
TEST(DisplayChoice, AUsersDriverAnXDisplayOrWaylandOnSdl2) {
    const struct {
        const char* driver;
        const char* x;
        const char* wayland;
        bool compat;
        bool found;
        // Empty when the user's own driver stands or no display was found.
        const char* driver_set;
        std::string said;         // when there is none
        const char* cannot_open;  // when SDL cannot start its video there
    } cases[] = {
        {"dummy", nullptr, nullptr, false, true, "", "", ""},
        {"x11", nullptr, nullptr, true, true, "", "",
         "cannot open an X display: DISPLAY is not set"},
        {"x11", ":7", "wayland-0", false, true, "", "", "cannot open the X display ':7' (DISPLAY)"},
        {"wayland", ":0", "wayland-1", true, true, "", "",
         "cannot open the Wayland display 'wayland-1' (WAYLAND_DISPLAY)"},
        {"wayland", ":0", "", true, true, "", "",
         "cannot open a Wayland display: WAYLAND_DISPLAY is not set"},
        {nullptr, ":0", nullptr, false, true, "x11", "",
         "cannot open the X display ':0' (DISPLAY)"},
        {"", ":99", "wayland-0", true, true, "x11", "",
         "cannot open the X display ':99' (DISPLAY)"},
        {nullptr, nullptr, "wayland-0", true, true, "wayland", "",
         "cannot open the Wayland display 'wayland-0' (WAYLAND_DISPLAY)"},
        {nullptr, nullptr, "wayland-0", false, false, "",
         "no display found: this SDL 1.2 opens windows on an X display, and DISPLAY is not set "
         "(only WAYLAND_DISPLAY)" +
             kPlayElsewhere,
         ""},
        {nullptr, "", "", false, false, "",
         "no display found: neither DISPLAY nor WAYLAND_DISPLAY is set (SDL_VIDEODRIVER chooses "
         "another SDL video driver)" +
             kPlayElsewhere,
         ""},
        {nullptr, nullptr, nullptr, true, false, "",
         "no display found: neither DISPLAY nor WAYLAND_DISPLAY is set (SDL_VIDEODRIVER chooses "
         "another SDL video driver)" +
             kPlayElsewhere,
         ""},
    };
    for (const auto& c : cases) {
        const DisplayChoice choice = choose_display(c.driver, c.x, c.wayland, c.compat);
        EXPECT_EQ(choice.found, c.found) << c.said;
        EXPECT_EQ(choice.video_driver, c.driver_set) << c.said;
        EXPECT_EQ(choice.problem, c.said);
        EXPECT_EQ(choice.cannot_open, c.cannot_open);
    }
}

}  // namespace
}  // namespace newcomer
