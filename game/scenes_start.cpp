// SPDX-License-Identifier: GPL-2.0-or-later
// The start area: the hallway, the intersection, the glass doors, and the game-over menu that
// every finished game ends in.

#include "game/adventure.h"
#include "runtime/runtime.h"

namespace newcomer {

// Scene 70, the hallway: the first scene of every game. Its inventory and place title come
// before any colour is set since the screen was cleared, so they appear in light grey;
// show_text then lists the inventory again in red.
Step Adventure::hallway() {
    show_inventory();
    check(14);
    title(15, " HALLWAY ");
    text(16, 1, 5);
    set_menu(17, {" GO NORTH ", " GO SOUTH ", " CRY ", " SEE NURSE "});
    if (!(g.AS < 12)) g.M = 3;  // the nurse only for a player below full strength
    check(17);
    choose(18);
    return on_sel(19, {Step::intersection, Step::glass_doors, Step::cry_loses, Step::see_nurse},
                  Step::intersection);
}

// Scene 120, the intersection: the ways to the north wing, the hallway, the east wing and
// the library.
Step Adventure::intersection() {
    show_inventory();
    check(20);
    title(21, " INTERSECTION ");
    text(22, 18, 22);
    set_menu(23, {" GO NORTH ", " GO SOUTH ", " GO EAST ", " GO WEST "});
    choose(23);
    return on_sel(24, {Step::north_hallway, Step::hallway, Step::doorway, Step::library},
                  Step::glass_doors);
}

// Scene 160, the glass doors.
Step Adventure::glass_doors() {
    title(25, " GLASS DOORS ");
    text(26, 7, 10);
    set_menu(27, {" GO NORTH ", " CRY "});
    choose(27);
    return on_sel(28, {Step::hallway, Step::cry_loses}, Step::cry_loses);
}

// Scene 200: " CRY " at the hallway or the glass doors loses, under the glass doors' title.
Step Adventure::cry_loses() {
    title(29, " GLASS DOORS ");
    set_run(30, 12, 16);
    return Step::text_then_game_over;
}

// Entry 204: the text run last stored, then the game-over menu.
Step Adventure::text_then_game_over() {
    show_text();
    check(31);
    return Step::game_over_menu;
}

// Entry 205, the game-over menu that every finished game ends in. It keeps the title and,
// unless entered through 204, the text box as they were, "PRESS ANY KEY" included.
Step Adventure::game_over_menu() {
    set_menu(32, {" PLAY AGAIN ", " QUIT "});
    choose(32);
    return on_sel(33, {Step::start_play, Step::quit_after_game}, Step::quit_after_game);
}

// Scene 240: " QUIT " at the game-over menu. "N" starts a new game rather than going back
// to the menu.
Step Adventure::quit_after_game() {
    confirm_quit();
    check(34);
    check(35);
    return Step::start_play;
}

// Scene 250: " SEE NURSE ", full strength again, 12, whatever the player had before.
Step Adventure::see_nurse() {
    g.AS = 12;
    check(36);
    return Step::hallway;
}

}  // namespace newcomer
