// SPDX-License-Identifier: GPL-2.0-or-later
// The library and its case, where the SHIELD is cut out.

#include "game/adventure.h"
#include "runtime/runtime.h"

namespace newcomer {

Step Adventure::scene_260() {
    title(37, " LIBRARY ");
    set_menu(38, {" GO EAST ", " GO WEST "});
    set_run(38, 24, 28);
    return Step::entry_275;
}

// The text run, then the menu as it is stored, dispatched by the library's table. Scene 390
// comes here with scene 350's menu still stored, so its " GO EAST " leads to the intersection
// and its " OPEN CASE " back to the case: a quirk of the game, kept.
Step Adventure::entry_275() {
    show_text();
    check(39);
    choose(40);
    return on_sel(41, {Step::scene_120, Step::scene_300}, Step::scene_300);
}

Step Adventure::scene_300() {
    title(42, " LIBRARY ");
    set_run(43, 30, 34);
    if (flag_is(Flag::shield, 1)) set_run(43, 48, 52);
    check(43);
    show_text();
    check(44);
    set_menu(45, {" GO EAST ", " OPEN CASE ", " CUT CASE "});
    choose(45);
    return on_sel(46, {Step::scene_260, Step::scene_340, Step::scene_350}, Step::scene_340);
}

Step Adventure::scene_340() {
    set_run(47, 36, 40);
    return Step::entry_204;
}

// " CUT CASE ": the SHIELD, and 2 more strength at every cut, not only the first.
Step Adventure::scene_350() {
    set_flag(Flag::shield, 1);
    check(48);
    g.AS = num(static_cast<double>(g.AS) + 2);
    check(48);
    show_inventory();
    check(48);
    text(49, 42, 46);
    set_menu(50, {" GO EAST ", " OPEN CASE "});
    choose(50);
    return on_sel(51, {Step::scene_390, Step::scene_340}, Step::scene_390);
}

Step Adventure::scene_390() {
    title(52, " LIBRARY ");
    set_run(53, 48, 52);
    return Step::entry_275;
}

}  // namespace newcomer
