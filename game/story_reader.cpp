// SPDX-License-Identifier: GPL-2.0-or-later
// The story reader behind " READ STORY ": pages of 16 lines, each starting 15 lines after the
// one before, so the last line of a page opens the next.

#include "game/adventure.h"
#include "runtime/runtime.h"

namespace newcomer {

namespace {
constexpr char kEscape = 27;
}  // namespace

// Step 53000, the story reader: the theme loaded, the story read into the text table and
// shown a page at a time, then the title screen again.
Step Adventure::read_story() {
    load_theme();
    check(209);
    load_story();
    check(209);
    rt_.screen.sub_cls(0, 0, 0);
    check(209);
    g.W = 38;
    check(210);
    g.H = 20;
    check(210);
    g.R = 1;
    check(210);
    g.C = 1;
    check(210);
    g.T = "STORY LINE";
    check(210);
    draw_box();
    check(210);
    g.FLAG = 0;
    check(210);
    for_next(g.I, 1, g.CNT, 15, 211, 217, [&] {
        color(0, 0);
        check(212);
        for_next(g.SINGLE_X, 1, 16, 1, 212, 212, [&] {
            locate(static_cast<double>(g.SINGLE_X) + 3, 2);
            check(212);
            print_line(std::string(36, ' '));
            check(212);
        });
        g.S = g.I;
        check(213);
        g.F = num(static_cast<double>(g.I) + 15);
        check(213);
        color(4, 0);
        check(213);
        locate_row(4);
        check(213);
        for_next(g.SINGLE_X, g.S, g.F, 1, 214, 214, [&] {
            locate_column(3);
            check(214);
            if (const std::string* line = g.TX.at(life_, g.SINGLE_X)) print_line(*line);
            check(214);
        });
        wait_any_key();
        check(215);
        // Escape makes this page the last.
        if (g.STRING_A == std::string(1, kEscape)) {
            g.I = g.CNT;
            check(216);
            g.FLAG = 1;
        }
        check(216);
    });
    if (g.FLAG == 1) {
        check(218);
        return Step::title_screen;
    }
    check(218);
    wait_any_key();
    check(219);
    return Step::title_screen;
}

}  // namespace newcomer
