// SPDX-License-Identifier: GPL-2.0-or-later
// The start area: the hallway, the intersection, the glass doors, and the game-over menu that
// every finished game ends in.

#include "game/adventure.h"
#include "runtime/runtime.h"

namespace newcomer {

// The first scene of every game. Its inventory and place title come before any colour is set
// since the screen was cleared, so they appear in light grey; show_text then lists the
// inventory again in red.
Step Adventure::scene_70() {
    show_inventory();
    check(14);
    title(15, " HALLWAY ");
    text(16, 1, 5);
    set_menu(17, {" GO NORTH ", " GO SOUTH ", " CRY ", " SEE NURSE "});
    if (!(g.AS < 12)) g.M = 3;  // the nurse only for a player below full strength
    check(17);
    choose(18);
    return on_sel(19, {Step::scene_120, Step::scene_160, Step::scene_200, Step::scene_250},
                  Step::scene_120);
}

Step Adventure::scene_120() {
    show_inventory();
    check(20);
    title(21, " INTERSECTION ");
    text(22, 18, 22);
    set_menu(23, {" GO NORTH ", " GO SOUTH ", " GO EAST ", " GO WEST "});
    choose(23);
    return on_sel(24, {Step::scene_710, Step::scene_70, Step::scene_400, Step::scene_260},
                  Step::scene_160);
}

Step Adventure::scene_160() {
    title(25, " GLASS DOORS ");
    text(26, 7, 10);
    set_menu(27, {" GO NORTH ", " CRY "});
    choose(27);
    return on_sel(28, {Step::scene_70, Step::scene_200}, Step::scene_200);
}

Step Adventure::scene_200() {
    title(29, " GLASS DOORS ");
    set_run(30, 12, 16);
    return Step::entry_204;
}

// The text run last stored, then the game-over menu.
Step Adventure::entry_204() {
    show_text();
    check(31);
    return Step::entry_205;
}

// The game-over menu. It keeps the title and, unless entered through 204, the text box as they
// were, "PRESS ANY KEY" included.
Step Adventure::entry_205() {
    set_menu(32, {" PLAY AGAIN ", " QUIT "});
    choose(32);
    return on_sel(33, {Step::start_play, Step::scene_240}, Step::scene_240);
}

// " QUIT " at the game-over menu: "N" starts a new game rather than going back to the menu.
Step Adventure::scene_240() {
    confirm_quit();
    check(34);
    check(35);
    return Step::start_play;
}

// " SEE NURSE ": full strength again, 12, whatever the player had before.
Step Adventure::scene_250() {
    g.AS = 12;
    check(36);
    return Step::scene_70;
}

}  // namespace newcomer
