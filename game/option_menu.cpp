// SPDX-License-Identifier: GPL-2.0-or-later
// The option menu every choice of the game is made in, and the quit prompt behind Escape.

#include <algorithm>
#include <span>

#include "game/adventure.h"
#include "runtime/program_end.h"
#include "runtime/runtime.h"

namespace newcomer {

namespace {
constexpr char kEnter = 13;
constexpr char kEscape = 27;

// The scan code of an extended key ("P" for the down arrow); empty for a one-character key.
std::string_view second_character(const std::string& key) {
    return key.size() >= 2 ? std::string_view(key).substr(1, 1) : std::string_view();
}
bool first_character_is(const std::string& key, char c) {
    return !key.empty() && key[0] == c;
}
}  // namespace

// Lists MU 1..M from row TOP, column 21, and returns the option chosen
// with Enter in SEL.
void Adventure::choose_option() {
    bool first_wait = true;
    g.SEL = 1;
    check(179);
    for_next(g.I, 1, 6, 1, 180, 180, [&] {
        locate(static_cast<double>(g.I) + 3, 21);
        check(180);
        print_line(std::string(16, ' '));
        check(180);
    });
    g.START = 21;
    check(181);
    color(4, 0);
    check(181);
    for_next(g.I, 1, g.M, 1, 182, 182, [&] {
        locate(static_cast<double>(g.TOP) + g.I - 1, g.START);
        check(182);
        if (const std::string* option = g.MU.at(life_, g.I)) print_line(*option);
        check(182);
    });
    for (;;) {
        // The highlight.
        color(0, 3);
        check(183);
        locate(static_cast<double>(g.TOP) + g.SEL - 1, g.START);
        check(183);
        if (const std::string* option = g.MU.at(life_, g.SEL)) print_line(*option);
        check(183);
        color(4, 0);
        check(183);

        // Only a key pressed from now on counts: the key buffer is emptied by moving its head
        // onto its tail, as on the PC.
        rt_.keys.sub_defseg(0, true);
        check(184);
        const std::int32_t tail = rt_.keys.func_peek(0x41C);
        if (!error_pending()) rt_.keys.sub_poke(0x41A, tail);
        check(184);
        if (observer_ != nullptr) tell_menu_waiting(first_wait);
        first_wait = false;

        for (;;) {
            g.STRING_X = rt_.keys.func_inkey();
            const bool taken = !g.STRING_X.empty();
            if (taken && observer_ != nullptr) observer_->menu_key_taken();
            check(185);
            if (taken) break;
        }

        // The highlight goes before the key is acted on.
        locate(static_cast<double>(g.TOP) + g.SEL - 1, g.START);
        check(186);
        if (const std::string* option = g.MU.at(life_, g.SEL)) print_line(*option);
        check(186);

        const std::string& key = g.STRING_X;
        const std::string_view scan = second_character(key);
        if (first_character_is(key, kEscape)) confirm_quit();
        check(187);
        if (scan == "P" || key == "2")
            g.SEL = g.SEL < g.M ? num(static_cast<double>(g.SEL) + 1) : 1;
        check(188);
        if (scan == "M" || key == "6")
            g.SEL = g.SEL < g.M ? num(static_cast<double>(g.SEL) + 1) : 1;
        check(189);
        if (scan == "H" || key == "8")
            g.SEL = g.SEL > 1 ? num(static_cast<double>(g.SEL) - 1) : g.M;
        check(190);
        if (scan == "K" || key == "4")
            g.SEL = g.SEL > 1 ? num(static_cast<double>(g.SEL) - 1) : g.M;
        check(191);
        if (first_character_is(key, kEnter)) return;
        check(192);
        check(193);  // back to the highlight
    }
}

// What the observer is told as the menu starts waiting: the game's variables (for tests), then
// what the menu shows: its options MU 1..M, the highlight SEL, the row TOP and the column START,
// rounded as the game rounds them.
void Adventure::tell_menu_waiting(bool first_wait) {
    observer_->menu_variables(g);
    const auto count = static_cast<std::size_t>(
        std::clamp(whole(g.M), 0, static_cast<std::int32_t>(g.MU.size()) - 1));
    const char stack_marker = 0;
    observer_->menu_waiting(MenuView{
        .wait = first_wait ? MenuWait::first_key : MenuWait::next_key,
        .options = std::span<const std::string>(&g.MU[1], count),
        .highlighted = whole(g.SEL),
        .top_row = whole(g.TOP),
        .column = whole(g.START),
        .stack_marker = &stack_marker,
    });
}

// " QUIT (Y/N) " over the place title. "Y" ends the program; "N" puts the
// place title back and returns; any other key is ignored.
void Adventure::confirm_quit() {
    color(0, 0);
    check(194);
    locate(12, 20);
    check(194);
    print_line(std::string(19, ' '));
    check(194);
    color(0, 3);
    check(194);
    locate(12, 24);
    check(194);
    print_line(" QUIT (Y/N) ");
    check(194);
    for (;;) {
        g.STRING_A = rt_.keys.func_input(1);
        check(195);
        if (g.STRING_A == "Y" || g.STRING_A == "y") {
            // Back to the 80-column screen the program started on, then the closing prompt.
            constexpr unsigned kModeColourSwitchActivePage = 1 | 2 | 4;
            rt_.screen.sub_screen(0, 0, 0, 0, 0, kModeColourSwitchActivePage);
            check(196);
            constexpr unsigned kColumns = 1;
            rt_.screen.sub_width(0, 80, 0, kColumns);
            check(196);
            sub_end(rt_);
        }
        check(196);
        if (g.STRING_A == "N" || g.STRING_A == "n") {
            color(0, 0);
            check(197);
            locate(12, 24);
            check(197);
            print_line(std::string(12, ' '));
            check(197);
            color(4, 0);
            check(197);
            show_place();
            check(197);
            return;
        }
        check(197);
    }
}

}  // namespace newcomer
