// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/terminal/terminal_screen.h"

#include <curses.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "console/text_screen/box_characters.h"
#include "console/window/message_box_layout.h"
#include "frontends/terminal/tune_sign.h"

namespace newcomer {
namespace {

// Paints the displayed text page, and what lies over and around it, through curses. Each frame,
// display() runs draw() inside the display hand-off, and draw() copies what is to be seen into a
// Shown and compares it with the last one drawn. An equal frame stops there unless redraw_ is set.
// Otherwise the page's cells go down first, then the area outside the page, then the report box
// over the cells, and the cursor is placed last. put() writes each page, sign and box cell,
// turning a PC attribute into curses attributes and a colour pair.
constexpr std::string_view kSizeMessage = "newcomer needs a terminal of at least 80 x 25";

// The report box's colours, as a PC dialog's: black on light grey, the focused button white on
// blue, a black shadow.
constexpr std::uint8_t kBoxAttribute = 0x70;
constexpr std::uint8_t kFocusAttribute = 0x1F;
constexpr std::uint8_t kShadowAttribute = 0x07;
constexpr std::uint8_t kBlankAttribute = 0x07;

}  // namespace

// The screen, hand-off, box, slot and sound are kept as references, so they must outlive this
// object. narrator_ stays null until follow() is called, and until then the cursor follows no
// menu.
TerminalScreen::TerminalScreen(const TextScreen& screen, DisplayHandoff& handoff,
                               MessageBoxView& box, const MessageBoxSlot& slot,
                               const SoundSystem& sound, TerminalCharset charset,
                               TerminalColours colours)
    : screen_(screen),
      handoff_(handoff),
      box_(box),
      slot_(slot),
      sound_(sound),
      charset_(charset),
      colours_(colours) {}

bool TerminalScreen::display() {
    // Nothing is read while the game replaces the pages. A frame compares the whole page with
    // the last one shown, so whatever the pages are afterwards is drawn as it is: nothing to
    // forget.
    return handoff_.frame([this] { return draw(); }, [] {});
}

void TerminalScreen::draw_size_message(int lines, int columns) {
    erase();
    // Cut to the terminal's width: at 30 columns the first 30 characters remain. The cut view has
    // no terminator at its end, hence the explicit length in the call below.
    const std::string_view message =
        kSizeMessage.substr(0, static_cast<std::size_t>(std::max(columns, 0)));
    mvaddnstr(0, 0, message.data(), static_cast<int>(message.size()));
    move(std::min(1, lines - 1), 0);
}

bool TerminalScreen::draw() {
    int lines = 0;
    int columns = 0;
    getmaxyx(stdscr, lines, columns);
    const bool small = lines < kTerminalLines || columns < kTerminalColumns;
    if (small) {
        // The message is drawn once and then left alone until resized() sets redraw_, since its
        // cut depends on the width.
        if (too_small_ && !redraw_) return false;
        too_small_ = true;
        redraw_ = false;
        draw_size_message(lines, columns);
        refresh();
        return true;
    }
    // The message has overwritten the page while shown_ still describes the page from before it.
    // Without a forced redraw an unchanged page would compare equal and the message would stay.
    if (too_small_) {
        too_small_ = false;
        redraw_ = true;
    }

    Shown now;
    const img_struct* page = screen_.display_page();
    // With no text page to show, now keeps 0 columns and 0 rows, and draw_cells() then writes
    // blanks everywhere.
    if (page != nullptr && page->text_page != 0 && page->cells != nullptr) {
        now.columns = page->cols;
        now.rows = page->rows;
        // Two bytes a cell, the character and then its attribute: a 40 x 25 page takes 2000.
        const std::size_t bytes = static_cast<std::size_t>(now.columns) * now.rows * 2;
        now.cells.resize(bytes);
        for (std::size_t i = 0; i < bytes; ++i)
            now.cells[i] = page->cells[i].load(std::memory_order_relaxed);
    }
    // The box's text and focus are not compared, just this version number. tune_seconds changes
    // once a second, so the sign's count brings at most one redraw a second.
    now.box_version = box_.version();
    now.tune_seconds = tune_seconds();
    const bool box_open = box_.is_open();
    if (box_open) {
        // The box says where the cursor goes once it is drawn.
        now.cursor_line = -1;
        now.cursor_column = -1;
    } else {
        now.cursor_line = kTerminalLines - 1;
        now.cursor_column = kTerminalColumns - 1;
        menu_cursor(now, now.cursor_line, now.cursor_column);
    }
    if (!redraw_ && now == shown_) return false;
    draw_cells(now);
    draw_outside(now, lines, columns);
    int cursor_line = now.cursor_line;
    int cursor_column = now.cursor_column;
    if (box_open) draw_box(cursor_line, cursor_column);
    // Makes curses clear the terminal and send every cell at the next refresh, instead of relying
    // on what it believes is already there.
    if (redraw_) clearok(stdscr, TRUE);
    redraw_ = false;
    // Must follow the drawing, as each put() moves curses' cursor. A position still at -1, when
    // the box named none, becomes 0.
    move(std::max(cursor_line, 0), std::max(cursor_column, 0));
    wnoutrefresh(stdscr);
    doupdate();
    shown_ = std::move(now);
    return true;
}

void TerminalScreen::put(int line, int column, char32_t c, std::uint8_t attribute) {
    const CellLook look = cell_look(attribute, colours_);
    attr_t attributes = A_NORMAL;
    if (look.bold) attributes |= A_BOLD;
    if (look.blink) attributes |= A_BLINK;
    if (look.reverse) attributes |= A_REVERSE;
    const std::array<wchar_t, 2> text{static_cast<wchar_t>(c), L'\0'};
    cchar_t cell{};
    setcchar(&cell, text.data(), attributes, look.pair, nullptr);
    // The terminal's last cell cannot be written without moving past it: curses says so, and
    // writes it all the same.
    mvadd_wch(line, column, &cell);
}

void TerminalScreen::draw_cells(const Shown& now) {
    // 40 columns or fewer give a scale of 2, so page column 39 fills terminal columns 78 and 79.
    // An 80-column page, or none, gives 1.
    const int scale = now.columns > 0 && now.columns <= kTerminalColumns / 2 ? 2 : 1;
    for (int row = 0; row < kTerminalLines; ++row) {
        for (int col = 0; col * scale < kTerminalColumns; ++col) {
            std::uint8_t character = 0;
            std::uint8_t attribute = kBlankAttribute;
            if (row < now.rows && col < now.columns) {
                // In a 40-column page, row 1, column 2 is at (40 + 2) * 2 = 84, with its attribute
                // at 85.
                const std::size_t at = (static_cast<std::size_t>(row) * now.columns + col) * 2;
                character = now.cells[at];
                attribute = now.cells[at + 1];
            }
            const CellText text = cell_text(character, charset_);
            put(row, col * scale, text.left, attribute);
            if (scale == 2) put(row, col * scale + 1, text.right, attribute);
        }
    }
}

// Counts from the first frame that finds the game held, in whole seconds: 1.9 s gives 1. The start
// is dropped when the hold ends, so a later hold counts from 0 again.
int TerminalScreen::tune_seconds() {
    if (!sound_.holding_in_silence()) {
        tune_since_.reset();
        return -1;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!tune_since_) tune_since_ = now;
    return static_cast<int>(std::chrono::floor<std::chrono::seconds>(now - *tune_since_).count());
}

void TerminalScreen::draw_outside(const Shown& now, int lines, int columns) {
    // The outside is blanked at each drawing, so nothing of an earlier sign remains when the new
    // one is shorter or gone.
    if (lines > kTerminalLines) {
        move(kTerminalLines, 0);
        clrtobot();
    }
    if (columns > kTerminalColumns) {
        for (int line = 0; line < kTerminalLines; ++line) {
            move(line, kTerminalColumns);
            clrtoeol();
        }
    }
    if (now.tune_seconds < 0) return;
    const TuneSign sign = lay_out_tune_sign(lines, columns, now.tune_seconds, charset_);
    for (std::size_t i = 0; i < sign.lines.size(); ++i) {
        int column = sign.column;
        for (const char32_t c : sign.lines[i])
            put(sign.line + static_cast<int>(i), column++, c, kBlankAttribute);
    }
}

void TerminalScreen::menu_cursor(const Shown& now, int& cursor_line, int& cursor_column) {
    if (narrator_ == nullptr) return;
    // The count is read before the state. If the state changes in between, the count differs again
    // at the next frame and the state is copied once more, so no change is missed.
    const std::uint64_t changes = narrator_->wait_state_changes();
    if (changes != wait_changes_) {
        wait_changes_ = changes;
        wait_ = narrator_->wait_state();
    }
    // The caller's cursor position stands unless a menu is waiting, its highlighted option exists,
    // and it was laid out for the page width now drawn.
    if (wait_.kind != WaitKind::menu || wait_.highlighted < 1 ||
        wait_.highlighted > static_cast<int>(wait_.options.size()) || wait_.columns != now.columns)
        return;
    const MenuOption& option = wait_.options[static_cast<std::size_t>(wait_.highlighted - 1)];
    const int scale = now.columns > 0 && now.columns <= kTerminalColumns / 2 ? 2 : 1;
    cursor_line = std::clamp(option.row - 1, 0, kTerminalLines - 1);
    cursor_column = std::clamp((option.column - 1) * scale, 0, kTerminalColumns - 1);
}

void TerminalScreen::draw_box(int& cursor_line, int& cursor_column) {
    const std::optional<BoxRequest> request = slot_.current();
    // The slot can be empty even though the box was reported open; the cursor then stays at -1 for
    // draw() to correct.
    if (!request) return;
    const MessageBoxLayout box = lay_out_message_box(*request, kTerminalColumns, kTerminalLines);
    const int right = box.right();
    const int bottom = box.bottom();

    // The box takes one terminal column a character, even over a 40-column page, so the left half
    // of the cell text is enough.
    const auto glyph = [&](std::uint8_t code) { return cell_text(code, charset_).left; };
    const auto text = [&](int line, int column, std::string_view s, std::uint8_t attribute) {
        for (const char c : s)
            put(line, column++, glyph(static_cast<std::uint8_t>(c)), attribute);
    };
    using namespace double_line;
    for (int line = box.top; line <= bottom; ++line) {
        for (int column = box.left; column <= right; ++column) {
            std::uint8_t code = ' ';
            const bool edge_line = line == box.top || line == bottom;
            const bool edge_column = column == box.left || column == right;
            // Corners are tested first, because they also satisfy both edge tests below.
            if (edge_line && edge_column) {
                code = line == box.top ? (column == box.left ? kTopLeft : kTopRight)
                                       : (column == box.left ? kBottomLeft : kBottomRight);
            } else if (edge_line) {
                code = kHorizontal;
            } else if (edge_column) {
                code = kVertical;
            }
            put(line, column, glyph(code), kBoxAttribute);
        }
        // The shadow on the right, from the box's second line.
        if (line > box.top) {
            for (int column = right + 1;
                 column <= std::min(right + MessageBoxLayout::kShadowWidth, kTerminalColumns - 1);
                 ++column)
                put(line, column, U' ', kShadowAttribute);
        }
    }
    // The lower shadow starts kShadowWidth columns in from the box's left edge, and is left out
    // when the box ends on the last line.
    if (bottom + 1 < kTerminalLines) {
        for (int column = box.left + MessageBoxLayout::kShadowWidth;
             column <= std::min(right + MessageBoxLayout::kShadowWidth, kTerminalColumns - 1);
             ++column)
            put(bottom + 1, column, U' ', kShadowAttribute);
    }

    // Written after the frame because the caption replaces part of the top edge.
    text(box.top, box.caption_column, box.caption, kBoxAttribute);
    for (std::size_t i = 0; i < box.lines.size(); ++i)
        text(box.top + 2 + static_cast<int>(i), box.text_column, box.lines[i], kBoxAttribute);

    const int focus = box_.focused_button();
    for (std::size_t i = 0; i < box.labels.size(); ++i) {
        const bool focused = static_cast<int>(i) == focus;
        text(box.buttons_row, box.label_columns[i], box.labels[i],
             focused ? kFocusAttribute : kBoxAttribute);
        if (focused) {
            cursor_line = box.buttons_row;
            cursor_column = box.label_columns[i] + 2;  // on the button's first letter
        }
    }
}

}  // namespace newcomer
