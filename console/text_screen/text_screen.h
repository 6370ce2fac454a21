// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The PC-style text screen: pages of character cells in the low-memory image, and the
// operations the game draws with.
//
// Game thread only, except display_page() and screen_generation(), which the renderer reads on
// the event thread. Every operation that can fail raises its error through the lifecycle and
// changes nothing. Optional arguments come with a `passed` bit set per argument, in argument
// order.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/text_screen/display_handoff.h"
#include "console/text_screen/text_page.h"
#include "services/core/lifecycle.h"
#include "services/core/low_memory.h"

namespace newcomer {

class TextScreen {
  public:
    TextScreen(Lifecycle& life, LowMemory& cmem, DisplayHandoff& handoff);

    // What the bell character (7) does besides waiting 250 ms: play its tone.
    void set_bell(std::function<void()> bell) { bell_ = std::move(bell); }

    void sub_screen(std::int32_t mode, std::int32_t colour_switch, std::int32_t active_page,
                    std::int32_t visual_page, std::int32_t refresh, unsigned passed);
    void sub_width(std::int32_t device, std::int32_t columns, std::int32_t rows, unsigned passed);
    void sub_color(std::uint32_t foreground, std::uint32_t background, std::uint32_t border,
                   unsigned passed);
    void sub_cls(std::int32_t kind, std::uint32_t fill, unsigned passed);
    void sub_locate(std::int32_t row, std::int32_t column, std::int32_t cursor_visible,
                    std::int32_t start, std::int32_t stop, unsigned passed);
    void sub_print(std::string_view text, bool newline);
    void makefit(std::string_view text);
    void newline();

    std::string func_tab(std::int64_t column);
    std::string func_chr(std::int64_t code);
    static std::string func_string(std::int64_t count, std::int64_t code);

    // Pages. The write page is the one the operations change; the displayed page the one the
    // renderer shows. Both are page 0 in this program.
    img_struct& write_page() { return *pages_[write_page_]; }
    const img_struct& write_page() const { return *pages_[write_page_]; }
    img_struct* display_page() {
        return pages_.empty() ? nullptr
                              : pages_[display_page_.load(std::memory_order_relaxed)].get();
    }
    const img_struct* display_page() const {
        return pages_.empty() ? nullptr
                              : pages_[display_page_.load(std::memory_order_relaxed)].get();
    }
    void show_write_page() { display_page_.store(write_page_, std::memory_order_relaxed); }
    bool has_screen() const { return !pages_.empty(); }

    // Counts the re-creations of the screen. The pages are replaced only under the display
    // hand-off; a renderer that sees the count change draws every cell afresh.
    std::uint32_t screen_generation() const {
        return screen_generation_.load(std::memory_order_relaxed);
    }

    // Cell access for the game's tests and the closing prompt (1-based row and column); 0 and
    // the empty string outside the write page or on a pixel page.
    std::uint8_t char_at(int row, int column) const;
    std::uint8_t attr_at(int row, int column) const;
    std::string row_text(int row) const;  // the characters of a whole row

  private:
    // A text screen's size in cells and its font number.
    struct CellSize {
        std::int32_t cols = 80;
        std::int32_t rows = 25;
        std::int32_t font = 16;
    };
    // What a clear covers.
    enum class ClearKind { window_and_last_row, all_rows, graphics_only, window_only };

    std::optional<CellSize> current_size() const;
    CellSize next_text_size();
    void create_text_screen();
    void create_pixel_screen();
    void select_pages(std::size_t active, std::size_t visual);

    void clear(ClearKind kind, std::uint32_t fill_colour);
    void ring_bell();
    void print_byte(std::uint8_t character, bool more_follow, bool newline_after, bool& wrapped);
    void print_ordinary(std::uint8_t character, bool more_follow, bool newline_after,
                        bool& wrapped);
    void printchr(std::uint8_t character);
    void move_right();
    void move_left();
    void move_up();
    void move_down();

    const std::atomic<std::uint8_t>* cell(int row, int column) const;
    // Counts a write of rows `first` to `last` (1-based) of `page` (img_struct::row_writes).
    static void note_rows_written(img_struct& page, int first, int last);

    Lifecycle& life_;
    LowMemory& cmem_;
    DisplayHandoff& handoff_;
    std::function<void()> bell_;
    std::vector<std::unique_ptr<img_struct>> pages_;
    std::size_t write_page_ = 0;
    std::atomic<std::size_t> display_page_{0};  // read by the renderer
    std::atomic<std::uint32_t> screen_generation_{0};
    // Size for the next re-creation of the text screen, set by sub_width; -1 when none.
    std::int32_t sub_screen_width_in_characters = -1;
    std::int32_t sub_screen_height_in_characters = -1;
    std::int32_t sub_screen_font = -1;
};

}  // namespace newcomer
