// SPDX-License-Identifier: GPL-2.0-or-later
// The frames and panes of the screen: titled double-line frames, the inventory, the place title,
// the text box, and the "PRESS ANY KEY" prompt.

#include "console/text_screen/box_characters.h"
#include "console/text_screen/number_text.h"
#include "game/adventure.h"
#include "runtime/runtime.h"

namespace newcomer {

using namespace double_line;

// "PRESS ANY KEY" in the text box, then one key.
void Adventure::wait_any_key() {
    locate(22, 13);
    check(160);
    print_line("PRESS ANY KEY");
    check(160);
    g.STRING_A = rt_.keys.func_input(1);
    check(161);
}

// Entry k of the pane on row k + 4 when its flag is 1; nothing is erased.
void Adventure::show_inventory() {
    constexpr double kFirst = index_of(Flag::glass_cutter), kLast = index_of(Flag::strength_entry);
    for_next(g.SINGLE_II, kFirst, kLast, 1, 162, 163, [&] {
        locate(static_cast<double>(g.SINGLE_II) + 4, 3);
        check(162);
        if (flag_at_is(g.SINGLE_II, 1)) {
            if (const std::string* entry = g.PP.at(life_, g.SINGLE_II)) print_line(*entry);
        }
        check(162);
    });
}

// The place title, centred in columns 20 to 37 of row 12.
void Adventure::show_place() {
    locate(12, 20);
    check(164);
    print_line(std::string(18, ' '));
    check(164);
    locate(12, (16 - static_cast<double>(g.MM.size())) / 2 + 19);
    check(165);
    print_line(g.MM);
    check(165);
}

// Lines S to F in the text box from row 17, and the strength entry.
void Adventure::show_text() {
    color(0, 0);
    check(166);
    for_next(g.SINGLE_X, 1, 6, 1, 167, 167, [&] {
        locate(static_cast<double>(g.SINGLE_X) + 16, 2);
        check(167);
        print_line(std::string(36, ' '));
        check(167);
    });
    color(4, 0);
    check(168);
    locate_row(17);
    check(168);
    for_next(g.SINGLE_X, g.S, g.F, 1, 169, 169, [&] {
        locate_column(3);
        check(169);
        if (const std::string* line = g.TX.at(life_, g.SINGLE_X)) print_line(*line);
        check(169);
    });
    // The trailing space blanks the last digit of a longer previous entry (12 down to 6).
    g.PP.set(life_, index_of(Flag::strength_entry), "STRENGTH:" + func_str(g.AS) + " ");
    check(170);
    show_inventory();
    check(170);
}

void Adventure::draw_frame(unsigned line, const Frame& frame) {
    g.W = frame.width;
    check(line);
    g.H = frame.height;
    check(line);
    g.R = frame.row;
    check(line);
    g.C = frame.column;
    check(line);
    g.T = frame.title;
    check(line);
    draw_box();
    check(line);
}

// A frame W wide from row R, column C down to row R + H, titled T, with a bar under the title.
void Adventure::draw_box() {
    auto& screen = rt_.screen;
    g.B = TextScreen::func_string(whole(static_cast<double>(g.W) - 2), kHorizontal);
    check(171);
    locate(g.R, g.C);
    check(172);
    if (put(screen.func_chr(kTopLeft)) && put(g.B) && put(screen.func_chr(kTopRight))) end_line();
    check(172);
    for_next(g.I, 1, static_cast<double>(g.H) - 1, 1, 173, 173, [&] {
        locate(static_cast<double>(g.R) + g.I, g.C);
        check(173);
        // The tab is taken where the bar left the cursor and spaces over the frame's inside.
        if (put(screen.func_chr(kVertical)) &&
            put(screen.func_tab(whole(static_cast<double>(g.C) + g.W - 1))) &&
            put(screen.func_chr(kVertical))) {
            end_line();
        }
        check(173);
    });
    locate(static_cast<double>(g.R) + g.H, g.C);
    check(174);
    if (put(screen.func_chr(kBottomLeft)) && put(g.B) && put(screen.func_chr(kBottomRight))) {
        end_line();
    }
    check(174);
    locate(static_cast<double>(g.R) + 1,
           (static_cast<double>(g.C) - 1) +
               (static_cast<double>(g.W) - static_cast<double>(g.T.size())) / 2);
    check(175);
    print_line(g.T);
    check(175);
    g.B = TextScreen::func_string(whole(static_cast<double>(g.W) - 2), kHorizontal);
    check(176);
    locate(static_cast<double>(g.R) + 2, static_cast<double>(g.C) + 1);
    check(176);
    print_line(g.B);
    check(176);
}

}  // namespace newcomer
