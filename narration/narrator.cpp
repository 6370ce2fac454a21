// SPDX-License-Identifier: GPL-2.0-or-later
#include "narration/narrator.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "console/keyboard/key_buffer.h"
#include "game/game_state.h"
#include "narration/screen_words.h"
#include "runtime/runtime.h"

namespace newcomer {
namespace {

// A game number used as a row, a column, a count or an option, rounded as the game rounds.
int whole(float value) {
    return static_cast<int>(std::nearbyint(static_cast<double>(value)));
}

std::string words_of_text(std::string_view text) {
    return words_of(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string joined(const std::vector<std::string>& parts, std::string_view between) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) text += between;
        text += part;
    }
    return text;
}

std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (std::string line = words_of_text(text.substr(start, end - start)); !line.empty()) {
            lines.push_back(std::move(line));
        }
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> buttons_of(BoxButtons buttons) {
    if (buttons == BoxButtons::ok) return {"OK"};
    return {"Yes", "No"};
}

}  // namespace

Narrator::Narrator(Runtime& rt, NarrationSink& sink) : rt_(rt), sink_(sink) {
    rt_.life.set_wait_observer(this);
}

Narrator::~Narrator() {
    rt_.life.set_wait_observer(nullptr);
}

void Narrator::tell_screen_again() {
    again_.store(true, std::memory_order_release);
    // A key read or a hold passes its wait again at once, and so does the report box's wait:
    // each pass looks at the screen. The game itself only polls once more.
    rt_.life.waker.notify();
    rt_.life.box.interrupt();
}

void Narrator::menu_waiting(const GameState& state, const void*) {
    const int count = std::clamp(whole(state.M), 0, static_cast<int>(state.MU.size()) - 1);
    const int top = whole(state.TOP);
    const int column = whole(state.START);
    menu_.clear();
    for (int i = 1; i <= count; ++i) {
        const std::string text = state.MU.value_or_empty(i);
        menu_.push_back(
            {words_of_text(text), i, top + i - 1, column, static_cast<int>(text.size())});
    }
    highlighted_ = whole(state.SEL);
    menu_open_ = true;
    hook_ = Hook::menu;
    key_head_ = rt_.cmem.load(key_buffer::kHead, std::memory_order_relaxed);
    look(true);
}

void Narrator::game_waits(GameWait wait) {
    // The game thread moves the key buffer's head itself: a relaxed load sees where it is.
    const std::uint8_t head = rt_.cmem.load(key_buffer::kHead, std::memory_order_relaxed);
    const bool key_taken = head != key_head_;
    if (key_taken) menu_open_ = false;
    Hook hook = Hook::held;
    std::uint64_t box_serial = box_serial_;
    switch (wait) {
        case GameWait::key:
            hook = menu_open_ ? Hook::menu : Hook::key;
            break;
        case GameWait::held:
            hook = Hook::held;
            break;
        case GameWait::report_box:
            hook = Hook::report_box;
            box_serial = rt_.life.box.serial();
            break;
    }
    const bool fresh = key_taken || hook != hook_ || box_serial != box_serial_;
    hook_ = hook;
    key_head_ = head;
    box_serial_ = box_serial;
    look(fresh);
}

void Narrator::look(bool fresh) {
    const bool again = again_.exchange(false, std::memory_order_acq_rel);
    // The game draws nothing while it waits: the screen is looked at when a wait begins (and
    // when asked to tell it again), not at every pass of the wait.
    if (!fresh && !again) return;
    const bool changed = page_.take(rt_.screen);
    if (fresh) ++wait_number_;
    const ScreenReading& reading = changed ? reader_.read(page_) : reader_.reading();

    const WaitKind kind = kind_of_wait(reading);
    if (kind == WaitKind::menu && !menu_.empty()) menu_layout_ = reading.layout;
    const int menu_block = menu_layout_ == reading.layout && !menu_.empty()
                               ? reading.frame_block_at(menu_.front().row, menu_.front().column)
                               : -1;

    first_of_look_ = true;
    repeating_ = again;
    bool whole_screen = false;
    if (changed || again) {
        screen_messages_.clear();
        whole_screen = told_screen_.tell(reading, page_, menu_block, again, screen_messages_);
        for (std::string& text : screen_messages_)
            say(std::move(text), MessageKind::screen);
    }
    if (fresh || again) {
        switch (kind) {
            case WaitKind::menu:
                tell_menu(menu_block >= 0 ? reading.blocks[menu_block].title : std::string(),
                          whole_screen, again);
                break;
            case WaitKind::any_key:
            case WaitKind::quit_prompt:
                if (const ScreenPrompt* prompt = prompt_of(reading, kind)) {
                    say(prompt->words, MessageKind::prompt);
                }
                break;
            case WaitKind::report_box:
                tell_report(again);
                break;
            case WaitKind::none:
                break;
        }
    }
    repeating_ = false;
    if (fresh || changed) publish(kind, changed);
}

