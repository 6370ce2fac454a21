// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/window/frame_composer.h"

namespace newcomer {

bool FrameComposer::compose(const img_struct& page, std::uint32_t frame,
                            const PixelTarget& target) {
    const std::uint64_t version = box_.version();
    const bool box_changed = version != box_version_;
    if (box_changed) {
        // Bring back the page under the old picture of the box.
        painter_.force_redraw(box_area_);
        box_area_ = {};
        box_version_ = version;
    }
    const int drawn = painter_.paint(page, frame, target);
    bool changed = drawn > 0;
    changed_area_ = painter_.drawn_area();
    // The box goes over everything a frame draws: whenever cells were drawn (perhaps under it)
    // or the box itself changed.
    if (box_.is_open() && (changed || box_changed || box_area_.empty())) {
        const PixelSize size = content_size(page);
        std::uint32_t* picture = target.row(target.offset_y) + target.offset_x;
        if (size.width > 0 && target.offset_x + size.width <= target.width &&
            target.offset_y + size.height <= target.height &&
            box_.draw(picture, size.width, size.height, target.pitch_pixels)) {
            box_area_ = box_.drawn_area();
            changed_area_ = united(changed_area_, box_area_);
            changed = true;
        }
    }
    return changed;
}

}  // namespace newcomer
