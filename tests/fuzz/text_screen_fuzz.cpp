// SPDX-License-Identifier: GPL-2.0-or-later
// Drives the text screen with arbitrary sequences of its operations and checks that the cursor
// and the scrolling window always stay on the page (the sanitizers catch any write beside it).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/text_screen/number_text.h"
#include "console/text_screen/text_screen.h"

namespace {

// Turns the fuzzer's bytes into a run of screen operations: each turn of the loop takes one byte
// to pick an operation and more for its arguments, then clears the error and checks the page. One
// screen lasts the whole input, so an operation meets whatever state the earlier ones left. Input
// only points at the fuzzer's bytes and moves forward through them; past the end byte() gives 0,
// so an operation cut off midway still runs, with zeros for the rest.
class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    // Sign-extended, so that arguments below zero are tried too: byte 200 gives -56.
    std::int32_t small() { return static_cast<std::int8_t>(byte()); }
    std::int32_t word() { return static_cast<std::int16_t>(byte() | byte() << 8); }
    std::string text() {
        // At most 99 characters, fewer if the input ends first; a length byte of 205 asks for 5.
        const std::size_t length = byte() % 100;
        std::string s;
        for (std::size_t i = 0; i < length && !empty(); ++i)
            s += static_cast<char>(byte());
        return s;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Rows and columns count from 1. The write page is looked up on each call, as an operation may
// have changed it; abort() makes the fuzzer report the input.
void check_page(const newcomer::TextScreen& screen) {
    const newcomer::img_struct& page = screen.write_page();
    const int row = page.cursor_row.load();
    const int col = page.cursor_col.load();
    if (row < 1 || row > page.cell_rows() || col < 1 || col > page.cell_cols() ||
        page.view_top < 1 || page.view_top > page.view_bottom ||
        page.view_bottom > page.cell_rows()) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace newcomer;
    Lifecycle life;
    // A program being stopped cuts the bell's pause short, so bells cost no time here.
    life.request_stop();
    LowMemory cmem;
    DisplayHandoff handoff;
    TextScreen screen(life, cmem, handoff);
    screen.sub_screen(0, 0, 0, 0, 0, 1);

    Input in(data, size);
    // Ends for any input, since each turn takes at least the byte that picks the operation.
    while (!in.empty()) {
        switch (in.byte() % 9) {
            case 0: {
                const std::int32_t mode = in.small(), active = in.small(), visual = in.small();
                screen.sub_screen(mode, 0, active, visual, 0, in.byte());
                break;
            }
            case 1: {
                const std::int32_t device = in.byte() % 4 == 0 ? 1 : 0;
                const std::int32_t columns = in.word(), rows = in.word();
                screen.sub_width(device, columns, rows, in.byte());
                break;
            }
            case 2: {
                const std::uint32_t fg = in.byte(), bg = in.byte();
                screen.sub_color(fg, bg, 0, in.byte());
                break;
            }
            case 3: {
                const std::int32_t kind = in.small();
                const std::uint32_t fill = static_cast<std::uint32_t>(in.word());
                screen.sub_cls(kind, fill, in.byte());
                break;
            }
            case 4: {
                const std::int32_t row = in.small(), column = in.small(), visible = in.small(),
                                   start = in.small(), stop = in.small();
                screen.sub_locate(row, column, visible, start, stop, in.byte());
                break;
            }
            case 5: {
                const bool newline = (in.byte() & 1) != 0;
                screen.sub_print(in.text(), newline);
                break;
            }
            case 6: {
                const std::string item = in.text();
                // Kept in a variable because a second in.text() would read on, and makefit must
                // see the text that is printed.
                screen.makefit(item);
                screen.sub_print(item, false);
                break;
            }
            case 7: {
                // The factor of 0, 1 or 2 takes the argument beyond 16 bits, up to 65534 and down
                // to -65536.
                const std::string tab = screen.func_tab(in.word() * (in.byte() % 3));
                screen.makefit(tab);
                screen.sub_print(tab, false);
                break;
            }
            case 8: {
                float value;
                // Any bit pattern can arise, NaN and infinities included. Without the 16-bit cast
                // a negative lower word would sign-extend and overwrite the upper half with ones.
                const std::uint32_t bits = static_cast<std::uint32_t>(in.word()) << 16 |
                                           static_cast<std::uint16_t>(in.word());
                std::memcpy(&value, &bits, sizeof value);
                screen.sub_print(func_str(value), true);
                break;
            }
        }
        life.clear_error();  // the player answers Yes and the game goes on
        check_page(screen);
    }
    return 0;
}
