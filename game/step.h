// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The states of the game: the play set-up, the scenes and their entry points (an entry point is
// a step inside a scene that other scenes go to, skipping the steps before it), and the title
// screen's states, each named for what it is, with the game's own number for it. Each state runs
// and names the next; the game thread loops over the current state, so restarting never grows
// the stack.
//
// This table is the one list of them: the Step identifiers, the Adventure member function of
// each (same name) and the dispatch from one to the other are all made from it.

namespace newcomer {

// STEP(name, number): the name says what the step is, the number is the game's own for it.
// clang-format off
#define NEWCOMER_GAME_STEPS(STEP) \
    STEP(program_start, 5)                     /* the generator seeded, the screen, the title */ \
    STEP(start_play, 15)                       /* the start of every game */ \
    /* Start area. */ \
    STEP(hallway, 70)                          /* the hallway, where every game starts */ \
    STEP(intersection, 120)                    /* four ways meet */ \
    STEP(glass_doors, 160)                     /* the way home, bolted */ \
    STEP(cry_loses, 200)                       /* " CRY ": sent home */ \
    STEP(text_then_game_over, 204)             /* entry: the text run last stored, then 205 */ \
    STEP(game_over_menu, 205)                  /* entry: " PLAY AGAIN " or " QUIT " */ \
    STEP(quit_after_game, 240)                 /* " QUIT " at the game-over menu */ \
    STEP(see_nurse, 250)                       /* " SEE NURSE ": full strength again */ \
    /* Library. */ \
    STEP(library, 260)                         /* the library, from the intersection */ \
    STEP(library_menu, 275)                    /* entry: the text run, then the menu stored */ \
    STEP(library_case, 300)                    /* the glass case with the SHIELD */ \
    STEP(open_case_loses, 340)                 /* " OPEN CASE ": the bell rings */ \
    STEP(cut_case, 350)                        /* " CUT CASE ": the SHIELD */ \
    STEP(library_after_cut, 390)               /* the case cut, shown again */ \
    /* East wing. */ \
    STEP(doorway, 400)                         /* the way to the classrooms */ \
    STEP(south_classroom, 440)                 /* the classroom south of the armory */ \
    STEP(armory, 480)                          /* the two swords */ \
    STEP(get_white_one, 520)                   /* " GET WHITE ONE ": the SWORD */ \
    STEP(get_black_one_loses, 530)             /* " GET BLACK ONE " */ \
    STEP(north_classroom, 540)                 /* the classroom north of the armory */ \
    STEP(locked_door, 580)                     /* the classroom's far end: a door for the KEY */ \
    STEP(passage_to_jewel_room, 620)           /* behind the door */ \
    STEP(jewel_room, 660)                      /* the JEWEL on its pillar */ \
    STEP(jewel_room_menu, 670)                 /* entry: the jewel room's menu */ \
    STEP(get_jewel, 700)                       /* " GET JEWEL " */ \
    /* North wing. */ \
    STEP(north_hallway, 710)                   /* the hallway of the north wing */ \
    STEP(hallway_turning_west, 750)            \
    STEP(hallway_west, 790)                    \
    STEP(hallway_to_first_opponent, 830)       \
    STEP(first_opponent, 870)                  /* the first opponent bars the way north */ \
    STEP(first_opponent_menu, 880)             /* entry: the first opponent's menu */ \
    STEP(fight_first_opponent, 905)            /* " FIGHT ": an exchange */ \
    STEP(talk_to_first_opponent, 930)          /* " TALK " */ \
    STEP(past_first_opponent, 950)             /* the way north, barred while it stands */ \
    STEP(hallway_east, 990)                    \
    STEP(hallway_to_second_opponent, 1030)     \
    STEP(second_opponent, 1070)                /* the second opponent, revived with the JEWEL */ \
    STEP(facing_second_opponent, 1075)         /* entry: its text and menu, past the revival */ \
    STEP(fight_second_opponent, 1140)          /* " FIGHT ": an exchange */ \
    STEP(past_second_opponent, 1160)           /* the way north, barred while it stands */ \
    STEP(beyond_second_opponent, 1170)         /* entry: the hall splits east and west */ \
    STEP(treasure, 1210)                       /* the board of keys */ \
    STEP(treasure_menu, 1220)                  /* entry: the treasure's menu */ \
    STEP(get_one, 1250)                        /* " GET ONE ": the KEY, or greed */ \
    STEP(greed_loses, 1270)                    /* " GET ALL ", or a second " GET ONE " */ \
    STEP(hall_to_way_out, 1280)                /* the west hall's end */ \
    STEP(way_out, 1320)                        /* north: the win with the JEWEL, else a loss */ \
    /* The title screen and what hangs from it. */ \
    STEP(read_story, 53000)                    \
    STEP(title_screen, 54000)                  \
    STEP(main_menu, 55000)
// clang-format on

enum class Step {
#define NEWCOMER_STEP_IDENTIFIER(name, number) name = number,
    NEWCOMER_GAME_STEPS(NEWCOMER_STEP_IDENTIFIER)
#undef NEWCOMER_STEP_IDENTIFIER
};

}  // namespace newcomer
