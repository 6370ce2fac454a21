// SPDX-License-Identifier: GPL-2.0-or-later
// The screen set-up, the title screen with its credits, the main menu, and the theme tune.

#include "game/adventure.h"
#include "runtime/runtime.h"

namespace newcomer {

namespace {
// The theme tune, a music macro string played in the win sequence.
constexpr std::string_view kTheme =
    "o1l16edl8c.l16dl8ccegfa>cl4cl16<bal8g.l16fl8ed.l16cl8dl2ep8l16edl8c.l16dl8ccegfa>cl4cl16<bal8"
    "g>c<el8d.l16cl8dl2cp8l16gfl8eg>cl4c<l8gaf>cl4cl16<bal8g.l16fl8ed.l16cl8dl2ep8l16edl8c.l16dl8c"
    "cegfa>cl4cl16<bal8g>c<el8d.l16cl8dl2cp8";
static_assert(kTheme.size() == 225);
}  // namespace

// A cleared 40-column screen. The width change re-creates the screen and
// so resets the colour to light grey on black: the red set just before does not last.
void Adventure::init_screen() {
    constexpr unsigned kMode = 1, kModeColourSwitch = 1 | 2;
    rt_.screen.sub_screen(2, 0, 0, 0, 0, kMode);
    check(177);
    rt_.screen.sub_screen(0, 0, 0, 0, 0, kModeColourSwitch);
    check(177);
    rt_.screen.sub_screen(0, 0, 0, 0, 0, kMode);
    check(177);
    color(4, 0);
    check(178);
    constexpr unsigned kColumns = 1;
    rt_.screen.sub_width(0, 40, 0, kColumns);
    check(178);
}

// Step 54000, the title screen: three frames, the credits in the left one and the main menu's
// instruction. The frames and credits take the colour the screen has on entry: light grey
// at program start, red after the story reader.
Step Adventure::title_screen() {
    rt_.screen.sub_cls(0, 0, 0);
    check(220);
    draw_frame(221, {18, 12, 1, 1, "CREDITS"});
    draw_frame(221, {18, 10, 1, 20, "MAIN MENU"});
    draw_frame(221, {38, 9, 14, 1, "INSTRUCTION BOX"});
    set_menu(222, {" READ STORY ", " PLAY GAME ", " QUIT "});
    g.TOP = 4;
    check(222);
    // The credits stand in the inventory pane's entries while the title screen is shown, in the
    // rows of the GLASS CUTTER, the SWORD, the SHIELD and the strength entry, whose flags list
    // them (start_play gives every flag its value for a game).
    g.PP.set(life_, index_of(Flag::glass_cutter), "NEWCOMER");
    check(223);
    g.PP.set(life_, index_of(Flag::sword), "BY");
    check(223);
    g.PP.set(life_, index_of(Flag::shield), "DR. TALVORNE");
    check(223);
    g.PP.set(life_, index_of(Flag::strength_entry), "1994");
    check(223);
    for (const Flag entry : {Flag::sword, Flag::shield, Flag::glass_cutter, Flag::strength_entry}) {
        set_flag(entry, 1);
        check(223);
    }
    show_inventory();
    check(223);
    color(4, 0);
    check(224);
    locate(19, 3);
    check(224);
    print_line("USE THE ARROW KEYS TO SELECT OPTION");
    check(224);
    return Step::main_menu;
}

// Step 55000, the main menu: the story, a game, or the quit prompt.
Step Adventure::main_menu() {
    choose_option();
    check(225);
    if (g.SEL == 1) {
        check(226);
        return Step::read_story;
    }
    check(226);
    if (g.SEL == 2) {
        check(227);
        return Step::start_play;
    }
    check(227);
    if (g.SEL == 3) {
        confirm_quit();
        check(228);
    }
    check(228);
    return Step::main_menu;
}

// The theme tune into element 9 of ARRAY_STRING_A, where the win plays it from.
void Adventure::load_theme() {
    g.ARRAY_STRING_A.set(life_, 9, std::string(kTheme));
    check(229);
}

}  // namespace newcomer
