// SPDX-License-Identifier: GPL-2.0-or-later
// The library and its case, where the SHIELD is cut out.

#include "game/adventure.h"
#include "runtime/runtime.h"

namespace newcomer {

// Scene 260, the library, entered from the intersection.
Step Adventure::library() {
    title(37, " LIBRARY ");
    set_menu(38, {" GO EAST ", " GO WEST "});
    set_run(38, 24, 28);
    return Step::library_menu;
}

// Entry 275: the text run, then the menu as it is stored, dispatched by the library's table.
// The case after a cut (390) comes here with the cut's menu (350) still stored, so its
// " GO EAST " leads to the intersection and its " OPEN CASE " back to the case: a quirk of the
// game, kept.
Step Adventure::library_menu() {
    show_text();
    check(39);
    choose(40);
    return on_sel(41, {Step::intersection, Step::library_case}, Step::library_case);
}

// Scene 300, the library's glass case, with the SHIELD in it until it is cut out.
Step Adventure::library_case() {
    title(42, " LIBRARY ");
    set_run(43, 30, 34);
    if (flag_is(Flag::shield, 1)) set_run(43, 48, 52);
    check(43);
    show_text();
    check(44);
    set_menu(45, {" GO EAST ", " OPEN CASE ", " CUT CASE "});
    choose(45);
    return on_sel(46, {Step::library, Step::open_case_loses, Step::cut_case},
                  Step::open_case_loses);
}

// Scene 340: " OPEN CASE " loses.
Step Adventure::open_case_loses() {
    set_run(47, 36, 40);
    return Step::text_then_game_over;
}

// Scene 350: " CUT CASE ", the SHIELD, and 2 more strength at every cut, not only the first.
Step Adventure::cut_case() {
    set_flag(Flag::shield, 1);
    check(48);
    g.AS = num(static_cast<double>(g.AS) + 2);
    check(48);
    show_inventory();
    check(48);
    text(49, 42, 46);
    set_menu(50, {" GO EAST ", " OPEN CASE "});
    choose(50);
    return on_sel(51, {Step::library_after_cut, Step::open_case_loses}, Step::library_after_cut);
}

// Scene 390: the case again after a cut, with the cut's menu (see entry 275).
Step Adventure::library_after_cut() {
    title(52, " LIBRARY ");
    set_run(53, 48, 52);
    return Step::library_menu;
}

}  // namespace newcomer
