#pragma once
// The states of the game, named by the game's own step numbers: the scenes and their entry
// points, the play set-up and the title screen's states. Each state runs and names the next;
// the game thread loops over the current state, so restarting never grows the stack.

namespace newcomer {

enum class Step {
    program_start = 5,
    start_play = 15,
    // Start area.
    scene_70 = 70,
    scene_120 = 120,
    scene_160 = 160,
    scene_200 = 200,
    entry_204 = 204,  // the text run last stored, then the game-over menu
    entry_205 = 205,  // the game-over menu
    scene_240 = 240,
    scene_250 = 250,
    // Library.
    scene_260 = 260,
    entry_275 = 275,  // the text run, then the menu as currently stored
    scene_300 = 300,
    scene_340 = 340,
    scene_350 = 350,
    scene_390 = 390,
    // East wing.
    scene_400 = 400,
    scene_440 = 440,
    scene_480 = 480,
    scene_520 = 520,
    scene_530 = 530,
    scene_540 = 540,
    scene_580 = 580,
    scene_620 = 620,
    scene_660 = 660,
    entry_670 = 670,  // the jewel room's menu
    scene_700 = 700,
    // North wing.
    scene_710 = 710,
    scene_750 = 750,
    scene_790 = 790,
    scene_830 = 830,
    scene_870 = 870,
    entry_880 = 880,  // the first opponent's menu
    scene_905 = 905,  // a fight exchange against the first opponent
    scene_930 = 930,
    scene_950 = 950,
    scene_990 = 990,
    scene_1030 = 1030,
    scene_1070 = 1070,
    entry_1075 = 1075,  // the second opponent's text and menu, past the revival
    scene_1140 = 1140,  // a fight exchange against the second opponent
    scene_1160 = 1160,
    entry_1170 = 1170,  // past the guard of the way north
    scene_1210 = 1210,
    entry_1220 = 1220,  // the treasure menu
    scene_1250 = 1250,
    scene_1270 = 1270,
    scene_1280 = 1280,
    scene_1320 = 1320,
    // The title screen and what hangs from it.
    read_story = 53000,
    title_screen = 54000,
    main_menu = 55000,
};

}  // namespace newcomer