WaitKind Narrator::kind_of_wait(const ScreenReading& reading) const {
    switch (hook_) {
        case Hook::menu:
            return WaitKind::menu;
        case Hook::held:
            return WaitKind::none;
        case Hook::report_box:
            return WaitKind::report_box;
        case Hook::key:
            break;
    }
    return reading.prompt(PromptKind::quit) != nullptr ? WaitKind::quit_prompt : WaitKind::any_key;
}

const ScreenPrompt* Narrator::prompt_of(const ScreenReading& reading, WaitKind kind) const {
    if (kind == WaitKind::quit_prompt) return reading.prompt(PromptKind::quit);
    if (kind != WaitKind::any_key) return nullptr;
    const ScreenPrompt* closing = reading.prompt(PromptKind::closing);
    return closing != nullptr ? closing : reading.prompt(PromptKind::any_key);
}

void Narrator::tell_menu(const std::string& title, bool screen_told_whole, bool again) {
    const bool same_options = std::equal(
        menu_.begin(), menu_.end(), told_options_.begin(), told_options_.end(),
        [](const MenuOption& option, const std::string& told) { return option.label == told; });
    if (again || screen_told_whole || !same_options) {
        told_options_.clear();
        for (const MenuOption& option : menu_)
            told_options_.push_back(option.label);
        const std::string list = joined(told_options_, ", ");
        say(title.empty() ? list : title + ": " + list, MessageKind::options);
    }
    if (highlighted_ >= 1 && highlighted_ <= static_cast<int>(menu_.size())) {
        std::string highlight = menu_[static_cast<std::size_t>(highlighted_ - 1)].label;
        highlight += ", ";
        highlight += std::to_string(highlighted_);
        highlight += " of ";
        highlight += std::to_string(menu_.size());
        say(std::move(highlight), MessageKind::highlight);
    }
}

void Narrator::tell_report(bool again) {
    if (!again && box_serial_ == told_box_serial_) return;
    const std::optional<BoxRequest> request = rt_.life.box.current();
    if (!request) return;
    told_box_serial_ = box_serial_;
    say(words_of_text(request->caption), MessageKind::report);
    for (std::string& line : lines_of(request->text))
        say(std::move(line), MessageKind::report);
    say(joined(buttons_of(request->buttons), ", "), MessageKind::report);
}

void Narrator::say(std::string text, MessageKind kind) {
    if (text.empty()) return;
    if (!repeating_ && text == last_told_) return;  // nothing twice in a row
    Message message{std::move(text), kind, first_of_look_};
    first_of_look_ = false;
    last_told_ = message.text;
    sink_.tell(message);
}

void Narrator::publish(WaitKind kind, bool page_changed) {
    const ScreenPrompt* prompt = prompt_of(reader_.reading(), kind);
    std::optional<BoxRequest> request;
    if (kind == WaitKind::report_box) request = rt_.life.box.current();
    board_.publish([&](WaitState& state) {
        state.wait_number = wait_number_;
        state.kind = kind;
        state.columns = page_.cols();
        if (page_changed) {
            state.rows.resize(static_cast<std::size_t>(page_.rows()));
            for (int row = 1; row <= page_.rows(); ++row) {
                if (page_.row_changed(row)) {
                    row_words(page_.row(row), state.rows[static_cast<std::size_t>(row - 1)]);
                }
            }
        }
        if (kind == WaitKind::menu) {
            state.options = menu_;
            state.highlighted = highlighted_;
        } else {
            state.options.clear();
            state.highlighted = 0;
        }
        state.prompt = prompt != nullptr ? prompt->words : std::string();
        state.report_caption = request ? words_of_text(request->caption) : std::string();
        state.report_lines = request ? lines_of(request->text) : std::vector<std::string>();
        state.report_buttons = request ? buttons_of(request->buttons) : std::vector<std::string>();
    });
}

}  // namespace newcomer
