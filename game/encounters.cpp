// SPDX-License-Identifier: GPL-2.0-or-later
// The fight exchanges against the two opponents.
//
// A blow D is two draws of the generator, always both and in this order, each worth 0 to 5,
// the first counted with the SWORD and the second with the SHIELD. A blow under 6 costs the
// player as much as the opponent; a bigger one (only with both items) costs the player nothing.
// A strength is lost only below 0: exactly 0 still stands.

#include <cmath>

#include "game/adventure.h"
#include "runtime/runtime.h"

namespace newcomer {

float Adventure::blow() {
    const auto draw = [&] {
        return std::floor(6.0 * static_cast<double>(rt_.rng.func_rnd(life_)));
    };
    const auto flag = [&](Flag held) {
        const float* value = g.ARRAY_SINGLE_II.at(life_, index_of(held));
        return value != nullptr ? static_cast<double>(*value) : 0.0;
    };
    const double sword_blow = draw() * flag(Flag::sword);
    const double shield_blow = draw() * flag(Flag::shield);
    return num(sword_blow + shield_blow);
}

// One exchange: a blow costs the player and the opponent whose strength is `opponent`; the flag
// `beaten` records the opponent beaten. Its four statements are on `first_line` and the
// three lines after it. Then the fight's menu again (`next`), or the game-over menu when the
// player has fallen.
Step Adventure::exchange(float& opponent, Flag beaten, unsigned first_line, Step next) {
    g.D = blow();
    check(first_line);
    if (g.D < 6) {
        g.AS = num(static_cast<double>(g.AS) - g.D);
        check(first_line + 1);
        if (g.AS < 0) {
            show_text();
            check(first_line + 1);
            return Step::game_over_menu;
        }
    }
    check(first_line + 1);
    opponent = num(static_cast<double>(opponent) - g.D);
    check(first_line + 2);
    if (opponent < 0) set_flag(beaten, 1);
    check(first_line + 2);
    // The text box shows again the run that was on screen, now with the new strength.
    wait_any_key();
    check(first_line + 3);
    show_text();
    check(first_line + 3);
    return next;
}

// Scene 905: " FIGHT " at the first opponent.
Step Adventure::fight_first_opponent() {
    // Bare hands lose at once, without a draw.
    if (flag_is(Flag::sword, 0) && flag_is(Flag::shield, 0)) {
        g.AS = 0;
        check(110);
        show_text();
        check(110);
        return Step::game_over_menu;
    }
    check(110);
    return exchange(g.DS, Flag::first_opponent_beaten, 111, Step::first_opponent_menu);
}

// Scene 1140: " FIGHT " at the second opponent. Without SWORD and SHIELD every blow is 0
// and nothing changes.
Step Adventure::fight_second_opponent() {
    return exchange(g.HS, Flag::second_opponent_beaten, 132, Step::facing_second_opponent);
}

}  // namespace newcomer
