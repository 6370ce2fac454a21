// SPDX-License-Identifier: GPL-2.0-or-later
// Printing on the text screen: the control bytes, wrapping, the pending wrap at the end of a
// line, scrolling of the window, and the strings the game builds to print.

#include <chrono>

#include "console/text_screen/cell_run.h"
#include "console/text_screen/text_screen.h"

namespace newcomer {
namespace {

constexpr std::uint8_t kBlank = 32;
constexpr auto kBellPause = std::chrono::milliseconds(250);

namespace byte {
constexpr std::uint8_t bell = 7, tab = 9, line_feed = 10, home = 11, form_feed = 12,
                       carriage_return = 13, right = 28, left = 29, up = 30, down = 31;
}  // namespace byte

std::int16_t load(const std::atomic<std::int16_t>& field) {
    return field.load(std::memory_order_relaxed);
}
void store(std::atomic<std::int16_t>& field, int value) {
    field.store(static_cast<std::int16_t>(value), std::memory_order_relaxed);
}

}  // namespace

void TextScreen::sub_print(std::string_view text, bool newline_after) {
    if (life_.error_pending() || !has_screen()) return;
    img_struct& page = write_page();
    if (page.text_page == 0) return;  // nothing is drawn on the pixel screen

    if (page.wrap_pending != 0) {
        if (!text.empty()) {
            page.wrap_pending = 0;
            newline();
        } else if (newline_after) {
            page.wrap_pending = 0;
        }
    }
    bool wrapped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        wrapped = false;
        print_byte(static_cast<std::uint8_t>(text[i]), i + 1 < text.size(), newline_after, wrapped);
    }
    if (newline_after && !wrapped) newline();
}

void TextScreen::print_byte(std::uint8_t character, bool more_follow, bool newline_after,
                            bool& wrapped) {
    img_struct& page = write_page();
    switch (character) {
        case byte::bell:
            ring_bell();
            return;
        case byte::tab:
            // Spaces up to the next tab stop (columns 9, 17, 25, ...). The tab also ends in the
            // last column, so that on a width that is no multiple of 8 a tab at the end of a
            // line cannot go on filling that column for ever.
            for (;;) {
                const int column = load(page.cursor_col);
                print_ordinary(kBlank, more_follow, newline_after, wrapped);
                if (column % 8 == 0 || column >= page.cols) return;
            }
        case byte::line_feed:
        case byte::carriage_return:
            newline();
            return;
        case byte::home:
            store(page.cursor_row, page.view_top);
            store(page.cursor_col, 1);
            return;
        case byte::form_feed:
            clear(ClearKind::window_and_last_row, page.bg_color);
            return;
        case byte::right:
            move_right();
            return;
        case byte::left:
            move_left();
            return;
        case byte::up:
            move_up();
            return;
        case byte::down:
            move_down();
            return;
        default:
            print_ordinary(character, more_follow, newline_after, wrapped);
            return;
    }
}

void TextScreen::print_ordinary(std::uint8_t character, bool more_follow, bool newline_after,
                                bool& wrapped) {
    img_struct& page = write_page();
    printchr(character);
    const int column = load(page.cursor_col) + 1;
    if (column <= page.cols) {
        store(page.cursor_col, column);
    } else if (newline_after || more_follow) {
        newline();
        wrapped = true;
    } else {
        // The cursor waits in the last column; the next non-empty print starts a new line.
        page.wrap_pending = 1;
    }
}

void TextScreen::printchr(std::uint8_t character) {
    img_struct& page = write_page();
    const auto row = static_cast<std::size_t>(load(page.cursor_row) - 1);
    const auto at = (row * page.cols + static_cast<std::size_t>(load(page.cursor_col) - 1)) * 2;
    page.cells[at].store(character, std::memory_order_relaxed);
    page.cells[at + 1].store(page.attribute(), std::memory_order_relaxed);
    ++page.row_writes[row];
}

