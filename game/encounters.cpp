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
    const auto flag = [&](double index) {
        const float* value = g.ARRAY_SINGLE_II.at(life_, index);
        return value != nullptr ? static_cast<double>(*value) : 0.0;
    };
    const double sword_blow = draw() * flag(2);
    const double shield_blow = draw() * flag(3);
    return num(sword_blow + shield_blow);
}

// " FIGHT " at the first opponent.
Step Adventure::scene_905() {
    // Bare hands lose at once, without a draw.
    if (flag_is(2, 0) && flag_is(3, 0)) {
        g.AS = 0;
        check(110);
        show_text();
        check(110);
        return Step::entry_205;
    }
    check(110);
    g.D = blow();
    check(111);
    if (g.D < 6) {
        g.AS = num(static_cast<double>(g.AS) - g.D);
        check(112);
        if (g.AS < 0) {
            show_text();
            check(112);
            return Step::entry_205;
        }
    }
    check(112);
    g.DS = num(static_cast<double>(g.DS) - g.D);
    check(113);
    if (g.DS < 0) set_flag(9, 1);
    check(113);
    // The text box shows again the run that was on screen, now with the new strength.
    wait_any_key();
    check(114);
    show_text();
    check(114);
    return Step::entry_880;
}

// " FIGHT " at the second opponent. Without SWORD and SHIELD every blow is 0 and nothing
// changes.
Step Adventure::scene_1140() {
    g.D = blow();
    check(132);
    if (g.D < 6) {
        g.AS = num(static_cast<double>(g.AS) - g.D);
        check(133);
        if (g.AS < 0) {
            show_text();
            check(133);
            return Step::entry_205;
        }
    }
    check(133);
    g.HS = num(static_cast<double>(g.HS) - g.D);
    check(134);
    if (g.HS < 0) set_flag(8, 1);
    check(134);
    wait_any_key();
    check(135);
    show_text();
    check(135);
    return Step::entry_1075;
}

}  // namespace newcomer
