// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Scales the page's picture into the window's: nearest neighbour, so every window pixel shows
// exactly one picture pixel (no blur at any size). At whole multiples each picture pixel
// becomes an N x N square; at other sizes some rows and columns are one window pixel wider than
// others. Only the part of the picture that changed is scaled again.
//
// Event thread only (the browser shows the unscaled picture). SDL-free. The maps from window to
// picture pixels are built when the sizes change; a frame allocates nothing.

#include <optional>
#include <utility>
#include <vector>

#include "console/window/pixel_target.h"

namespace newcomer {

class PictureScaler {
  public:
    // Prepares for a picture of `picture` pixels shown in the rectangle `shown` of the window.
    // Does nothing when both are as before.
    void prepare(PixelSize picture, PixelRect shown);

    PixelSize picture() const { return picture_; }
    PixelRect shown() const { return shown_; }
    // True when the window shows the picture pixel for pixel.
    bool unscaled() const {
        return shown_.width == picture_.width && shown_.height == picture_.height;
    }

    // Draws the part `area` of the picture `from` (its top-left pixel at `from.pixels`, the
    // offsets unused) into the window `to`, scaled into the shown rectangle. Returns the window
    // pixels it wrote; empty when `area` holds none.
    PixelRect scale(const PixelTarget& from, PixelRect area, const PixelTarget& to) const;

    // The picture pixel that window pixel (x, y) shows; nothing outside the shown rectangle.
    std::optional<std::pair<int, int>> picture_point(int x, int y) const;

  private:
    void expand_row(const std::uint32_t* from, int first, int end, std::uint32_t* to) const;

    PixelSize picture_{};
    PixelRect shown_{};
    // Per shown column (row): the picture column (row) it shows.
    std::vector<int> source_cols_;
    std::vector<int> source_rows_;
    // Per picture column (row), and one past the last: the first shown column (row) showing it
    // or one after it. Picture columns [a, b) are shown in columns [first[a], first[b]).
    std::vector<int> first_cols_;
    std::vector<int> first_rows_;
    int whole_multiple_x_ = 0;  // shown width / picture width when whole, else 0
};

}  // namespace newcomer
