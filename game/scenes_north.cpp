// SPDX-License-Identifier: GPL-2.0-or-later
// The north wing: the corridors to the two opponents, the treasure with the KEY, and the way
// out. No scene here sets a title of its own after the hallway's.

#include "game/adventure.h"
#include "runtime/runtime.h"

namespace newcomer {

// Scene 710, the hallway of the north wing.
Step Adventure::north_hallway() {
    title(92, " HALLWAY ");
    text(93, 117, 118);
    set_menu(94, {" GO NORTH ", " GO SOUTH "});
    choose(94);
    return on_sel(95, {Step::hallway_turning_west, Step::intersection}, Step::hallway_turning_west);
}

// Scene 750: the north wing's hallway turns west.
Step Adventure::hallway_turning_west() {
    text(96, 120, 121);
    set_menu(97, {" GO WEST ", " GO SOUTH "});
    choose(97);
    return on_sel(98, {Step::hallway_west, Step::north_hallway}, Step::hallway_west);
}

// Scene 790: the hallway runs on west.
Step Adventure::hallway_west() {
    text(99, 123, 127);
    set_menu(100, {" GO EAST ", " GO WEST "});
    choose(100);
    return on_sel(101, {Step::hallway_turning_west, Step::hallway_to_first_opponent},
                  Step::hallway_to_first_opponent);
}

// Scene 830: the hallway turns north, to the first opponent.
Step Adventure::hallway_to_first_opponent() {
    text(102, 129, 132);
    set_menu(103, {" GO NORTH ", " GO EAST "});
    choose(103);
    return on_sel(104, {Step::first_opponent, Step::hallway_west}, Step::first_opponent);
}

// Scene 870: the first opponent bars the way north until it is beaten.
Step Adventure::first_opponent() {
    set_run(105, 134, 138);
    if (flag_is(Flag::first_opponent_beaten, 1)) set_run(105, 152, 156);
    check(105);
    show_text();
    check(106);
    return Step::first_opponent_menu;
}

// Entry 880: the first opponent's menu.
Step Adventure::first_opponent_menu() {
    set_menu(107, {" GO NORTH ", " GO SOUTH ", " TALK ", " FIGHT "});
    if (flag_is(Flag::first_opponent_beaten, 1)) g.M = 2;  // nothing left to talk to or fight
    check(107);
    choose(108);
    return on_sel(109,
                  {Step::past_first_opponent, Step::hallway_to_first_opponent,
                   Step::talk_to_first_opponent, Step::fight_first_opponent},
                  Step::fight_first_opponent);
}

// Scene 930: " TALK " changes nothing.
Step Adventure::talk_to_first_opponent() {
    text(115, 146, 150);
    check(115);
    return Step::first_opponent_menu;
}

// Scene 950: the way north past the first opponent, barred (the menu shown again) while it
// stands.
Step Adventure::past_first_opponent() {
    if (flag_is(Flag::first_opponent_beaten, 0)) {
        check(116);
        return Step::first_opponent_menu;
    }
    check(116);
    text(117, 158, 160);
    set_menu(118, {" GO SOUTH ", " GO EAST "});
    choose(118);
    return on_sel(119, {Step::first_opponent, Step::hallway_east}, Step::hallway_east);
}

// Scene 990: past the first opponent the hallway runs east.
Step Adventure::hallway_east() {
    text(120, 162, 164);
    set_menu(121, {" GO EAST ", " GO WEST "});
    choose(121);
    return on_sel(122, {Step::hallway_to_second_opponent, Step::past_first_opponent},
                  Step::hallway_to_second_opponent);
}

// Scene 1030: the hallway's end, open north to the second opponent.
Step Adventure::hallway_to_second_opponent() {
    text(123, 166, 170);
    set_menu(124, {" GO NORTH ", " GO WEST "});
    choose(124);
    return on_sel(125, {Step::second_opponent, Step::hallway_east}, Step::second_opponent);
}

// Scene 1070: the second opponent. While the JEWEL is held it stands up again at full
// strength each time the scene is entered from its start.
Step Adventure::second_opponent() {
    if (flag_is(Flag::jewel, 1)) {
        set_flag(Flag::second_opponent_beaten, 0);
        check(126);
        g.HS = 20;
    }
    check(126);
    return Step::facing_second_opponent;
}

// Entry 1075: the second opponent's text and menu, past the revival.
Step Adventure::facing_second_opponent() {
    set_run(127, 172, 176);
    if (flag_is(Flag::second_opponent_beaten, 1)) set_run(127, 188, 192);
    check(127);
    show_text();
    check(128);
    set_menu(129, {" GO NORTH ", " GO SOUTH ", " FIGHT "});
    if (flag_is(Flag::second_opponent_beaten, 1)) g.M = 2;  // nothing left to fight
    check(129);
    choose(130);
    return on_sel(
        131,
        {Step::past_second_opponent, Step::hallway_to_second_opponent, Step::fight_second_opponent},
        Step::fight_second_opponent);
}

// Scene 1160: the way north past the second opponent: back to its scene, guard and text
// included, while it stands.
Step Adventure::past_second_opponent() {
    if (flag_is(Flag::second_opponent_beaten, 0)) {
        check(136);
        return Step::second_opponent;
    }
    check(136);
    return Step::beyond_second_opponent;
}

// Entry 1170: beyond the second opponent, the way to the treasure and the way out.
Step Adventure::beyond_second_opponent() {
    text(137, 194, 196);
    set_menu(138, {" GO SOUTH ", " GO EAST ", " GO WEST "});
    choose(138);
    return on_sel(139, {Step::second_opponent, Step::treasure, Step::hall_to_way_out},
                  Step::treasure);
}

// Scene 1210, the treasure.
Step Adventure::treasure() {
    text(140, 197, 201);
    wait_any_key();
    check(141);
    text(142, 202, 205);
    return Step::treasure_menu;
}

// Entry 1220: the treasure's menu.
Step Adventure::treasure_menu() {
    set_menu(143, {" GO WEST ", " GET ALL ", " GET ONE "});
    choose(143);
    return on_sel(144, {Step::beyond_second_opponent, Step::greed_loses, Step::get_one},
                  Step::get_one);
}

// Scene 1250: " GET ONE ", the KEY the first time; greed the second.
Step Adventure::get_one() {
    if (flag_is(Flag::key, 1)) {
        check(145);
        return Step::greed_loses;
    }
    check(145);
    set_flag(Flag::key, 1);
    check(146);
    text(146, 207, 212);
    check(146);
    return Step::treasure_menu;
}

// Scene 1270: " GET ALL ", or a second " GET ONE ", loses.
Step Adventure::greed_loses() {
    text(147, 213, 218);
    wait_any_key();
    check(148);
    text(149, 219, 221);
    wait_any_key();
    check(150);
    return Step::game_over_menu;
}

// Scene 1280: the hall west, to the way out.
Step Adventure::hall_to_way_out() {
    text(151, 223, 225);
    set_menu(152, {" GO NORTH ", " GO EAST "});
    choose(152);
    return on_sel(153, {Step::way_out, Step::past_second_opponent}, Step::way_out);
}

// Scene 1320, the way out: a loss without the JEWEL, the win with it. The theme tune sounds
// only if the story reader has loaded it earlier in the run; otherwise the play request is
// empty.
Step Adventure::way_out() {
    if (flag_is(Flag::jewel, 0)) {
        text(154, 227, 231);
        wait_any_key();
        check(154);
        return Step::game_over_menu;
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
    return Step::game_over_menu;
}

}  // namespace newcomer
