// SPDX-License-Identifier: GPL-2.0-or-later
// Creating the screen: the page records in video memory, the pixel screen of mode 2, and the
// mode, page and width selections that replace the pages under the display hand-off.

#include <algorithm>

#include "console/text_screen/cell_run.h"
#include "console/text_screen/text_colours.h"
#include "console/text_screen/text_screen.h"

namespace newcomer {
namespace {

constexpr std::uint8_t kBlank = 32;
constexpr std::uint8_t kLightGreyOnBlack = 7;
constexpr std::size_t kTextPages = 8;

// The widest and tallest text screen the program builds. The PC's width setting takes one byte
// per value; the limit also keeps the eight pages within a megabyte and the window within the
// sizes SDL can draw, where an unchecked count would exhaust memory or wrap the page's fields.
constexpr std::int32_t kMaxCellsPerSide = 255;

// The two-colour pixel screen of mode 2: 640 x 200 pixels, shown as 80 x 25 cells of 8 x 8.
constexpr std::uint16_t kPixelWidth = 640;
constexpr std::uint16_t kPixelHeight = 200;
constexpr std::int32_t kPixelFont = 8;

// Bytes from the start of one page to the next in video memory. The PC's 40- and 80-column
// pages are rounded up to 2 KB and 4 KB.
std::size_t page_stride(std::int32_t cols, std::int32_t rows) {
    if (rows == 25 && cols == 40) return 2048;
    if (rows == 25 && cols == 80) return 4096;
    return static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols) * 2;
}

std::int32_t font_for(std::int32_t cols, std::int32_t rows) {
    const std::int32_t font = rows >= 50 ? 8 : rows >= 43 ? 14 : 16;
    return cols <= 40 ? font + 1 : font;
}

bool is_valid_mode(std::int32_t mode) {
    return mode >= 0 && mode <= 13 && (mode < 3 || mode > 6);
}

// Holds the display hand-off while the pages are replaced, if the renderer is running.
class HandoffHold {
  public:
    HandoffHold(DisplayHandoff& handoff, Lifecycle& life)
        : handoff_(handoff), held_(handoff.acquire(life)) {}
    ~HandoffHold() {
        if (held_) handoff_.release();
    }
    HandoffHold(const HandoffHold&) = delete;
    HandoffHold& operator=(const HandoffHold&) = delete;

  private:
    DisplayHandoff& handoff_;
    bool held_;
};

}  // namespace

std::optional<TextScreen::CellSize> TextScreen::current_size() const {
    if (!has_screen()) return std::nullopt;
    const img_struct& page = write_page();
    return CellSize{page.cell_cols(), page.cell_rows(), page.font_id};
}

TextScreen::CellSize TextScreen::next_text_size() {
    if (sub_screen_width_in_characters != -1) {
        const CellSize pending{sub_screen_width_in_characters, sub_screen_height_in_characters,
                               sub_screen_font};
        sub_screen_width_in_characters = -1;
        sub_screen_height_in_characters = -1;
        sub_screen_font = -1;
        return pending;
    }
    // A text screen keeps its size; the pixel screen and no screen at all give 80 x 25.
    if (has_screen() && write_page().text_page != 0) return *current_size();
    return CellSize{};
}

void TextScreen::create_text_screen() {
    const HandoffHold hold(handoff_, life_);
    const CellSize size = next_text_size();  // read from the old screen before it goes
    pages_.clear();

    const std::size_t stride = page_stride(size.cols, size.rows);
    const std::size_t pages_in_video = std::min(LowMemory::kVideoSize / stride, kTextPages);
    const auto cell_bytes =
        static_cast<std::size_t>(size.cols) * static_cast<std::size_t>(size.rows) * 2;
    for (std::size_t k = 0; k < kTextPages; ++k) {
        auto page = std::make_unique<img_struct>();
        page->text_page = 1;
        page->cols = static_cast<std::uint16_t>(size.cols);
        page->rows = static_cast<std::uint16_t>(size.rows);
        page->mode = 0;
        page->fg_color = 7;
        page->bg_color = 0;
        page->font_id = size.font;
        page->view_top = 1;
        page->view_bottom = static_cast<std::int16_t>(std::max(size.rows - 1, 1));
        page->cursor_col.store(1, std::memory_order_relaxed);
        page->cursor_row.store(1, std::memory_order_relaxed);
        page->cursor_visible.store(0, std::memory_order_relaxed);
        page->cursor_start.store(4, std::memory_order_relaxed);
        page->cursor_end.store(4, std::memory_order_relaxed);
        page->wrap_pending = 0;
        page->row_writes.assign(static_cast<std::size_t>(size.rows), 0);
        for (std::size_t i = 0; i < text_colours.size(); ++i) {
            page->palette[i].store(text_colours[i], std::memory_order_relaxed);
        }
        if (k < pages_in_video) {
            page->cells = cmem_.data(LowMemory::kVideo + k * stride);
        } else {
            page->own_cells = std::make_unique<std::atomic<std::uint8_t>[]>(cell_bytes);
            page->cells = page->own_cells.get();
        }
        pages_.push_back(std::move(page));
    }
    fill_cells(cmem_.data(LowMemory::kVideo), LowMemory::kVideoSize / 2, kBlank, kLightGreyOnBlack);

    write_page_ = 0;
    display_page_.store(0, std::memory_order_relaxed);
    screen_generation_.fetch_add(1, std::memory_order_relaxed);
}

