// SPDX-License-Identifier: GPL-2.0-or-later
// Colours, clearing, the cursor, and reading the cells back.

#include "console/text_screen/text_screen.h"

#include "console/text_screen/cell_run.h"

namespace newcomer {
namespace {

// Sets colours, clears rows and places the cursor on the page being written, and reads that page's
// cells back. The sub_ calls return at once while an error is pending or there is no screen, and
// they check their arguments before storing, so a rejected call leaves the page as it was.
// Clearing funnels into clear, which printing a form feed also uses, and which counts the rows it
// fills for observers. The readers share one bounds-checked lookup.
constexpr std::uint8_t kBlank = 32;

}  // namespace

TextScreen::TextScreen(Lifecycle& life, LowMemory& cmem, DisplayHandoff& handoff)
    : life_(life), cmem_(cmem), handoff_(handoff) {}

// Bit 0 of passed stands for the foreground and bit 1 for the background. An argument whose bit is
// clear is neither checked nor stored, so that colour stays.
void TextScreen::sub_color(std::uint32_t foreground, std::uint32_t background,
                           std::uint32_t /*border*/, unsigned passed) {
    if (life_.error_pending() || !has_screen()) return;
    const bool foreground_passed = (passed & 1) != 0;
    const bool background_passed = (passed & 2) != 0;
    if ((foreground_passed && foreground > 31) || (background_passed && background > 15)) {
        life_.error(ErrorNumber::illegal_function_call);
        return;
    }
    img_struct& page = write_page();
    if (foreground_passed) page.fg_color = foreground;
    // Backgrounds 8-15 are accepted but lose their high bit: 12 is stored as 4. A larger value
    // would run into the blink bit when the attribute is packed.
    if (background_passed) page.bg_color = background & 7;
}

void TextScreen::sub_cls(std::int32_t kind, std::uint32_t fill, unsigned passed) {
    if (life_.error_pending() || !has_screen()) return;
    std::uint32_t fill_colour = write_page().bg_color;
    if ((passed & 2) != 0) {
        if (fill > 65535) {
            life_.error(ErrorNumber::illegal_function_call);
            return;
        }
        // Values up to 65535 pass, but the low three bits pick the colour: 9 fills with 1. The
        // page's own background stays unchanged.
        fill_colour = fill & 7;
    }
    ClearKind clear_kind = ClearKind::window_and_last_row;
    if ((passed & 1) != 0) {
        switch (kind) {
            case 0:
                clear_kind = ClearKind::all_rows;
                break;
            case 1:
                clear_kind = ClearKind::graphics_only;
                break;
            case 2:
                clear_kind = ClearKind::window_only;
                break;
            default:
                life_.error(ErrorNumber::illegal_function_call);
                return;
        }
    }
    clear(clear_kind, fill_colour);
}

// The caller must have made sure that a screen exists. The cursor goes to the top of the window
// for each kind, even when no cells are cleared.
void TextScreen::clear(ClearKind kind, std::uint32_t fill_colour) {
    img_struct& page = write_page();
    page.cursor_row.store(page.view_top, std::memory_order_relaxed);
    page.cursor_col.store(1, std::memory_order_relaxed);
    // A wrap left pending in the last column belongs to the old cursor position; keeping it
    // would start the next print on the second row instead of the top.
    page.wrap_pending = 0;
    if (page.text_page == 0) return;  // the pixel screen stays black

    // Packed as in img_struct::attribute(), with the fill in place of the page's background.
    // Foreground 30 on fill 1 gives 14 + 128 + 16 = 158.
    const auto attribute = static_cast<std::uint8_t>(
        (page.fg_color & 15) | ((page.fg_color & 16) * 8) | (fill_colour << 4));
    const auto row_cells = static_cast<std::size_t>(page.cols);
    // Rows count from 1 and both ends are included. The offset is in bytes, two per cell, while
    // fill_cells takes a number of cells.
    const auto fill_rows = [&](int first, int last) {
        fill_cells(page.cells + static_cast<std::size_t>(first - 1) * row_cells * 2,
                   static_cast<std::size_t>(last - first + 1) * row_cells, kBlank, attribute);
        note_rows_written(page, first, last);
    };
    switch (kind) {
        case ClearKind::all_rows:
            fill_rows(1, page.rows);
            break;
        case ClearKind::window_only:
            fill_rows(page.view_top, page.view_bottom);
            break;
        case ClearKind::window_and_last_row:
            fill_rows(page.view_top, page.view_bottom);
            // When the window reaches the last row, that row has just been filled and is not
            // counted twice.
            if (page.rows > page.view_bottom) fill_rows(page.rows, page.rows);
            break;
        case ClearKind::graphics_only:
            break;
    }
}

// Bits 0 to 2 of passed stand for row, column and visibility; bit 3 covers start and stop
// together. With a window of rows 3-10 on a 25-row page, row 25 is accepted and row 12 is an
// error.
void TextScreen::sub_locate(std::int32_t row, std::int32_t column, std::int32_t cursor_visible,
                            std::int32_t start, std::int32_t stop, unsigned passed) {
    if (life_.error_pending() || !has_screen()) return;
    img_struct& page = write_page();
    const bool row_passed = (passed & 1) != 0;
    const bool column_passed = (passed & 2) != 0;
    const bool visibility_passed = (passed & 4) != 0;
    const bool scan_lines_passed = (passed & 8) != 0;
    const auto outside = [](std::int32_t value, std::int32_t low, std::int32_t high) {
        return value < low || value > high;
    };
    // The cursor may stand in the scrolling window or on the screen's last row.
    if ((row_passed &&
         (row < page.view_top || (row > page.view_bottom && row != page.cell_rows()))) ||
        (column_passed && outside(column, 1, page.cell_cols())) ||
        (visibility_passed && outside(cursor_visible, 0, 1)) ||
        (scan_lines_passed && (outside(start, 0, 31) || outside(stop, 0, 31)))) {
        life_.error(ErrorNumber::illegal_function_call);
        return;
    }

    if (row_passed) {
        page.cursor_row.store(static_cast<std::int16_t>(row), std::memory_order_relaxed);
        // An explicit position cancels the waiting wrap; otherwise the next print would first move
        // to a new line.
        page.wrap_pending = 0;
    }
    if (column_passed) {
        page.cursor_col.store(static_cast<std::int16_t>(column), std::memory_order_relaxed);
        page.wrap_pending = 0;
    }
    // Visibility and shape go to all pages, while the position above belongs to the written page
    // alone.
    for (const auto& each : pages_) {
        if (visibility_passed) {
            each->cursor_visible.store(static_cast<std::uint8_t>(cursor_visible),
                                       std::memory_order_relaxed);
        }
        if (scan_lines_passed) {
            each->cursor_start.store(static_cast<std::uint8_t>(start), std::memory_order_relaxed);
            each->cursor_end.store(static_cast<std::uint8_t>(stop), std::memory_order_relaxed);
        }
    }
}

void TextScreen::note_rows_written(img_struct& page, int first, int last) {
    for (int row = first; row <= last; ++row)
        ++page.row_writes[static_cast<std::size_t>(row - 1)];
}

// Points at the character byte, with the attribute right after it. Row 2, column 3 of an 80-column
// page is byte (80 + 2) * 2 = 164.
const std::atomic<std::uint8_t>* TextScreen::cell(int row, int column) const {
    if (!has_screen()) return nullptr;
    const img_struct& page = write_page();
    if (page.text_page == 0 || row < 1 || row > page.rows || column < 1 || column > page.cols) {
        return nullptr;
    }
    return page.cells + (static_cast<std::size_t>(row - 1) * page.cols + (column - 1)) * 2;
}

// A result of 0 can mean a position outside the page as well as a stored character 0.
std::uint8_t TextScreen::char_at(int row, int column) const {
    const auto* at = cell(row, column);
    return at == nullptr ? 0 : at[0].load(std::memory_order_relaxed);
}

std::uint8_t TextScreen::attr_at(int row, int column) const {
    const auto* at = cell(row, column);
    return at == nullptr ? 0 : at[1].load(std::memory_order_relaxed);
}

std::string TextScreen::row_text(int row) const {
    std::string text;
    const auto* at = cell(row, 1);
    if (at == nullptr) return text;
    const int cols = write_page().cols;
    text.reserve(static_cast<std::size_t>(cols));
    // Cells of a row lie side by side, so one lookup serves the whole row. Trailing blanks stay in
    // the text.
    for (int c = 0; c < cols; ++c) {
        text += static_cast<char>(at[2 * c].load(std::memory_order_relaxed));
    }
    return text;
}

}  // namespace newcomer
