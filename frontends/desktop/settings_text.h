// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The remembered window as the text of the settings file: a comment, then one "name=value"
// line each for the window's size, the picture's aspect and full screen, and "speech=yes" when
// the screen is spoken (a file without it, as every file is while speech is off, means no).

#include <string>
#include <string_view>
#include <variant>

#include "console/window/picture_fit.h"
#include "console/window/pixel_target.h"

namespace newcomer {

struct SavedWindow {
    PixelSize size;  // in a window
    Aspect aspect = Aspect::square;
    bool full_screen = false;
    bool speech = false;  // the narration spoken

    friend bool operator==(const SavedWindow&, const SavedWindow&) = default;
};

// The largest window side the file holds: far beyond any screen.
inline constexpr int kMaxSavedSide = 16384;

std::string settings_text(const SavedWindow& saved);

// Why a text is no settings file, as words that follow "it" ("is empty").
struct NotSettings {
    std::string reason;
};

// The settings in `text`. Only a whole file counts: every line known and well-formed, each
// setting once, all of them there but speech and the last line ended.
std::variant<SavedWindow, NotSettings> read_settings_text(std::string_view text);

}  // namespace newcomer
