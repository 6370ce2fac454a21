// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What each thread may touch of the runtime (runtime.h): a view of only its own records and of
// the shared ones, each reached through its own operations. The runtime's owner (the program, a
// test) holds the whole Runtime; the game gets a GameSide, a front end an EventSide. A view is
// made from the Runtime where it is needed, and it cannot be turned back into the whole.

namespace newcomer {

class Clock;
class DisplayHandoff;
class FileTable;
class KeyReads;
class Keyboard;
class Lifecycle;
class Rng;
class Runtime;
class SoundSystem;
class TextScreen;

// The game thread's: the key reads, the open files and the generator are its own; the clock it
// only reads; the lifecycle, the text pages it writes and the sound it queues are shared. Not
// the keyboard's event side, which stores the keys, nor the renderer's side of the hand-off.
struct GameSide {
    GameSide(Runtime& rt);  // implicit: a Runtime passes where its game side is asked for

    Lifecycle& life;
    TextScreen& screen;
    KeyReads& keys;
    SoundSystem& sound;
    FileTable& files;
    const Clock& clock;
    Rng& rng;
};

// The event thread's, once the game runs: the keyboard's event side, the text pages to show
// (read only, under the display hand-off), the renderer's side of the hand-off, the tone queue's
// step, the lifecycle's flags and the report box. Not the game's key reads, files or generator.
struct EventSide {
    EventSide(Runtime& rt);  // implicit, as GameSide

    Lifecycle& life;
    Keyboard& keyboard;
    const TextScreen& screen;
    DisplayHandoff& handoff;
    SoundSystem& sound;
};

}  // namespace newcomer
