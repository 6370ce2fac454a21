// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/common/program.h"

#include <utility>

#include "console/keyboard/sdl_key_numbers.h"
#include "console/window/key_routing.h"
#include "frontends/common/main_loop_pass.h"
#include "frontends/common/shut_down.h"
#include "frontends/common/startup_steps.h"
#include "services/core/exit_statuses.h"

namespace newcomer {
namespace {

// With speech, F2 tells the whole screen again; the game never sees it.
constexpr std::uint32_t kTellScreenAgainKey = sdl_key::f1 + 1;

}  // namespace

Program::Program(const FrontEndChoice& front_end, std::vector<std::string> arguments,
                 MakeSpeech speech)
    : arguments_(std::move(arguments)),
      make_speech_(std::move(speech)),
      rt_(sdl_ticks, front_end.empty_key_poll),
      front_end_(front_end.make(rt_)) {}

int Program::run() {
    // What can refuse the start at once, before the clock's base takes its second.
    if (const auto refused = front_end_->open()) return *refused;
    // The program's own keys come before the front end's (key_routing.h).
    if (make_speech_) {
        front_end_->key_routing().add_own_key(
            [this](KeyNumbers key) { return tell_screen_again(key.sym); });
    }
    const GiveWay give_way = front_end_->give_way();
    sdl_.start_ticks();
    start_clock(rt_, arguments_, give_way);
    if (!sdl_.start(front_end_->sdl_subsystems())) {
        front_end_->sdl_not_started();
        return exit_status::kNoStart;
    }
    // The screen the game starts on, which the front end may look at as it starts (the window's
    // size is chosen for its picture): the key buffer empty, text mode 0 (80 x 25, cleared).
    rt_.start_screen();
    if (const auto refused = front_end_->start()) return *refused;
    start_narration(give_way);

    game_.emplace(rt_, give_way, narrator_ ? &*narrator_ : nullptr);
    if (give_way) {
        // One thread: the game runs here, the main loop's passes inside its waits, until the
        // passes have requested the stop and the game has ended.
        game_->here();
    } else {
        // No thread, no game: the reason is on standard error, nothing has been shown, and the
        // program ends with status 0, as the original did.
        if (!game_thread_.start(*game_)) return exit_status::kNormal;
        MainLoopPass pass(rt_, *front_end_);
        while (front_end_->pace(pass)) {
        }
        rt_.life.request_stop();
        // The game thread ends at its next statement check or wait.
        game_thread_.join();
    }
    const int status = finish_shut_down(rt_);
    front_end_->end();
    return status;
}

void Program::start_narration(const GiveWay& give_way) {
    if (make_speech_) speech_ = make_speech_();
    NarrationSink* sink = speech_ ? speech_.get() : front_end_->narration_sink();
    if (sink == nullptr && !front_end_->reads_wait_state()) return;  // nothing watches the game
    // Where the narration reads the screen into words, chosen here once: on a thread of its own
    // where it is spoken beside a game thread, so that the game thread only copies the screen at
    // a wait and goes on (speech, heard tens of milliseconds later anyway, loses nothing by the
    // thread's 10 ms); when the front end asks where it says so (the page, which has no other
    // thread: the game copies, and the page has the copies told once it is idle); on the game
    // thread everywhere else: a narration nobody hears (the terminal's, for where the highlight
    // is) needs only the wait state, published at the wait itself, without a thread that would
    // wake for nothing.
    const Telling telling = speech_ && !give_way ? Telling::on_its_own_thread
                            : !speech_ && front_end_->tells_when_asked()
                                ? Telling::when_asked
                                : Telling::on_the_game_thread;
    narrator_.emplace(rt_, sink != nullptr ? *sink : unheard_, telling);
    front_end_->watch(*narrator_);
}

bool Program::tell_screen_again(std::uint32_t sym) {
    if (sym != kTellScreenAgainKey || !narrator_) return false;
    narrator_->tell_screen_again();
    return true;
}

}  // namespace newcomer
