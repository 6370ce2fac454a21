// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The program: one object that owns everything the game runs on, starts it in the one order
// every front end shares, runs it until it is closed, shuts it down and returns the exit status.
//
// It owns, in this order, SDL itself, the runtime, the front end, the narration and the game
// thread, and so ends them in the reverse order: the game thread joined, the narration ended, the
// front end's window or terminal given back, the runtime's audio device closed, then SDL_Quit.
// A `main` builds one (the launcher's picks the front end) and returns what run() returns.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontends/common/front_end.h"
#include "frontends/common/game_start.h"
#include "frontends/common/game_thread.h"
#include "frontends/common/sdl_session.h"
#include "narration/narration_sink.h"
#include "narration/narrator.h"
#include "runtime/runtime.h"

namespace newcomer {

class Program {
  public:
    // Builds the front end on the event thread's side of the program's runtime.
    using MakeFrontEnd = std::function<std::unique_ptr<FrontEnd>(EventSide rt)>;
    // The front end the program runs in: how to build it, and how long a key read of the game
    // that finds no key sleeps before it says so (a stored key, a raised statement check or a
    // stop ends the sleep at once), which the runtime is built with: the front end's pace says
    // how long is best.
    struct FrontEndChoice {
        MakeFrontEnd make;
        std::chrono::milliseconds empty_key_poll = KeyReads::kEmptyPollWait;
    };
    // Makes the speaker that says the narration's messages (speech, frontends/speech).
    using MakeSpeech = std::function<std::unique_ptr<NarrationSink>()>;

    // `arguments` (the command line's, options left out) make the command string, which the
    // game never reads. `speech`, where the player asked for the narration spoken, makes the
    // speaker once the front end has started; F2 then tells the whole screen again.
    Program(const FrontEndChoice& front_end, std::vector<std::string> arguments,
            MakeSpeech speech = {});
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Starts the program, runs it until it is closed and shuts it down; returns the exit status
    // (services/core/exit_statuses.h). Called once, on the thread the program started on, with
    // the working folder the game's files are in.
    int run();

  private:
    // The narration watching the game, where anything carries or reads it.
    void start_narration(const GiveWay& give_way);
    // The program's own key: F2 tells the whole screen again where the narration is spoken.
    bool tell_screen_again(std::uint32_t sym);

    // What the narration tells where nothing carries it: the front end reads its wait state only.
    class Unheard final : public NarrationSink {
      public:
        void tell(const Message&) override {}
    };

    std::vector<std::string> arguments_;
    MakeSpeech make_speech_;

    SdlSession sdl_;
    Runtime rt_;
    std::unique_ptr<FrontEnd> front_end_;
    // The narration: its carrier, then the narrator that tells it.
    std::unique_ptr<NarrationSink> speech_;
    Unheard unheard_;
    std::optional<Narrator> narrator_;
    // The game: how it starts, and its thread where it has one.
    std::optional<GameStart> game_;
    GameThread game_thread_;
};

}  // namespace newcomer
