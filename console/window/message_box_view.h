// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The modal error-report box drawn inside the window in front of the text screen.
//
// Event thread only. The renderer draws it over the picture of the page (the page's cells are
// never touched); the event pass routes keys and mouse clicks to it while it is open.

#include <array>
#include <cstdint>
#include <optional>

#include "console/window/pixel_target.h"
#include "services/core/message_box.h"

namespace newcomer {

class MessageBoxView {
  public:
    explicit MessageBoxView(MessageBoxSlot& slot) : slot_(slot) {}

    bool is_open() const { return slot_.is_open(); }

    // A key pressed while the box is open: Y answers Yes, N answers No (Enter, Space or Escape
    // answer OK in an OK box), Left/Right/Tab move the focus, Enter or Space chooses the focused
    // button.
    void key(std::uint32_t sdl_key, std::uint32_t unicode);
    // A left mouse click at a pixel of the page's picture (the window's pixel mapped back).
    void click(int x, int y);

    // Draws the open box into a 32-bit 0xRRGGBB picture of `width` x `height` pixels whose rows
    // are `pitch_pixels` apart. Returns false when no box is open.
    bool draw(std::uint32_t* pixels, int width, int height, int pitch_pixels);

    // The pixels the last draw() covered, the box's shadow included; empty before the first.
    PixelRect drawn_area() const { return drawn_area_; }

    // The button that has the focus (0 the first), for a front end that draws the box its own
    // way (the terminal's).
    int focused_button() {
        follow_slot();
        return focus_;
    }

    // Changes whenever the box's picture changes (opened, closed, focus moved), so the renderer
    // knows when to redraw.
    std::uint64_t version() const;

  private:
    // Starts a newly opened box with the focus on its first button.
    void follow_slot();
    void answer_focused();
    int button_count() const;

    MessageBoxSlot& slot_;
    std::uint64_t seen_serial_ = 0;
    int focus_ = 0;  // index of the focused button
    std::uint64_t focus_moves_ = 0;
    bool ok_box_ = false;                 // the open box has the single button OK
    std::array<PixelRect, 2> buttons_{};  // where the last draw() put the buttons
    std::uint64_t buttons_serial_ = 0;    // the box those buttons belong to
    PixelRect drawn_area_{};
};

}  // namespace newcomer
