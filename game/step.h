// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The states of the game, named by the game's own step numbers: the play set-up, the scenes and
// their entry points, and the title screen's states. Each state runs and names the next; the
// game thread loops over the current state, so restarting never grows the stack.
//
// This table is the one list of them: the Step identifiers, the Adventure member function of
// each (same name) and the dispatch from one to the other are all made from it.

namespace newcomer {

// STEP(name, number)
// clang-format off
#define NEWCOMER_GAME_STEPS(STEP) \
    STEP(program_start, 5) \
    STEP(start_play, 15) \
    /* Start area. */ \
    STEP(scene_70, 70) /* the hallway, where every game starts */ \
    STEP(scene_120, 120) /* the intersection */ \
    STEP(scene_160, 160) /* the glass doors */ \
    STEP(scene_200, 200) /* the glass doors */ \
    STEP(entry_204, 204) /* the text run last stored, then the game-over menu */ \
    STEP(entry_205, 205) /* the game-over menu */ \
    STEP(scene_240, 240) \
    STEP(scene_250, 250) \
    /* Library. */ \
    STEP(scene_260, 260) /* the library */ \
    STEP(entry_275, 275) /* the text run, then the menu as currently stored */ \
    STEP(scene_300, 300) /* the library */ \
    STEP(scene_340, 340) \
    STEP(scene_350, 350) \
    STEP(scene_390, 390) /* the library */ \
    /* East wing. */ \
    STEP(scene_400, 400) /* the doorway */ \
    STEP(scene_440, 440) /* a classroom */ \
    STEP(scene_480, 480) /* the armory */ \
    STEP(scene_520, 520) \
    STEP(scene_530, 530) \
    STEP(scene_540, 540) /* a classroom */ \
    STEP(scene_580, 580) \
    STEP(scene_620, 620) \
    STEP(scene_660, 660) /* the jewel room */ \
    STEP(entry_670, 670) /* the jewel room's menu */ \
    STEP(scene_700, 700) \
    /* North wing. */ \
    STEP(scene_710, 710) /* the hallway of the north wing */ \
    STEP(scene_750, 750) \
    STEP(scene_790, 790) \
    STEP(scene_830, 830) \
    STEP(scene_870, 870) \
    STEP(entry_880, 880) /* the first opponent's menu */ \
    STEP(scene_905, 905) /* a fight exchange against the first opponent */ \
    STEP(scene_930, 930) \
    STEP(scene_950, 950) \
    STEP(scene_990, 990) \
    STEP(scene_1030, 1030) \
    STEP(scene_1070, 1070) \
    STEP(entry_1075, 1075) /* the second opponent's text and menu, past the revival */ \
    STEP(scene_1140, 1140) /* a fight exchange against the second opponent */ \
    STEP(scene_1160, 1160) \
    STEP(entry_1170, 1170) /* past the guard of the way north */ \
    STEP(scene_1210, 1210) \
    STEP(entry_1220, 1220) /* the treasure menu */ \
    STEP(scene_1250, 1250) \
    STEP(scene_1270, 1270) \
    STEP(scene_1280, 1280) \
    STEP(scene_1320, 1320) \
    /* The title screen and what hangs from it. */ \
    STEP(read_story, 53000) \
    STEP(title_screen, 54000) \
    STEP(main_menu, 55000)
// clang-format on

enum class Step {
#define NEWCOMER_STEP_IDENTIFIER(name, number) name = number,
    NEWCOMER_GAME_STEPS(NEWCOMER_STEP_IDENTIFIER)
#undef NEWCOMER_STEP_IDENTIFIER
};

}  // namespace newcomer