void TextScreen::create_pixel_screen() {
    const HandoffHold hold(handoff_, life_);
    pages_.clear();

    auto page = std::make_unique<img_struct>();
    page->text_page = 0;
    page->cols = kPixelWidth;
    page->rows = kPixelHeight;
    page->mode = 2;
    page->fg_color = 1;
    page->bg_color = 0;
    page->font_id = kPixelFont;
    page->view_top = 1;
    page->view_bottom = static_cast<std::int16_t>(page->cell_rows() - 1);
    page->pixels.assign(static_cast<std::size_t>(kPixelWidth) * kPixelHeight, 0);
    page->palette[0].store(text_colours[0], std::memory_order_relaxed);
    page->palette[1].store(text_colours[15], std::memory_order_relaxed);
    pages_.push_back(std::move(page));

    write_page_ = 0;
    display_page_.store(0, std::memory_order_relaxed);
    screen_generation_.fetch_add(1, std::memory_order_relaxed);
}

void TextScreen::select_pages(std::size_t active, std::size_t visual) {
    write_page_ = active;
    display_page_.store(visual, std::memory_order_relaxed);
}

void TextScreen::sub_screen(std::int32_t mode, std::int32_t /*colour_switch*/,
                            std::int32_t active_page, std::int32_t visual_page,
                            std::int32_t /*refresh*/, unsigned passed) {
    if (life_.error_pending()) return;
    const bool mode_passed = (passed & 1) != 0;
    const bool active_passed = (passed & 4) != 0;
    const bool visual_passed = (passed & 8) != 0;
    if (mode_passed && !is_valid_mode(mode)) {
        life_.error(ErrorNumber::illegal_function_call);
        return;
    }

    // Only the text screen and the two-colour pixel screen are built; the other graphics modes
    // are accepted and change nothing (the game never selects them).
    const bool size_pending = sub_screen_width_in_characters != -1;
    const int current_mode = has_screen() ? write_page().mode : -1;
    const bool mode_change =
        mode_passed && (mode == 0 || mode == 2) && (mode != current_mode || size_pending);

    std::size_t page_count = pages_.size();
    std::size_t active = write_page_;
    std::size_t visual = display_page_.load(std::memory_order_relaxed);
    if (mode_change) {
        page_count = mode == 0 ? kTextPages : 1;
        active = 0;
        visual = 0;
    }
    if (active_passed || visual_passed) {
        const std::int64_t new_active = active_passed ? active_page : std::int64_t(active);
        const std::int64_t new_visual = visual_passed   ? visual_page
                                        : active_passed ? active_page
                                                        : std::int64_t(visual);
        // A page the screen does not have is refused like a negative one, so that the page table
        // is never read past its end.
        const auto count = static_cast<std::int64_t>(page_count);
        if (new_active < 0 || new_visual < 0 || new_active >= count || new_visual >= count) {
            life_.error(ErrorNumber::illegal_function_call);
            return;
        }
        active = static_cast<std::size_t>(new_active);
        visual = static_cast<std::size_t>(new_visual);
    }

    if (mode_change) {
        if (mode == 0) {
            create_text_screen();
        } else {
            create_pixel_screen();
        }
    }
    if (active_passed || visual_passed) select_pages(active, visual);
}

void TextScreen::sub_width(std::int32_t device, std::int32_t columns, std::int32_t rows,
                           unsigned passed) {
    if (life_.error_pending()) return;
    const bool columns_passed = (passed & 1) != 0;
    const bool rows_passed = (passed & 2) != 0;
    const auto out_of_range = [](std::int32_t value) {
        return value < 1 || value > kMaxCellsPerSide;
    };
    if (device != 0 || (!columns_passed && !rows_passed) ||
        (columns_passed && out_of_range(columns)) || (rows_passed && out_of_range(rows))) {
        life_.error(ErrorNumber::illegal_function_call);
        return;
    }

    const std::optional<CellSize> current = current_size();
    const CellSize base = current.value_or(CellSize{});
    const std::int32_t new_cols = columns_passed ? columns : base.cols;
    const std::int32_t new_rows = rows_passed ? rows : base.rows;
    const std::int32_t new_font = font_for(new_cols, new_rows);
    if (current && current->font == new_font && current->cols == new_cols &&
        current->rows == new_rows) {
        return;
    }
    sub_screen_width_in_characters = new_cols;
    sub_screen_height_in_characters = new_rows;
    sub_screen_font = new_font;
    sub_screen(0, 0, 0, 0, 0, 1);
}

}  // namespace newcomer
