// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/window/picture_scaler.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace newcomer {
namespace {

// Shown pixel i of `to` shows the picture pixel under its centre: (2i + 1) * from / (2 * to),
// rounded down. Whole multiples N come out as i / N.
void build_map(int from, int to, std::vector<int>& source, std::vector<int>& first) {
    source.resize(static_cast<std::size_t>(to));
    // The extra last entry stays at `to`, so the end of a run reaching the picture's edge can be
    // looked up like any other.
    first.assign(static_cast<std::size_t>(from) + 1, to);
    // Runs backwards so that the lowest shown pixel of each picture pixel is written last and
    // stays. From 4 to 6 pixels, source becomes 0, 1, 1, 2, 3, 3 and first becomes 0, 1, 3, 4, 6.
    for (int i = to - 1; i >= 0; --i) {
        const auto s = static_cast<int>((2 * static_cast<std::int64_t>(i) + 1) * from /
                                        (2 * static_cast<std::int64_t>(to)));
        source[static_cast<std::size_t>(i)] = s;
        first[static_cast<std::size_t>(s)] = i;
    }
    // A picture pixel that no shown pixel shows (the picture shrunk) starts where the next does.
    for (int s = from - 1; s >= 0; --s) {
        auto& here = first[static_cast<std::size_t>(s)];
        // From 4 to 2 pixels only picture pixels 1 and 3 are shown, and first ends as 0, 0, 1, 1,
        // 2. Going down lets a value pass through several skipped pixels in a row.
        here = std::min(here, first[static_cast<std::size_t>(s) + 1]);
    }
}

// Every pixel of `from` kN times in `to`: four pixels at a time become kN vectors of four.
template <int kN>
void repeat_pixels(const std::uint32_t* __restrict from, int count, std::uint32_t* __restrict to) {
    // Declared outside the loops because the plain loop at the end carries on where the vector
    // loop stops, taking the last 0 to 3 pixels, or the whole row without SSE2.
    int i = 0;
#if defined(__SSE2__)
    const auto store = [](std::uint32_t* at, __m128i pixels) {
        // The unaligned store is needed because a run may start at any pixel of a row.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), pixels);
    };
    for (; i + 4 <= count; i += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        std::uint32_t* out = to + i * kN;
        if constexpr (kN == 2) {
            // Pixels a b c d become a a b b, then c c d d.
            store(out, _mm_unpacklo_epi32(four, four));
            store(out + 4, _mm_unpackhi_epi32(four, four));
        } else if constexpr (kN == 3) {
            // _MM_SHUFFLE names the highest lane first, so a b c d becomes a a a b, b b c c, c d d
            // d.
            store(out, _mm_shuffle_epi32(four, _MM_SHUFFLE(1, 0, 0, 0)));
            store(out + 4, _mm_shuffle_epi32(four, _MM_SHUFFLE(2, 2, 1, 1)));
            store(out + 8, _mm_shuffle_epi32(four, _MM_SHUFFLE(3, 3, 3, 2)));
        } else {
            static_assert(kN == 4);
            store(out, _mm_shuffle_epi32(four, _MM_SHUFFLE(0, 0, 0, 0)));
            store(out + 4, _mm_shuffle_epi32(four, _MM_SHUFFLE(1, 1, 1, 1)));
            store(out + 8, _mm_shuffle_epi32(four, _MM_SHUFFLE(2, 2, 2, 2)));
            store(out + 12, _mm_shuffle_epi32(four, _MM_SHUFFLE(3, 3, 3, 3)));
        }
    }
#endif
    for (; i < count; ++i) {
        const std::uint32_t pixel = from[i];
        for (int k = 0; k < kN; ++k)
            to[i * kN + k] = pixel;
    }
}

// For multiples above 4, where the count is known only at run time.
void repeat_pixels(const std::uint32_t* from, int count, int times, std::uint32_t* to) {
    for (int i = 0; i < count; ++i, to += times)
        std::fill(to, to + times, from[i]);
}

}  // namespace

