// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The adventure: its state, its routines and its states (the scenes and the title screen).
//
// Every statement of the game ends with its statement check, `check(line)`, with its line number
// (1 to 229 in program order, several statements sharing a line; the text files' loaders 198 to
// 208): the line appears in the error report. States return the step to go on with;
// routines are ordinary calls that communicate only through the state.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "game/flags.h"
#include "game/game.h"
#include "game/game_state.h"
#include "game/step.h"
#include "runtime/runtime_sides.h"

namespace newcomer {

class Lifecycle;

class Adventure {
  public:
    Adventure(GameSide rt, GameObserver* observer);

    // Runs the game from its first step. Leaves only by the game thread's exit.
    [[noreturn]] void run();

  private:
    Step run_step(Step step);

    // --- Statements -----------------------------------------------------------------------------
    void check(unsigned line);
    bool error_pending() const;
    // A game number used as a row, a column, a count or an option: rounded, halves to even.
    static std::int32_t whole(double value);
    // COLOR fg, bg, 0 (the game always passes a border colour of 0).
    void color(double foreground, double background);
    void locate(double row, double column);
    void locate_row(double row);
    void locate_column(double column);
    // One item of a print: fitted into the rest of the line, then printed. False once an error
    // is pending: the rest of the print statement then does nothing.
    bool put(std::string_view item);
    void end_line();  // the new line that ends a print without a trailing separator
    void print_line(std::string_view text);

    // A counted loop: the bounds are taken once, no pass runs when `first` is past `last`, the
    // counter ends one step past the last value, and a body that changes the counter changes
    // where the loop goes on. `for_line` is checked once the loop is set up, `next_line` after
    // every pass.
    template <class Body>
    void for_next(float& counter, double first, double last, double step, unsigned for_line,
                  unsigned next_line, Body body);

    // Scene helpers: each is one or more statements of the scene's line.
    void title(unsigned line, std::string_view place);       // MM = place: show_place
    void text(unsigned line, double first, double last);     // S, F: show_text
    void set_run(unsigned line, double first, double last);  // S, F only
    void set_menu(unsigned line, std::initializer_list<std::string_view> options);  // MU, M
    void choose(unsigned line);  // TOP = 4: choose_option
    Step on_sel(unsigned line, std::initializer_list<Step> targets, Step next);
    bool flag_is(Flag flag, double value);  // ARRAY_SINGLE_II(flag) = value
    void set_flag(Flag flag, double value);
    // The same for a flag whose index is a game number: the pane's entries counted by a loop.
    bool flag_at_is(double index, double value);
    void set_flag_at(double index, double value);

    // --- Routines, with the game's step numbers ------------------------------------------------
    void draw_box();  // 40000 to 41000
    // A titled frame of the title screen or the play screen: its size, place and title stored
    // in W, H, R, C and T, then draw_box, every statement on `line`.
    struct Frame {
        float width, height, row, column;
        std::string_view title;
    };
    void draw_frame(unsigned line, const Frame& frame);
    void show_inventory();   // 11000 to 11020
    void show_place();       // 12000
    void show_text();        // 13000 and 13010
    void wait_any_key();     // 10255
    void choose_option();    // 50130 to 50370
    void confirm_quit();     // 50400 to 50430
    void load_text_table();  // 51000 to 51040
    void load_story();       // 52000 to 52030
    void init_screen();      // 50000 to 50060
    void load_theme();       // 56000 and 56010
    // The observer told that the menu starts waiting (choose_option's, when there is one).
    void tell_menu_waiting(bool first_wait);

    // --- States: one member function per entry of the step table (step.h) ----------------------
#define NEWCOMER_DECLARE_STEP(name, number) Step name();
    NEWCOMER_GAME_STEPS(NEWCOMER_DECLARE_STEP)
#undef NEWCOMER_DECLARE_STEP

    float blow();  // D of a fight exchange: two draws, weighted by the SWORD and SHIELD flags
    Step exchange(float& opponent, Flag beaten, unsigned first_line, Step next);

    GameSide rt_;  // the records the game thread may touch
    Lifecycle& life_;
    GameObserver* observer_;
    GameState g;  // the game's variables
};

template <class Body>
void Adventure::for_next(float& counter, double first, double last, double step, unsigned for_line,
                         unsigned next_line, Body body) {
    counter = num(first);
    check(for_line);
    while (step >= 0 ? counter <= last : counter >= last) {
        body();
        counter = num(static_cast<double>(counter) + step);
        check(next_line);
    }
}

}  // namespace newcomer
