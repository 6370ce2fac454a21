// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Full-screen switching (Alt+Enter): which of SDL's full-screen modes suit the picture, and the
// steps windowed -> best fit -> best 4:3 fit -> windowed. SDL-free; event thread only.

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "console/window/window_state.h"

namespace newcomer {

struct FullScreenCandidates {
    std::optional<std::size_t> best;      // index into the mode list
    std::optional<std::size_t> best_4_3;  // index into the mode list
};

// A mode qualifies when it is wider than 639 pixels and holds the search size: the content size,
// doubled both ways when the content is at most 512 x 384. The best fit wastes the fewest
// pixels of width plus height; the best 4:3 fit likewise among modes whose width / 4 equals
// height / 3. On equal waste the mode later in the list wins.
FullScreenCandidates choose_full_screen_modes(const std::vector<std::pair<int, int>>& modes,
                                              int content_width, int content_height);

// Takes one waiting Alt+Enter press, if there is one, and steps `window.full_screen`. Without a
// qualifying mode the press changes nothing. Returns true when the state changed.
bool step_full_screen(WindowState& window, const FullScreenCandidates& candidates);

struct VideoMode {
    int width = 0;
    int height = 0;
    bool full_screen = false;
    friend bool operator==(const VideoMode&, const VideoMode&) = default;
};

// The video mode for the window state: the window's size in a window, the chosen mode's size
// in full screen. A full-screen state whose mode no longer qualifies (the content size changed)
// falls back to the window.
VideoMode video_mode_for(WindowState& window, const FullScreenCandidates& candidates,
                         int window_width, int window_height);

// The full-screen modes worth choosing from. sdl12-compat (SDL 1.2 over SDL 2) lists, besides
// the screen's own size, smaller sizes that it shows by scaling the whole picture to the
// screen once more, blurred; there only the screen's own size is a real mode. The classic
// library's modes are the screen's real modes.
std::vector<std::pair<int, int>> real_full_screen_modes(
    const std::vector<std::pair<int, int>>& listed, PixelSize desktop, bool listed_by_sdl12_compat);

}  // namespace newcomer