void PictureScaler::prepare(PixelSize picture, PixelRect shown) {
    if (picture == picture_ && shown == shown_) return;
    picture_ = picture;
    shown_ = shown;
    if (picture.empty() || shown.empty()) {
        // An empty source_cols_ is the sign that nothing is shown; scale() and picture_point()
        // test it before they use any map.
        source_cols_.clear();
        source_rows_.clear();
        first_cols_.clear();
        first_rows_.clear();
        whole_multiple_x_ = 0;
        return;
    }
    build_map(picture.width, shown.width, source_cols_, first_cols_);
    build_map(picture.height, shown.height, source_rows_, first_rows_);
    // 1920 over 640 gives 3; 1000 over 640 leaves a remainder and gives 0, as does any shown width
    // smaller than the picture's. Only the width matters here, since rows are repeated by copying
    // in scale().
    whole_multiple_x_ = shown.width % picture.width == 0 ? shown.width / picture.width : 0;
}

// `from` and `to` point at column 0 of the picture row and of the shown row; `first` and `end` are
// shown columns, `end` not included.
void PictureScaler::expand_row(const std::uint32_t* from, int first, int end,
                               std::uint32_t* to) const {
    const int n = whole_multiple_x_;
    if (n == 0) {
        for (int x = first; x < end; ++x)
            to[x] = from[source_cols_[static_cast<std::size_t>(x)]];
        return;
    }
    // At a whole multiple the shown columns of a run of picture columns start and end on
    // multiples of n.
    const int picture_first = first / n;
    // Exact, because scale() takes both ends from first_cols_, whose entries are multiples of n
    // here.
    const int count = (end - first) / n;
    from += picture_first;
    to += first;
    switch (n) {
        case 1:
            std::memcpy(to, from, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
            break;
        case 2:
            repeat_pixels<2>(from, count, to);
            break;
        case 3:
            repeat_pixels<3>(from, count, to);
            break;
        case 4:
            repeat_pixels<4>(from, count, to);
            break;
        default:
            repeat_pixels(from, count, n, to);
            break;
    }
}

PixelRect PictureScaler::scale(const PixelTarget& from, PixelRect area,
                               const PixelTarget& to) const {
    if (source_cols_.empty()) return {};
    const int left = std::clamp(area.x, 0, picture_.width);
    const int top = std::clamp(area.y, 0, picture_.height);
    // The lower bound is `left`, so an area wholly outside the picture, or with a negative width,
    // collapses to nothing instead of a reversed range.
    const int right = std::clamp(area.x + area.width, left, picture_.width);
    const int bottom = std::clamp(area.y + area.height, top, picture_.height);
    // Turns picture edges into shown edges. With 4 columns shown as 6, picture columns 1 and 2
    // cover shown columns 1 to 3: first_cols_[1] is 1 and first_cols_[3] is 4.
    const int first_col = first_cols_[static_cast<std::size_t>(left)];
    const int end_col = first_cols_[static_cast<std::size_t>(right)];
    const int first_row = first_rows_[static_cast<std::size_t>(top)];
    const int end_row = first_rows_[static_cast<std::size_t>(bottom)];
    // When the picture is shrunk, a small area may consist only of pixels that are not shown.
    if (first_col >= end_col || first_row >= end_row) return {};

    const auto row_bytes = static_cast<std::size_t>(end_col - first_col) * sizeof(std::uint32_t);
    const std::uint32_t* previous = nullptr;
    // No source row is -1, so the first row is always expanded and the null `previous` is never
    // read.
    int previous_source = -1;
    for (int y = first_row; y < end_row; ++y) {
        // Points at the shown rectangle's left edge, so shown columns index it directly. Only the
        // picture area is clipped above; the shown rectangle itself must lie inside `to`.
        std::uint32_t* out = to.row(shown_.y + y) + shown_.x;
        const int source = source_rows_[static_cast<std::size_t>(y)];
        // A picture row shown in several window rows is expanded once and copied.
        if (source == previous_source) {
            // Only the columns written in this call are copied, since the rest of the previous row
            // may lie outside the changed area.
            std::memcpy(out + first_col, previous + first_col, row_bytes);
        } else {
            expand_row(from.row(source), first_col, end_col, out);
        }
        previous = out;
        previous_source = source;
    }
    return {shown_.x + first_col, shown_.y + first_row, end_col - first_col, end_row - first_row};
}

std::optional<std::pair<int, int>> PictureScaler::picture_point(int x, int y) const {
    if (source_cols_.empty() || !shown_.contains(x, y)) return std::nullopt;
    // Uses the same maps as scale(), so the answer is the very pixel drawn there, also at uneven
    // sizes. The contains() test keeps both indexes in range.
    return std::pair{source_cols_[static_cast<std::size_t>(x - shown_.x)],
                     source_rows_[static_cast<std::size_t>(y - shown_.y)]};
}

}  // namespace newcomer
