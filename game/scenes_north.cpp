// SPDX-License-Identifier: GPL-2.0-or-later
// The north wing: the corridors to the two opponents, the treasure with the KEY, and the way
// out. No scene here sets a title of its own after the hallway's.

#include "game/adventure.h"
#include "runtime/runtime.h"

namespace newcomer {

Step Adventure::scene_710() {
    title(92, " HALLWAY ");
    text(93, 117, 118);
    set_menu(94, {" GO NORTH ", " GO SOUTH "});
    choose(94);
    return on_sel(95, {Step::scene_750, Step::scene_120}, Step::scene_750);
}

Step Adventure::scene_750() {
    text(96, 120, 121);
    set_menu(97, {" GO WEST ", " GO SOUTH "});
    choose(97);
    return on_sel(98, {Step::scene_790, Step::scene_710}, Step::scene_790);
}

Step Adventure::scene_790() {
    text(99, 123, 127);
    set_menu(100, {" GO EAST ", " GO WEST "});
    choose(100);
    return on_sel(101, {Step::scene_750, Step::scene_830}, Step::scene_830);
}

Step Adventure::scene_830() {
    text(102, 129, 132);
    set_menu(103, {" GO NORTH ", " GO EAST "});
    choose(103);
    return on_sel(104, {Step::scene_870, Step::scene_790}, Step::scene_870);
}

// The first opponent.
Step Adventure::scene_870() {
    set_run(105, 134, 138);
    if (flag_is(Flag::first_opponent_beaten, 1)) set_run(105, 152, 156);
    check(105);
    show_text();
    check(106);
    return Step::entry_880;
}

Step Adventure::entry_880() {
    set_menu(107, {" GO NORTH ", " GO SOUTH ", " TALK ", " FIGHT "});
    if (flag_is(Flag::first_opponent_beaten, 1)) g.M = 2;  // nothing left to talk to or fight
    check(107);
    choose(108);
    return on_sel(109, {Step::scene_950, Step::scene_830, Step::scene_930, Step::scene_905},
                  Step::scene_905);
}

// " TALK " changes nothing.
Step Adventure::scene_930() {
    text(115, 146, 150);
    check(115);
    return Step::entry_880;
}

// The way north past the first opponent: barred, menu shown again, while it stands.
Step Adventure::scene_950() {
    if (flag_is(Flag::first_opponent_beaten, 0)) {
        check(116);
        return Step::entry_880;
    }
    check(116);
    text(117, 158, 160);
    set_menu(118, {" GO SOUTH ", " GO EAST "});
    choose(118);
    return on_sel(119, {Step::scene_870, Step::scene_990}, Step::scene_990);
}

Step Adventure::scene_990() {
    text(120, 162, 164);
    set_menu(121, {" GO EAST ", " GO WEST "});
    choose(121);
    return on_sel(122, {Step::scene_1030, Step::scene_950}, Step::scene_1030);
}

Step Adventure::scene_1030() {
    text(123, 166, 170);
    set_menu(124, {" GO NORTH ", " GO WEST "});
    choose(124);
    return on_sel(125, {Step::scene_1070, Step::scene_990}, Step::scene_1070);
}

// The second opponent. While the JEWEL is held it stands up again at full strength each time
// the scene is entered from its start.
Step Adventure::scene_1070() {
    if (flag_is(Flag::jewel, 1)) {
        set_flag(Flag::second_opponent_beaten, 0);
        check(126);
        g.HS = 20;
    }
    check(126);
    return Step::entry_1075;
}

Step Adventure::entry_1075() {
    set_run(127, 172, 176);
    if (flag_is(Flag::second_opponent_beaten, 1)) set_run(127, 188, 192);
    check(127);
    show_text();
    check(128);
    set_menu(129, {" GO NORTH ", " GO SOUTH ", " FIGHT "});
    if (flag_is(Flag::second_opponent_beaten, 1)) g.M = 2;  // nothing left to fight
    check(129);
    choose(130);
    return on_sel(131, {Step::scene_1160, Step::scene_1030, Step::scene_1140}, Step::scene_1140);
}

// The way north past the second opponent: back to its scene, guard and text included, while it
// stands.
Step Adventure::scene_1160() {
    if (flag_is(Flag::second_opponent_beaten, 0)) {
        check(136);
        return Step::scene_1070;
    }
    check(136);
    return Step::entry_1170;
}

Step Adventure::entry_1170() {
    text(137, 194, 196);
    set_menu(138, {" GO SOUTH ", " GO EAST ", " GO WEST "});
    choose(138);
    return on_sel(139, {Step::scene_1070, Step::scene_1210, Step::scene_1280}, Step::scene_1210);
}

// The treasure.
Step Adventure::scene_1210() {
    text(140, 197, 201);
    wait_any_key();
    check(141);
    text(142, 202, 205);
    return Step::entry_1220;
}

Step Adventure::entry_1220() {
    set_menu(143, {" GO WEST ", " GET ALL ", " GET ONE "});
    choose(143);
    return on_sel(144, {Step::entry_1170, Step::scene_1270, Step::scene_1250}, Step::scene_1250);
}

// " GET ONE ": the KEY the first time; greed the second.
Step Adventure::scene_1250() {
    if (flag_is(Flag::key, 1)) {
        check(145);
        return Step::scene_1270;
    }
    check(145);
    set_flag(Flag::key, 1);
    check(146);
    text(146, 207, 212);
    check(146);
    return Step::entry_1220;
}

Step Adventure::scene_1270() {
    text(147, 213, 218);
    wait_any_key();
    check(148);
    text(149, 219, 221);
    wait_any_key();
    check(150);
    return Step::entry_205;
}

Step Adventure::scene_1280() {
    text(151, 223, 225);
    set_menu(152, {" GO NORTH ", " GO EAST "});
    choose(152);
    return on_sel(153, {Step::scene_1320, Step::scene_1160}, Step::scene_1320);
}

// The way out: a loss without the JEWEL, the win with it. The theme tune sounds only if the
// story reader has loaded it earlier in the run; otherwise the play request is empty.
Step Adventure::scene_1320() {
    if (flag_is(Flag::jewel, 0)) {
        text(154, 227, 231);
        wait_any_key();
        check(154);
        return Step::entry_205;
    }
    check(154);
    text(155, 233, 237);
    wait_any_key();
    check(155);
    text(156, 239, 241);
    wait_any_key();
    check(156);
    text(157, 242, 245);
    if (const std::string* theme = g.ARRAY_STRING_A.at(life_, 9)) rt_.sound.sub_play(*theme);
    check(158);
    wait_any_key();
    check(159);
    return Step::entry_205;
}

}  // namespace newcomer
