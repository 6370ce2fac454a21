// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/window/event_pass.h"

#include <SDL.h>

#include "console/window/break_key.h"

namespace newcomer {
namespace {

constexpr int kRepeatDelayMs = 500;
constexpr int kRepeatIntervalMs = 30;

KeyNumbers key_numbers(const SDL_KeyboardEvent& key, const KeyTranslation& translation) {
    const KeyNumbers reported{static_cast<std::uint32_t>(key.keysym.sym), key.keysym.unicode};
    if (!translation) return reported;
    return translation(reported, static_cast<std::uint32_t>(key.keysym.mod),
                       key.type == SDL_KEYDOWN);
}

}  // namespace

SystemKeyStates read_system_key_states() {
    const SDLMod mods = SDL_GetModState();
    const auto on = [mods](int mask) { return (mods & mask) != 0; };
    SystemKeyStates states;
    states.caps_lock = on(KMOD_CAPS);
    states.num_lock = on(KMOD_NUM);
    states.scroll_lock = false;  // SDL 1.2 does not report it
    states.left_shift = on(KMOD_LSHIFT);
    states.right_shift = on(KMOD_RSHIFT);
    states.left_ctrl = on(KMOD_LCTRL);
    states.right_ctrl = on(KMOD_RCTRL);
    states.left_alt = on(KMOD_LALT);
    states.right_alt = on(KMOD_RALT);
    return states;
}

EventPass::EventPass(Keyboard& keyboard, MessageBoxView& box, Renderer& renderer,
                     KeyTranslation translation, StrayKeyPress stray)
    : keyboard_(keyboard),
      box_(box),
      renderer_(renderer),
      translation_(std::move(translation)),
      stray_(std::move(stray)),
      routing_(keyboard, box) {
    keyboard_.on_full_screen_key([this] { renderer_.add_full_screen_presses(1); });
}

EventPass::~EventPass() {
    keyboard_.on_full_screen_key({});
}

void EventPass::start() {
    keyboard_.take_over(read_system_key_states());
    SDL_EnableUNICODE(1);
    SDL_EnableKeyRepeat(kRepeatDelayMs, kRepeatIntervalMs);
    key_repeat_on_ = true;
}

bool EventPass::events_waiting() {
    return SDL_PollEvent(nullptr) != 0;
}

bool EventPass::run() {
    // Key repeat only while the window has the keyboard, so that a key held while the window
    // loses it does not keep repeating.
    const Uint8 app_state = SDL_GetAppState();
    const bool focused = (app_state & SDL_APPINPUTFOCUS) != 0 && (app_state & SDL_APPACTIVE) != 0;
    had_focus_ = had_focus_ || focused;
    // Until the window has been reported to have the keyboard once, it is taken to have it, as
    // the classic library reports from the start. sdl12-compat reports the focus only once the
    // system's word of it has been read, which may be in the very read that brings the first
    // key; repeat switched off until then, that key, held, would never repeat.
    const bool want_repeat = focused || !had_focus_;
    if (want_repeat != key_repeat_on_) {
        if (want_repeat) {
            SDL_EnableKeyRepeat(kRepeatDelayMs, kRepeatIntervalMs);
        } else {
            SDL_EnableKeyRepeat(0, 0);
        }
        key_repeat_on_ = want_repeat;
    }
    keyboard_.sync_locks(read_system_key_states());

    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_KEYDOWN: {
                if (stray_ && stray_(static_cast<std::uint32_t>(event.key.keysym.sym))) break;
                const KeyNumbers key = key_numbers(event.key, translation_);
                // Ctrl+Pause comes as Pause with Ctrl held; the program sees Break (which the
                // report box, like Pause, does not answer). Its release is left to the Pause
                // key's: Break closes the program anyway.
                const bool ctrl = (event.key.keysym.mod & KMOD_CTRL) != 0;
                routing_.press({pc_key_down(key.sym, ctrl), key.unicode});
                break;
            }
            case SDL_KEYUP:
                routing_.release(key_numbers(event.key, translation_).sym);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (box_.is_open() && event.button.button == SDL_BUTTON_LEFT) {
                    if (const auto point = renderer_.picture_point(event.button.x, event.button.y))
                        box_.click(point->first, point->second);
                }
                break;
            case SDL_VIDEORESIZE:
                // Dragged to a new size: the next frame opens the window at that size.
                renderer_.window_resized(event.resize.w, event.resize.h);
                break;
            case SDL_QUIT:
                return false;
            default:
                break;
        }
    }
    return true;
}

}  // namespace newcomer
