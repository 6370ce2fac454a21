// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window the program opens with: the command line's options over the remembered settings,
// within the screen.

#include <optional>
#include <string>
#include <variant>

#include "console/window/window_settings.h"
#include "frontends/desktop/command_line.h"
#include "frontends/desktop/settings_text.h"

namespace newcomer {

// Why the options cannot be followed (a --scale the screen cannot hold), as one line.
struct WindowChoiceError {
    std::string reason;
};

// `picture` is the page's picture size (640 x 400), `desktop` the screen's (empty when unknown).
// A --scale larger than the screen holds is an error. A remembered size larger than the screen
// shrinks to it, and a side smaller than the picture's shown size grows to it; when the aspect
// changes from the remembered one, the window keeps the whole scale the remembered size had, in
// the new shape.
std::variant<WindowSettings, WindowChoiceError> choose_window(
    const WindowOptions& options, const std::optional<SavedWindow>& saved, PixelSize desktop,
    PixelSize picture);

// What to remember of the window at the end; nothing while its size is not known yet.
std::optional<SavedWindow> window_to_save(const WindowSettings& settings);

}  // namespace newcomer
