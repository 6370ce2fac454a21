// SPDX-License-Identifier: GPL-2.0-or-later
#include "headless_program.h"

#include "game/game.h"
#include "services/core/platform.h"
#include "tests/support/drawn_screen.h"
#include "tests/support/poll_until.h"

namespace newcomer::testing {

// Runs the game on one thread and a pump on another, while the caller's thread presses keys and
// reads the screen. The pump moves the clock, steps the tone queue and turns a close request into
// a stop request. The threads share atomics for the clock and for the end of each, and stop()
// joins the game before the pump.
HeadlessProgram::HeadlessProgram(std::chrono::milliseconds empty_key_poll)
    : rt([this] { return ticks.load(std::memory_order_relaxed); }, empty_key_poll) {
    rt.start_screen();
}

HeadlessProgram::~HeadlessProgram() {
    stop();
}

void HeadlessProgram::start(std::function<void(Runtime&)> game) {
    // An empty function means the adventure itself, run with no observer.
    if (!game) game = [](Runtime& runtime) { run_game(runtime); };
    game_thread_ = std::thread([this, game] {
        game(rt);
        game_ended_.store(true, std::memory_order_release);
    });
    pump_thread_ = std::thread([this] {
        while (!pump_stop_.load(std::memory_order_acquire)) {
            platform::sleep_ms(16);
            // Only the clock stands still when this is off; the tone queue and close requests are
            // still served.
            if (clock_running.load(std::memory_order_relaxed)) {
                ticks.fetch_add(16, std::memory_order_relaxed);
            }
            rt.sound.queue_step();
            if (rt.life.close_requested()) {
                rt.life.request_stop();
            }
        }
    });
}

void HeadlessProgram::tap(std::uint32_t sdl_key, std::uint32_t unicode) {
    rt.keyboard.sdl_key_down(sdl_key, unicode);
    rt.keyboard.sdl_key_up(sdl_key);
}

void HeadlessProgram::tap_char(char c) {
    const auto u = static_cast<std::uint8_t>(c);
    // 'Q' goes out as key 113 with character 81, while '1' is 49 for both.
    std::uint32_t key = u;
    if (u >= 'A' && u <= 'Z') key = u + 32;  // SDL names letter keys by their lower case
    tap(key, u);
}

std::optional<DecodedScreen> HeadlessProgram::screen(Layout layout) {
    return drawn_screen(*rt.screen.display_page(), rt.life.box, layout);
}

std::string HeadlessProgram::row(int r) const {
    return rt.screen.row_text(r);
}

std::string HeadlessProgram::text_at(int r, int c, int length) const {
    std::string text;
    for (int i = 0; i < length; ++i)
        text += static_cast<char>(rt.screen.char_at(r, c + i));
    return text;
}

std::uint8_t HeadlessProgram::attr(int r, int c) const {
    return rt.screen.attr_at(r, c);
}

bool HeadlessProgram::stop(std::chrono::milliseconds timeout) {
    // Without a running game thread this part is skipped, so a second call, such as the
    // destructor's after a test's own stop(), returns true at once.
    if (game_thread_.joinable()) {
        rt.life.request_stop();
        const bool ended = poll_until([this] { return game_ended(); }, timeout);
        if (!ended) return false;  // leave the thread: the test fails and the process ends
        game_thread_.join();
    }
    // The pump is stopped last, so the clock and tone queue keep moving while the game winds down.
    pump_stop_.store(true, std::memory_order_release);
    if (pump_thread_.joinable()) pump_thread_.join();
    return true;
}

}  // namespace newcomer::testing
