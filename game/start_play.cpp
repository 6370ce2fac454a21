// SPDX-License-Identifier: GPL-2.0-or-later
// The program start and the start of every game.

#include "console/text_screen/number_text.h"
#include "game/adventure.h"
#include "runtime/runtime.h"

namespace newcomer {

// Step 5, the program start: the generator seeded from the clock, a cleared 40-column screen,
// the title.
Step Adventure::program_start() {
    rt_.rng.sub_randomize(life_, rt_.clock.func_timer(life_));
    check(1);
    init_screen();
    check(2);
    check(3);
    return Step::title_screen;
}

// Step 15, the start of every game: the items, the strengths, the play screen's frames and
// the scene text. A restart keeps what this does not set: among others the theme tune once
// the story reader has loaded it, the last keys, MM (the hallway sets its own) and the
// generator.
Step Adventure::start_play() {
    struct Item {
        Flag flag;
        const char* name;
    };
    for (const Item item :
         {Item{Flag::glass_cutter, "GLASS CUTTER"}, Item{Flag::sword, "SWORD"},
          Item{Flag::shield, "SHIELD"}, Item{Flag::key, "KEY"}, Item{Flag::jewel, "JEWEL"}}) {
        g.PP.set(life_, index_of(item.flag), item.name);
        check(4);
    }
    set_flag(Flag::glass_cutter, 1);
    check(5);
    // Every other flag cleared, from the SWORD's to the first opponent beaten.
    for_next(g.I, index_of(Flag::sword), index_of(Flag::first_opponent_beaten), 1, 6, 6, [&] {
        set_flag_at(g.I, 0);
        check(6);
    });
    g.AS = 12;
    check(7);
    g.DS = 17;
    check(7);
    g.HS = 20;
    check(7);
    g.PP.set(life_, index_of(Flag::strength_entry), "STRENGTH:" + func_str(g.AS));
    check(8);
    set_flag(Flag::strength_entry, 1);
    check(8);
    init_screen();
    check(9);
    draw_frame(10, {18, 12, 1, 1, "INVENTORY"});
    draw_frame(11, {18, 10, 1, 20, "OPTIONS"});
    draw_frame(12, {38, 9, 14, 1, "TEXT BOX"});
    load_text_table();
    check(13);
    return Step::hallway;
}

}  // namespace newcomer
