// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A whole game played on the program without a window: the headless program running the
// adventure in a temporary working folder that holds the test's own 9.TXT and 9.STY, a clock
// that stands still at a chosen time of day (so the generator's seed, and every fight, is
// known), and helpers that press keys when the game is ready for them.

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/flags.h"
#include "game/game.h"
#include "game/game_state.h"
#include "tests/support/headless_program.h"
#include "tests/support/temp_folder.h"

namespace newcomer::testing {

// A fresh temporary folder, made the working folder for the object's lifetime: the game looks
// for its text files there.
class TempWorkFolder {
  public:
    TempWorkFolder();
    ~TempWorkFolder();
    TempWorkFolder(const TempWorkFolder&) = delete;
    TempWorkFolder& operator=(const TempWorkFolder&) = delete;

    void write(std::string_view name, std::string_view content) const {
        folder_.write(name, content);
    }
    void remove(std::string_view name) const;

  private:
    TempFolder folder_;
    std::filesystem::path previous_;
};

// `count` lines "<prefix><k>" for k = 1..count, each ended by CR LF.
std::string numbered_lines(std::string_view prefix, int count);

// Noon: the clock reads 43200.0 and seeds the generator with state 0x58E500.
inline constexpr std::uint32_t kNoonMs = 43200000;

class GameSession : public GameObserver {
  public:
    // Writes a 245-line 9.TXT ("LINE 1" ... "LINE 245") and a 20-line 9.STY ("STORY 1" ...)
    // unless the test writes its own files before start().
    GameSession();
    ~GameSession() override;

    TempWorkFolder folder;
    HeadlessProgram program;

    // Starts the game with the clock standing at `ms_of_day` past midnight. `first`, when given
    // (the narration), watches the game too and is told of each menu before the session.
    void start(std::uint32_t ms_of_day = kNoonMs, GameObserver* first = nullptr);

    // --- Menus ----------------------------------------------------------------------------------
    // Waits until an option menu waits for a key and no key has been pressed in it yet: the
    // screen then shows the menu as the player sees it.
    bool wait_for_menu();
    // Presses one key in the menu once it is ready for it (the menu of the last wait_for_menu,
    // or the next one).
    void menu_tap(std::uint32_t sdl_key, std::uint32_t unicode = 0);
    // Moves the highlight down to option `n` of a fresh menu and chooses it.
    void pick(int n);
    // Taps a key for a "PRESS ANY KEY" wait (the key read waits for it in the key buffer).
    void any_key();
    // Waits until the game has taken every key pressed and waits for another (in any key read).
    bool wait_for_key_read();
    // Plays a script: numbers choose options, "K" passes a "PRESS ANY KEY" prompt.
    void play(const std::vector<std::string>& script);

    // --- Error reports --------------------------------------------------------------------------
    // Waits for the next error report box; nothing when none opens.
    std::optional<BoxRequest> wait_for_box();
    void answer_box(BoxAnswer answer) { program.rt.life.box.answer(answer); }

    // What the game showed of the last menu that started waiting, kept.
    struct Menu {
        MenuWait wait = MenuWait::first_key;
        std::vector<std::string> options;
        int highlighted = 0;
        int top_row = 0;
        int column = 0;
    };
    Menu menu() const;
    // The game's variables as they were when the last menu started waiting.
    GameState state() const;
    int menu_waits() const;
    // The keys the menus have taken so far.
    int menu_keys_taken() const;
    std::vector<std::uintptr_t> stack_markers() const;

    // The menu's option texts as listed in the options pane (rows 4 to 9, columns 21 to 36),
    // without their blanks and without the blank rows: {"GO NORTH", "GO SOUTH"}.
    std::vector<std::string> options() const;
    // The words in the place title slot (row 12, columns 20 to 38): "HALLWAY".
    std::string place() const;
    // Text box row k (1..6: rows 17 to 22), columns 3 to 37 without trailing blanks.
    std::string text_line(int k) const;
    // The strength entry (row 10 from column 3), without trailing blanks.
    std::string strength() const;

  private:
    void menu_variables(const GameState& state) override;
    void menu_waiting(const MenuView& menu) override;
    void menu_key_taken() override;

    std::optional<GameObservers> observers_;
    mutable std::mutex mutex_;
    std::optional<GameState> last_state_;
    Menu last_menu_;
    std::vector<std::uintptr_t> markers_;
    int menu_waits_ = 0;
    int menu_keys_taken_ = 0;
    std::uint64_t boxes_seen_ = 0;  // test thread only: serial of the last box waited for
    int menu_waits_used_ = 0;  // test thread only: menu waits when the last menu key was pressed
};

// A flag among the game's variables: 1 or 0.
inline float flag(const GameState& state, Flag which) {
    return state.ARRAY_SINGLE_II[static_cast<std::size_t>(which)];
}

// Trailing blanks cut off.
std::string trimmed(std::string text);

}  // namespace newcomer::testing
