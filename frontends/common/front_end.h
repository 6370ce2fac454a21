// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A front end: what the program shows the game on, reads the player's keys from and paces its
// main loop by, and how that starts and ends. The window, the terminal and the browser page each
// implement it once, in a folder of their own; the program (program.h) calls it in one order and
// never asks which front end it has.
//
// Everything here runs on the thread the program started on (the event thread), in this order:
// open(), start(), watch(); then show(), read() and pace() for as long as the program runs;
// end() once the game has ended. A front end is built on the runtime's EventSide
// (runtime/runtime_sides.h): the records the event thread may touch, and no others.

#include <cstdint>
#include <optional>

#include "services/core/give_way.h"

namespace newcomer {

class KeyRouting;
class MainLoopPass;
class NarrationSink;
class Narrator;

class FrontEnd {
  public:
    virtual ~FrontEnd() = default;

    // --- Start ---------------------------------------------------------------------------------
    // First of all, before the clock's base (which waits up to a second) and SDL: what can refuse
    // the start at once (no terminal to play in). An exit status ends the program there, its
    // reason already on standard error.
    virtual std::optional<int> open() { return std::nullopt; }
    // The SDL subsystems the front end needs; audio is started apart, and may fail.
    virtual std::uint32_t sdl_subsystems() const = 0;
    // SDL did not start ("Unable to init SDL: ..." is on standard error): what to add.
    virtual void sdl_not_started() {}
    // SDL has started: the keyboard's key states taken over, the window or the terminal set up.
    // An exit status ends the program there (a window larger than the screen: 2).
    virtual std::optional<int> start() = 0;

    // The narration (narration/narrator.h). The front end's own carrier of its messages (the
    // page's, for screen readers); nothing by default: only speech, where the player asked for
    // it, carries them.
    virtual NarrationSink* narration_sink() { return nullptr; }
    // Whether the front end reads the narration's wait state (the terminal's cursor on the
    // highlighted option): the narration then watches the game even with nothing to tell.
    virtual bool reads_wait_state() const { return false; }
    // Whether the front end has its own carrier's messages told when it has the time
    // (Telling::when_asked: the page, whose one thread runs the game too, has them told once it
    // is idle, Narrator::tell_waiting()); otherwise they are told at the game's waits.
    virtual bool tells_when_asked() const { return false; }
    // After start(), where the narration watches the game.
    virtual void watch(Narrator&) {}

    // Where the key presses of each event pass go (key_routing.h), there from construction: the
    // program adds its own keys (F2) before start(), so they are asked before the front end's.
    virtual KeyRouting& key_routing() = 0;

    // --- Show and read: the main loop's passes (main_loop_pass.h) --------------------------------
    // A render pass; returns whether something new is shown.
    virtual bool show() = 0;
    // An event pass; returns false when the program is to end (the window was closed).
    virtual bool read() = 0;

    // --- Pace ----------------------------------------------------------------------------------
    // How the game's waits let the main loop run. By default (empty) the game has a thread of
    // its own, its waits sleep, and the main loop runs on this thread through pace(). Where the
    // game and the main loop share this thread (the page's), a GiveWay that runs the passes that
    // are due; it serves the clock's first wait too, before start(), when no pass can run yet.
    // (How long a key read of the game that finds no key sleeps is the front end's as well: the
    // runtime is built with it, Program::FrontEndChoice.)
    virtual GiveWay give_way() { return {}; }
    // With the game on a thread of its own: waits for the main loop's next pass and runs it
    // (`pass.run()`, and passes out of turn where the front end wants them); false once the
    // program is to end. The default is the original program's pace: 15 ms and then 1 ms slept,
    // each at least as long as asked, so a pass comes about every 16 ms. Not called where
    // give_way() gives a GiveWay: the passes then run inside the game's waits.
    virtual bool pace(MainLoopPass& pass);

    // --- End -----------------------------------------------------------------------------------
    // The shutdown's last step, once the game has ended and every file is closed: the window's
    // pointer hidden and freed, the window remembered, the terminal given back.
    virtual void end() = 0;
};

}  // namespace newcomer
