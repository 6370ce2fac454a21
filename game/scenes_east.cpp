// SPDX-License-Identifier: GPL-2.0-or-later
// The east wing: the doorway, the classrooms, the armory with the SWORD, and the jewel room.

#include "game/adventure.h"
#include "runtime/runtime.h"

namespace newcomer {

Step Adventure::scene_400() {
    title(54, " DOOR WAY ");
    text(55, 54, 57);
    set_menu(56, {" GO EAST ", " GO WEST "});
    choose(56);
    return on_sel(57, {Step::scene_440, Step::scene_120}, Step::scene_440);
}

Step Adventure::scene_440() {
    title(58, " CLASSROOM ");
    text(59, 59, 62);
    set_menu(60, {" GO WEST ", " GO NORTH "});
    choose(60);
    return on_sel(61, {Step::scene_400, Step::scene_480}, Step::scene_480);
}

Step Adventure::scene_480() {
    title(62, " ARMORY ");
    set_run(63, 64, 68);
    if (flag_is(Flag::sword, 1)) set_run(63, 82, 86);
    check(63);
    show_text();
    check(64);
    set_menu(65, {" GO NORTH ", " GO SOUTH ", " GET BLACK ONE ", " GET WHITE ONE "});
    if (flag_is(Flag::sword, 1)) g.M = 3;  // the SWORD is taken once
    check(65);
    choose(66);
    return on_sel(67, {Step::scene_540, Step::scene_440, Step::scene_530, Step::scene_520},
                  Step::scene_520);
}

// " GET WHITE ONE ": the SWORD and 3 more strength.
Step Adventure::scene_520() {
    set_run(68, 70, 74);
    set_flag(Flag::sword, 1);
    check(68);
    g.AS = num(static_cast<double>(g.AS) + 3);
    check(68);
    show_text();
    check(69);
    wait_any_key();
    check(69);
    check(70);
    return Step::scene_480;
}

// " GET BLACK ONE " loses; the game-over menu comes with the prompt still in the text box.
Step Adventure::scene_530() {
    text(71, 76, 80);
    wait_any_key();
    check(72);
    return Step::entry_205;
}

Step Adventure::scene_540() {
    title(73, " CLASSROOM ");
    text(74, 88, 89);
    set_menu(75, {" GO EAST ", " GO SOUTH "});
    choose(75);
    return on_sel(76, {Step::scene_580, Step::scene_480}, Step::scene_580);
}

// No title of its own: the classroom's stays.
Step Adventure::scene_580() {
    text(77, 91, 94);
    set_menu(78, {" GO NORTH ", " OPEN DOOR "});
    if (flag_is(Flag::key, 0)) g.M = 1;  // the door opens only with the KEY
    check(78);
    choose(79);
    return on_sel(80, {Step::scene_540, Step::scene_620}, Step::scene_620);
}

// No title of its own: the one of the scene it was reached from stays on screen.
Step Adventure::scene_620() {
    text(81, 96, 99);
    set_menu(82, {" GO NORTH ", " GO SOUTH "});
    choose(82);
    return on_sel(83, {Step::scene_580, Step::scene_660}, Step::scene_660);
}

Step Adventure::scene_660() {
    title(84, " JEWEL ROOM ");
    set_run(85, 101, 105);
    if (flag_is(Flag::jewel, 1)) set_run(85, 113, 115);
    check(85);
    show_text();
    check(86);
    return Step::entry_670;
}

Step Adventure::entry_670() {
    set_menu(87, {" GO NORTH ", " GET JEWEL "});
    if (flag_is(Flag::jewel, 1)) g.M = 1;  // the JEWEL is taken once
    check(87);
    choose(88);
    return on_sel(89, {Step::scene_620, Step::scene_700}, Step::scene_700);
}

// " GET JEWEL ".
Step Adventure::scene_700() {
    set_flag(Flag::jewel, 1);
    check(90);
    text(90, 107, 111);
    check(91);
    return Step::entry_670;
}

}  // namespace newcomer
