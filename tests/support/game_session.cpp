// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/game_session.h"

#include <gtest/gtest.h>

#include "tests/support/poll_until.h"

namespace newcomer::testing {

namespace {
// Plays a whole game from the test thread while the game runs on its own thread. The game thread
// reports through the observer callbacks, which store the menu, the variables and the wait counts
// under one mutex; the getters copy them out under the same lock. Menu keys go out one per
// reported wait, whereas plain taps go straight to the key buffer. The working folder must hold
// the text files and the clock must be set before the game thread starts.
constexpr auto kGenerousWait = std::chrono::seconds(30);
}  // namespace

TempWorkFolder::TempWorkFolder() : previous_(std::filesystem::current_path()) {
    // The working folder belongs to the whole process, so two of these objects alive at once would
    // affect each other's relative paths.
    std::filesystem::current_path(folder_.path());
}

TempWorkFolder::~TempWorkFolder() {
    // The error-code overload keeps a failed change of folder from throwing out of the destructor;
    // the body runs before folder_ is destroyed.
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}

void TempWorkFolder::remove(std::string_view name) const {
    std::filesystem::remove(folder_.file(name));
}

std::string numbered_lines(std::string_view prefix, int count) {
    std::string text;
    for (int k = 1; k <= count; ++k) {
        text += prefix;
        text += std::to_string(k);
        text += "\r\n";
    }
    return text;
}

std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0'))
        text.pop_back();
    return text;
}

GameSession::GameSession() {
    folder.write("9.TXT", numbered_lines("LINE ", 245));
    folder.write("9.STY", numbered_lines("STORY ", 20));
}

GameSession::~GameSession() {
    // The observer state is declared after program and so is destroyed before it; stopping here
    // ends the game's callbacks while that state still exists.
    program.stop();
}

void GameSession::start(std::uint32_t ms_of_day, GameObserver* first) {
    program.clock_running.store(false, std::memory_order_relaxed);
    program.ticks.store(0, std::memory_order_relaxed);
    program.rt.clock.set_base(0, ms_of_day);
    GameObserver* observer = this;
    // The pair is kept in the session because the game thread holds a pointer to it after start()
    // has returned.
    if (first != nullptr) observer = &observers_.emplace(GameObservers{first, this});
    program.start([observer](Runtime& rt) { run_game(rt, observer); });
}

void GameSession::menu_variables(const GameState& state) {
    std::lock_guard lock(mutex_);
    last_state_ = state;
}

void GameSession::menu_waiting(const MenuView& menu) {
    std::lock_guard lock(mutex_);
    // The options are copied into strings of the session's own, as the test thread reads them
    // after this callback has returned.
    last_menu_ = {menu.wait,
                  {menu.options.begin(), menu.options.end()},
                  menu.highlighted,
                  menu.top_row,
                  menu.column};
    markers_.push_back(reinterpret_cast<std::uintptr_t>(menu.stack_marker));
    // Raised under the same lock as the copy, so a test that sees the new count also gets this
    // menu from menu().
    ++menu_waits_;
}

void GameSession::menu_key_taken() {
    std::lock_guard lock(mutex_);
    ++menu_keys_taken_;
}

GameSession::Menu GameSession::menu() const {
    std::lock_guard lock(mutex_);
    return last_menu_;
}

int GameSession::menu_waits() const {
    std::lock_guard lock(mutex_);
    return menu_waits_;
}

int GameSession::menu_keys_taken() const {
    std::lock_guard lock(mutex_);
    return menu_keys_taken_;
}

GameState GameSession::state() const {
    std::lock_guard lock(mutex_);
    // Before the first menu is reported this gives default variables.
    return last_state_.value_or(GameState{});
}

std::vector<std::uintptr_t> GameSession::stack_markers() const {
    std::lock_guard lock(mutex_);
    return markers_;
}

bool GameSession::wait_for_menu() {
    return poll_until([this] { return menu_waits() > menu_waits_used_; }, kGenerousWait);
}

void GameSession::menu_tap(std::uint32_t sdl_key, std::uint32_t unicode) {
    ASSERT_TRUE(wait_for_menu()) << "no menu waits for a key";
    // Marks this wait as used before the key goes out. Read after the tap, the count could already
    // include the next wait, and the next wait_for_menu() would then miss it.
    menu_waits_used_ = menu_waits();
    program.tap(sdl_key, unicode);
}

void GameSession::pick(int n) {
    // Option 3 takes two Downs and an Enter, each held back until the menu reports a new wait.
    for (int i = 1; i < n; ++i)
        menu_tap(sdlk::down);
    menu_tap(sdlk::enter, 13);
}

void GameSession::any_key() {
    program.tap(sdlk::space, ' ');
}

bool GameSession::wait_for_key_read() {
    if (!poll_until(
            [this] {
                // The head and tail of the BIOS key buffer; equal means that no key is left in it.
                return program.rt.cmem.load(0x41A, std::memory_order_acquire) ==
                       program.rt.cmem.load(0x41C, std::memory_order_acquire);
            },
            kGenerousWait)) {
        return false;
    }
    // Every read that finds the buffer empty is counted; two more mean the game has gone on
    // past the key it took and waits again.
    const auto polls = program.rt.keys.empty_polls.load();
    // With 7 empty reads at the snapshot, 8 is not enough and 9 is.
    return poll_until([&] { return program.rt.keys.empty_polls.load() > polls + 1; },
                      kGenerousWait);
}

void GameSession::play(const std::vector<std::string>& script) {
    for (const std::string& step : script) {
        if (step == "K") {
            any_key();
        } else {
            pick(std::stoi(step));
        }
        // A fatal assertion leaves only the function it stands in, so the script has to check for
        // it between steps.
        if (::testing::Test::HasFatalFailure()) return;
    }
}

std::optional<BoxRequest> GameSession::wait_for_box() {
    std::optional<BoxRequest> request;
    const auto& box = program.rt.life.box;
    poll_until(
        [&] {
            const std::uint64_t serial = box.serial();
            // The serial tells a new box from one already returned, even when both hold the same
            // text.
            if (serial == boxes_seen_) return false;
            request = box.current();
            if (!request) return false;
            boxes_seen_ = serial;
            return true;
        },
        kGenerousWait);
    return request;
}

std::vector<std::string> GameSession::options() const {
    std::vector<std::string> listed;
    for (int row = 4; row <= 9; ++row) {
        std::string option = trimmed(program.text_at(row, 21, 16));
        const auto first = option.find_first_not_of(' ');
        // A blank row is empty after trimming and is left out, so an option's index need not match
        // its row.
        if (first != std::string::npos) listed.push_back(option.substr(first));
    }
    return listed;
}

std::string GameSession::place() const {
    std::string title = trimmed(program.text_at(12, 20, 19));
    const auto first = title.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : title.substr(first);
}

std::string GameSession::text_line(int k) const {
    return trimmed(program.text_at(16 + k, 3, 35));
}

std::string GameSession::strength() const {
    return trimmed(program.text_at(10, 3, 15));
}

}  // namespace newcomer::testing
