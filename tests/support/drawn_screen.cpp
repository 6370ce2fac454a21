// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/drawn_screen.h"

#include "console/window/cell_painter.h"
#include "console/window/frame_composer.h"
#include "console/window/message_box_view.h"

namespace newcomer::testing {
namespace {

// A frame number whose cursor phase (bit 2) and blink phase (bit 3) are both off.
constexpr std::uint32_t kQuietFrame = 1;

}  // namespace

Picture drawn_picture(const img_struct& page, MessageBoxSlot& box) {
    const PixelSize size = content_size(page);
    Picture picture;
    picture.width = size.width;
    picture.height = size.height;
    // The buffer gets its full size before its address goes to the composer, which draws straight
    // into it; resizing it afterwards could move the pixels.
    picture.rgb.assign(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height),
                       0x000000);
    // The view is declared before the composer that is built on it, so it is also destroyed after
    // it.
    MessageBoxView view(box);
    FrameComposer composer(view);
    composer.compose(page, kQuietFrame,
                     PixelTarget{picture.rgb.data(), size.width, size.height, size.width, 0, 0});
    return picture;
}

// The result keeps a pointer to the glyph set but nothing of the picture, which ends with this
// call.
std::optional<DecodedScreen> drawn_screen(const img_struct& page, MessageBoxSlot& box,
                                          Layout layout) {
    return decode_screen(drawn_picture(page, box), program_glyphs(), layout);
}

}  // namespace newcomer::testing
