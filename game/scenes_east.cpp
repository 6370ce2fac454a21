// SPDX-License-Identifier: GPL-2.0-or-later
// The east wing: the doorway, the classrooms, the armory with the SWORD, and the jewel room.

#include "game/adventure.h"
#include "runtime/runtime.h"

namespace newcomer {

// Scene 400, the doorway to the east wing.
Step Adventure::doorway() {
    title(54, " DOOR WAY ");
    text(55, 54, 57);
    set_menu(56, {" GO EAST ", " GO WEST "});
    choose(56);
    return on_sel(57, {Step::south_classroom, Step::intersection}, Step::south_classroom);
}

// Scene 440, the classroom south of the armory.
Step Adventure::south_classroom() {
    title(58, " CLASSROOM ");
    text(59, 59, 62);
    set_menu(60, {" GO WEST ", " GO NORTH "});
    choose(60);
    return on_sel(61, {Step::doorway, Step::armory}, Step::armory);
}

// Scene 480, the armory: the SWORD (the white one) and the black one.
Step Adventure::armory() {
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
    return on_sel(67,
                  {Step::north_classroom, Step::south_classroom, Step::get_black_one_loses,
                   Step::get_white_one},
                  Step::get_white_one);
}

// Scene 520: " GET WHITE ONE ", the SWORD and 3 more strength.
Step Adventure::get_white_one() {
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
    return Step::armory;
}

// Scene 530: " GET BLACK ONE " loses; the game-over menu comes with the prompt still in
// the text box.
Step Adventure::get_black_one_loses() {
    text(71, 76, 80);
    wait_any_key();
    check(72);
    return Step::game_over_menu;
}

// Scene 540, the classroom north of the armory.
Step Adventure::north_classroom() {
    title(73, " CLASSROOM ");
    text(74, 88, 89);
    set_menu(75, {" GO EAST ", " GO SOUTH "});
    choose(75);
    return on_sel(76, {Step::locked_door, Step::armory}, Step::locked_door);
}

// Scene 580: the classroom's far end, with the door that opens only with the KEY. No title
// of its own: the classroom's stays.
Step Adventure::locked_door() {
    text(77, 91, 94);
    set_menu(78, {" GO NORTH ", " OPEN DOOR "});
    if (flag_is(Flag::key, 0)) g.M = 1;  // the door opens only with the KEY
    check(78);
    choose(79);
    return on_sel(80, {Step::north_classroom, Step::passage_to_jewel_room},
                  Step::passage_to_jewel_room);
}

// Scene 620: the passage behind the door, to the jewel room. No title of its own: the one
// of the scene it was reached from stays on screen.
Step Adventure::passage_to_jewel_room() {
    text(81, 96, 99);
    set_menu(82, {" GO NORTH ", " GO SOUTH "});
    choose(82);
    return on_sel(83, {Step::locked_door, Step::jewel_room}, Step::jewel_room);
}

// Scene 660, the jewel room.
Step Adventure::jewel_room() {
    title(84, " JEWEL ROOM ");
    set_run(85, 101, 105);
    if (flag_is(Flag::jewel, 1)) set_run(85, 113, 115);
    check(85);
    show_text();
    check(86);
    return Step::jewel_room_menu;
}

// Entry 670: the jewel room's menu.
Step Adventure::jewel_room_menu() {
    set_menu(87, {" GO NORTH ", " GET JEWEL "});
    if (flag_is(Flag::jewel, 1)) g.M = 1;  // the JEWEL is taken once
    check(87);
    choose(88);
    return on_sel(89, {Step::passage_to_jewel_room, Step::get_jewel}, Step::get_jewel);
}

// Scene 700: " GET JEWEL ".
Step Adventure::get_jewel() {
    set_flag(Flag::jewel, 1);
    check(90);
    text(90, 107, 111);
    check(91);
    return Step::jewel_room_menu;
}

}  // namespace newcomer
