// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/window/full_screen.h"

namespace newcomer {

// Picks full-screen modes for a picture and turns waiting key presses into a window state and a
// video mode. The candidates are indices into the mode list they were chosen from, so the stepping
// and the final lookup need window.modes to be that same list, unchanged. The state is 0 for a
// window, 1 for the best fit and 2 for the best 4:3 fit.
FullScreenCandidates choose_full_screen_modes(const std::vector<std::pair<int, int>>& modes,
                                              int content_width, int content_height) {
    int search_width = content_width;
    int search_height = content_height;
    // Both limits must hold: 320 x 200 is searched as 640 x 400, while 640 x 400 stays as it is.
    if (content_width <= 512 && content_height <= 384) {
        search_width *= 2;
        search_height *= 2;
    }
    FullScreenCandidates found;
    long best_waste = 0;
    long best_4_3_waste = 0;
    for (std::size_t i = 0; i < modes.size(); ++i) {
        const auto [width, height] = modes[i];
        if (width <= 639 || width < search_width || height < search_height) continue;
        // For a search size of 640 x 400, a 640 x 480 mode wastes 80 and an 800 x 600 mode 360.
        // Neither term is negative, as smaller modes were skipped above.
        const long waste = static_cast<long>(width - search_width) + (height - search_height);
        // "<=": on equal waste the later mode wins.
        if (!found.best || waste <= best_waste) {
            found.best = i;
            best_waste = waste;
        }
        if (width / 4 == height / 3 && (!found.best_4_3 || waste <= best_4_3_waste)) {
            found.best_4_3 = i;
            best_4_3_waste = waste;
        }
    }
    return found;
}

bool step_full_screen(WindowState& window, const FullScreenCandidates& candidates) {
    if (window.full_screen_toggle == 0) return false;
    // The press is used up even when no mode qualifies, so it cannot take effect later.
    --window.full_screen_toggle;
    const int before = window.full_screen;
    switch (window.full_screen) {
        case 0:
            if (candidates.best) window.full_screen = 1;
            break;
        case 1: {
            // Sizes are compared, not indices, so a size listed twice does not count as a second
            // mode. When both fits have the same size, the step goes straight back to the window.
            const bool other_4_3 =
                candidates.best_4_3 && (!candidates.best || window.modes[*candidates.best_4_3] !=
                                                                window.modes[*candidates.best]);
            window.full_screen = other_4_3 ? 2 : 0;
            break;
        }
        default:
            window.full_screen = 0;
            break;
    }
    return window.full_screen != before;
}

VideoMode video_mode_for(WindowState& window, const FullScreenCandidates& candidates,
                         int window_width, int window_height) {
    const std::optional<std::size_t> chosen = window.full_screen == 1   ? candidates.best
                                              : window.full_screen == 2 ? candidates.best_4_3
                                                                        : std::nullopt;
    if (!chosen) {
        // Storing the fallback makes the next press start from the window again.
        window.full_screen = 0;
        return {window_width, window_height, false};
    }
    const auto [width, height] = window.modes[*chosen];
    return {width, height, true};
}

std::vector<std::pair<int, int>> real_full_screen_modes(
    const std::vector<std::pair<int, int>>& listed, PixelSize desktop,
    bool listed_by_sdl12_compat) {
    if (!listed_by_sdl12_compat || desktop.empty()) return listed;
    for (const auto& mode : listed) {
        if (mode == std::pair{desktop.width, desktop.height}) return {mode};
    }
    return listed;
}

}  // namespace newcomer
