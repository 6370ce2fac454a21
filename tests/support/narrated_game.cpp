// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/narrated_game.h"

#include <fstream>
#include <sstream>

#include "tests/support/poll_until.h"
#include "tests/support/transcript.h"

namespace newcomer::testing {
namespace {

// Bounds a single wait_after() call; when it runs out while the game is still running, start() and
// after_key() turn the missing wait into a failed assertion.
constexpr auto kNarrationWait = std::chrono::seconds(30);

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// The lock lets a test read the record while another thread is still telling. The first message
// fixes the thread that later ones are compared with.
void RecordingSink::tell(const Message& message) {
    std::lock_guard lock(mutex_);
    const auto here = std::this_thread::get_id();
    if (!thread_) thread_ = here;
    // Once set, the flag stays set, so a single message from another thread is remembered even if
    // the following ones come from the first.
    other_thread_ = other_thread_ || *thread_ != here;
    messages_.push_back(message);
}

// Hands out a copy made under the lock, so the caller can walk through it while more messages
// arrive.
std::vector<Message> RecordingSink::messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

std::size_t RecordingSink::count() const {
    std::lock_guard lock(mutex_);
    return messages_.size();
}

bool RecordingSink::one_thread() const {
    std::lock_guard lock(mutex_);
    return !other_thread_;
}

PageSnapshot page_of(const ScreenMap& map, std::uint32_t generation) {
    std::vector<std::uint8_t> chars;
    // Rows and columns count from 1 and go in row by row: on a map 80 columns wide, row 2, column
    // 1 lands at index 80.
    for (int row = 1; row <= map.rows(); ++row) {
        for (int col = 1; col <= map.cols(); ++col)
            chars.push_back(map.character(row, col));
    }
    PageSnapshot page;
    page.assign(map.cols(), map.rows(), std::move(chars), generation);
    return page;
}

// The narrator is built from the session's runtime and the sink, so both must stay declared before
// it in the class.
NarratedGame::NarratedGame(TextFiles files, Telling telling)
    : narrator(session.program.rt, sink, telling) {
    if (files == TextFiles::game) {
        for (const char* name : {"9.TXT", "9.STY"})
            session.folder.write(name,
                                 file_text(std::string(NEWCOMER_SOURCE_DIR) + "/data/" + name));
    }
}

// Members are destroyed in reverse order, the narrator first and the session last, so the game
// must be stopped here, while the narrator still exists.
NarratedGame::~NarratedGame() {
    session.program.stop();
}

::testing::AssertionResult NarratedGame::start() {
    session.start(kNoonMs, &narrator);
    if (!wait_after(0)) return ::testing::AssertionFailure() << "the game never waits";
    return ::testing::AssertionSuccess();
}

void NarratedGame::start_own(std::function<void(Runtime&)> steps) {
    // The closure owns the steps, so they outlive this call while the game thread runs them.
    session.program.start([steps = std::move(steps)](Runtime& rt) {
        rt.life.set_game_thread();
        try {
            steps(rt);
        } catch (const GameThreadExit&) {
            // The program is being stopped.
        }
    });
}

// An empty result means either a timeout or the game's end; after_key() asks game_ended() to tell
// them apart.
std::optional<WaitState> NarratedGame::wait_after(std::uint64_t after) {
    std::optional<WaitState> found;
    poll_until(
        [&] {
            // Told when asked (the page's way): this thread is the page's idle time.
            narrator.tell_waiting();
            const WaitState state = narrator.wait_state();
            // With `after` 7, wait 7 is still the old one and wait 8 is accepted, unless its kind
            // is none.
            if (state.wait_number > after && state.kind != WaitKind::none) {
                found = state;
                return true;
            }
            return session.program.game_ended();
        },
        kNarrationWait);
    // One more telling picks up what came after the last look's own, for instance when the game
    // ended in between.
    narrator.tell_waiting();
    return found;
}

::testing::AssertionResult NarratedGame::after_key(std::uint64_t before) {
    if (wait_after(before) || session.program.game_ended()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the game does not wait again after wait " << before;
}

::testing::AssertionResult NarratedGame::press(std::uint32_t sdl_key, std::uint32_t unicode) {
    // The wait is read before the tap: read afterwards, it could already be the new one, and
    // after_key() would then wait for yet another.
    const WaitState now = wait();
    if (now.kind == WaitKind::none) {
        return ::testing::AssertionFailure() << "the game waits for no key";
    }
    session.program.tap(sdl_key, unicode);
    return after_key(now.wait_number);
}

::testing::AssertionResult NarratedGame::press_char(char c) {
    const WaitState now = wait();
    session.program.tap_char(c);
    return after_key(now.wait_number);
}

::testing::AssertionResult NarratedGame::answer(BoxAnswer answer) {
    const WaitState now = wait();
    if (now.kind != WaitKind::report_box) {
        return ::testing::AssertionFailure() << "no report box is open";
    }
    session.answer_box(answer);
    return after_key(now.wait_number);
}

::testing::AssertionResult NarratedGame::play(const Script& script) {
    for (const std::string& step : script) {
        if (step == "K") {
            if (wait().kind != WaitKind::any_key) {
                return ::testing::AssertionFailure() << "no key wait for step K";
            }
            if (auto pressed = press(sdlk::space, ' '); !pressed) return pressed;
            continue;
        }
        if (wait().kind != WaitKind::menu) {
            return ::testing::AssertionFailure() << "no menu for step " << step;
        }
        // Counts from the first option, where the highlight must stand: "3" presses Down twice,
        // then Enter; "1" presses Enter alone.
        for (int i = 1; i < std::stoi(step); ++i) {
            if (auto pressed = press(sdlk::down); !pressed) return pressed;
        }
        if (auto pressed = press(sdlk::enter, 13); !pressed) return pressed;
    }
    return ::testing::AssertionSuccess();
}

std::vector<std::string> NarratedGame::transcript() const {
    return transcript_lines(sink.messages());
}

}  // namespace newcomer::testing