void TextScreen::newline() {
    if (!has_screen()) return;
    img_struct& page = write_page();
    if (page.text_page == 0) return;

    int row = load(page.cursor_row) + 1;
    store(page.cursor_col, 1);
    if (row > page.view_bottom) {
        // Rows outside the scrolling window stay where they are.
        const std::size_t row_bytes = static_cast<std::size_t>(page.cols) * 2;
        const int top = page.view_top;
        const int bottom = page.view_bottom;
        std::atomic<std::uint8_t>* window =
            page.cells + static_cast<std::size_t>(top - 1) * row_bytes;
        move_cell_bytes(window, window + row_bytes,
                        static_cast<std::size_t>(bottom - top) * row_bytes);
        fill_cells(page.cells + static_cast<std::size_t>(bottom - 1) * row_bytes, page.cols, kBlank,
                   page.attribute());
        note_rows_written(page, top, bottom);
        row = bottom;
    }
    store(page.cursor_row, row);
}

void TextScreen::makefit(std::string_view text) {
    if (!has_screen()) return;
    const img_struct& page = write_page();
    const std::int64_t column = load(page.cursor_col);
    if (page.wrap_pending == 0 && column != 1 &&
        column + static_cast<std::int64_t>(text.size()) - 1 > page.cell_cols()) {
        newline();
    }
}

void TextScreen::move_right() {
    img_struct& page = write_page();
    const int row = load(page.cursor_row);
    const int column = load(page.cursor_col);
    if (row >= page.view_bottom && column >= page.cols) return;
    if (column < page.cols) {
        store(page.cursor_col, column + 1);
    } else {
        store(page.cursor_col, 1);
        store(page.cursor_row, row + 1);
    }
}

void TextScreen::move_left() {
    img_struct& page = write_page();
    const int row = load(page.cursor_row);
    const int column = load(page.cursor_col);
    // At or above the window's top row, or below the window, column 1 is as far as it goes.
    if (column == 1 && (row <= page.view_top || row > page.view_bottom)) return;
    if (column > 1) {
        store(page.cursor_col, column - 1);
    } else {
        store(page.cursor_col, page.cols);
        store(page.cursor_row, row - 1);
    }
}

void TextScreen::move_up() {
    img_struct& page = write_page();
    const int row = load(page.cursor_row);
    if (page.view_top < row && row <= page.view_bottom) store(page.cursor_row, row - 1);
}

void TextScreen::move_down() {
    img_struct& page = write_page();
    const int row = load(page.cursor_row);
    if (page.view_top <= row && row < page.view_bottom) store(page.cursor_row, row + 1);
}

void TextScreen::ring_bell() {
    if (bell_) bell_();
    // The pause ends early only when the program is being stopped.
    const auto deadline = std::chrono::steady_clock::now() + kBellPause;
    while (!life_.stopping()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) break;
        life_.idle(std::chrono::ceil<std::chrono::milliseconds>(deadline - now));
    }
}

std::string TextScreen::func_tab(std::int64_t column) {
    if (column < -32768 || column > 32767) {
        life_.error(ErrorNumber::out_of_memory);
        return {};
    }
    if (!has_screen()) return {};
    const img_struct& page = write_page();
    const std::int64_t cols = page.cell_cols();
    const std::int64_t cursor = load(page.cursor_col);
    if (column > cols) column %= cols;
    if (column <= 0) column = 1;
    if (column < cursor) {
        // A carriage return, then on along the new line to the column.
        std::string text(static_cast<std::size_t>(column), ' ');
        text[0] = static_cast<char>(byte::carriage_return);
        return text;
    }
    return std::string(static_cast<std::size_t>(column - cursor), ' ');
}

std::string TextScreen::func_chr(std::int64_t code) {
    if (code < 0 || code > 255) {
        life_.error(ErrorNumber::illegal_function_call);
        return {};
    }
    return std::string(1, static_cast<char>(code));
}

std::string TextScreen::func_string(std::int64_t count, std::int64_t code) {
    if (count < 0) return {};
    return std::string(static_cast<std::size_t>(count), static_cast<char>(code & 255));
}

}  // namespace newcomer
