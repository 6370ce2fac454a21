// SPDX-License-Identifier: GPL-2.0-or-later
// The program object (frontends/common/program.h) over a front end that shows nothing: the one
// order in which it asks the front end to start and end, the exit status of each way a start is
// refused, the narration watching where the front end reads it, and speech made only once the
// front end has started, with F2 then the program's own key.

#include "frontends/common/program.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "console/keyboard/sdl_key_numbers.h"
#include "console/window/key_routing.h"
#include "console/window/message_box_view.h"
#include "frontends/common/main_loop_pass.h"
#include "tests/support/game_session.h"
#include "tests/support/poll_until.h"

namespace newcomer::testing {
namespace {

constexpr std::uint32_t kF2 = sdl_key::f1 + 1;

// What speech would have said, for the test to read on its own thread.
class HeardSpeech final : public NarrationSink {
  public:
    void tell(const Message&) override {
        std::lock_guard lock(mutex_);
        ++told_;
    }
    int told() const {
        std::lock_guard lock(mutex_);
        return told_;
    }

  private:
    mutable std::mutex mutex_;
    int told_ = 0;
};

// How the front end behaves at each step of the start.
struct Script {
    const char* name = "";
    std::optional<int> open_refuses = std::nullopt;
    bool sdl_fails = false;
    std::optional<int> start_refuses = std::nullopt;
    bool reads_wait_state = false;
    int status = 0;
    std::vector<std::string> calls = {};  // what the program asks of the front end, in order
};

void PrintTo(const Script& script, std::ostream* out) {
    *out << script.name;
}

// Records what the program asks of it, and ends the program once the game shows its main menu
// (pressing F2 first where speech is heard, and waiting for it to be told again). It sees what a
// front end sees of the runtime: its event side.
class RecordingFrontEnd final : public FrontEnd {
  public:
    RecordingFrontEnd(EventSide rt, const Script& script, std::vector<std::string>& calls,
                      HeardSpeech* const& speech)
        : rt_(rt), script_(script), calls_(calls), speech_(speech) {}

    std::optional<int> open() override {
        calls_.push_back("open");
        return script_.open_refuses;
    }
    std::uint32_t sdl_subsystems() const override { return script_.sdl_fails ? SDL_INIT_VIDEO : 0; }
    void sdl_not_started() override { calls_.push_back("sdl_not_started"); }
    std::optional<int> start() override {
        calls_.push_back("start");
        return script_.start_refuses;
    }
    bool reads_wait_state() const override { return script_.reads_wait_state; }
    void watch(Narrator&) override { calls_.push_back("watch"); }
    KeyRouting& key_routing() override { return routing_; }
    // A frame that draws nothing, but grants the display hand-off as every front end's does, and
    // reads the page under it.
    bool show() override {
        return rt_.handoff.frame(
            [this] {
                main_menu_shown_ = main_menu_shown_ || shows_main_menu();
                return false;
            },
            [] {});
    }
    bool read() override { return true; }

    bool pace(MainLoopPass& pass) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (!closing_ && main_menu_shown_) {
            closing_ = true;
            calls_.push_back("menu");
            if (speech_ != nullptr) {
                EXPECT_TRUE(poll_until([&] { return speech_->told() > 0; }));
                const int told = speech_->told();
                routing_.press({kF2, 0});
                EXPECT_TRUE(poll_until([&] { return speech_->told() > told; }))
                    << "F2 did not tell the screen again";
            }
            rt_.life.request_close();
        }
        return pass.run();
    }

    void end() override { calls_.push_back("end"); }

  private:
    bool shows_main_menu() const {
        for (int row = 1; row <= 25; ++row) {
            if (rt_.screen.row_text(row).find("PLAY GAME") != std::string::npos) return true;
        }
        return false;
    }

    EventSide rt_;
    const Script& script_;
    std::vector<std::string>& calls_;
    HeardSpeech* const& speech_;
    MessageBoxView box_{rt_.life.box};
    KeyRouting routing_{rt_.keyboard, box_};
    bool main_menu_shown_ = false;
    bool closing_ = false;
};

class ProgramRun : public ::testing::Test {
  protected:
    ProgramRun() {
        folder.write("9.TXT", numbered_lines("LINE ", 245));
        folder.write("9.STY", numbered_lines("STORY ", 20));
    }

    // Runs a program over the script's front end; with `speech`, where the player asked for it.
    int run(const Script& script, bool speech = false) {
        Program::MakeSpeech make_speech;
        if (speech) {
            make_speech = [this] {
                ++speakers_made;
                auto made = std::make_unique<HeardSpeech>();
                heard = made.get();
                return made;
            };
        }
        const Program::FrontEndChoice front_end{[&](EventSide rt) {
            return std::make_unique<RecordingFrontEnd>(rt, script, calls, heard);
        }};
        Program program(front_end, {}, make_speech);
        return program.run();
    }

    TempWorkFolder folder;
    std::vector<std::string> calls;
    HeardSpeech* heard = nullptr;
    int speakers_made = 0;
};

class ProgramStarts : public ProgramRun, public ::testing::WithParamInterface<Script> {};

TEST_P(ProgramStarts, AsksTheFrontEndInOneOrderAndEndsWithItsStatus) {
    const Script& script = GetParam();
    // An SDL video driver that does not exist: SDL_Init with video fails.
    if (script.sdl_fails) setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    const int status = run(script);
    if (script.sdl_fails) unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(status, script.status);
    EXPECT_EQ(calls, script.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ProgramStarts,
    ::testing::Values(
        Script{.name = "Plays", .calls = {"open", "start", "menu", "end"}},
        Script{.name = "WatchesTheNarrationWhereItReadsTheWaitState",
               .reads_wait_state = true,
               .calls = {"open", "start", "watch", "menu", "end"}},
        Script{.name = "RefusedAtOpen", .open_refuses = 100, .status = 100, .calls = {"open"}},
        Script{.name = "SdlDoesNotStart",
               .sdl_fails = true,
               .status = 100,
               .calls = {"open", "sdl_not_started"}},
        Script{
            .name = "RefusedAtStart", .start_refuses = 2, .status = 2, .calls = {"open", "start"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ProgramRun, SpeechIsMadeOnceTheFrontEndHasStartedAndF2TellsTheScreenAgain) {
    const Script plays{.name = "Plays"};
    EXPECT_EQ(run(plays, true), 0);
    EXPECT_EQ(speakers_made, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"open", "start", "watch", "menu", "end"}));
}

TEST_F(ProgramRun, NoSpeechIsMadeForAStartThatIsRefused) {
    // A speaker connects to the speech server and may say on standard error that none answers:
    // nothing of that for a command line refused after SDL has started.
    const Script refused{.name = "RefusedAtStart", .start_refuses = 2};
    EXPECT_EQ(run(refused, true), 2);
    EXPECT_EQ(speakers_made, 0);
}

}  // namespace
}  // namespace newcomer::testing
