// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One frame's picture without SDL: the page's changed cells, then the modal box in front of
// them. When the box closes or changes, the cells it covered are drawn again, so the page shows
// exactly as before.
//
// Event thread only.

#include <cstdint>

#include "console/text_screen/text_page.h"
#include "console/window/cell_painter.h"
#include "console/window/message_box_view.h"
#include "console/window/pixel_target.h"

namespace newcomer {

class FrameComposer {
  public:
    explicit FrameComposer(MessageBoxView& box) : box_(box) {}

    CellPainter& painter() { return painter_; }

    // Draws frame number `frame` of `page` into `target`. Returns true when the picture changed.
    bool compose(const img_struct& page, std::uint32_t frame, const PixelTarget& target);
    // The pixels of the page's picture (without the target's offsets) the last compose() drew:
    // the smallest rectangle around them, empty when it drew nothing.
    PixelRect changed_area() const { return changed_area_; }

  private:
    CellPainter painter_;
    MessageBoxView& box_;
    std::uint64_t box_version_ = 0;
    PixelRect box_area_{};  // what the box covers now, in pixels of the page's picture
    PixelRect changed_area_{};
};

}  // namespace newcomer
