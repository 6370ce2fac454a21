// SPDX-License-Identifier: GPL-2.0-or-later
#include "narration/teller.h"

#include <algorithm>
#include <string_view>

#include "narration/screen_words.h"

namespace newcomer {
namespace {

// Turns one sighting at a time into messages for the sink and a wait state for the board. look()
// first brings the page copy up to date, tells the screen's new words, then the menu, prompt or
// report box, and publishes last. Everything told goes through say(), which drops empty texts and
// immediate repeats. The page copy, the menu and what was told carry over from look to look, so
// sightings must come in the order they were taken.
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

// The last line needs no newline: find() then gives npos, cut to the size, and start passes the
// end. "A\n\nB" (size 4) takes start through 0, 2, 3 and 5 and gives "A" and "B"; the empty middle
// line is dropped.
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

void Teller::look(const Sighting& sighting) {
    // Comes before anything reads page_: a sighting carries only the rows that changed, so one
    // left out would leave the copy behind.
    const bool changed = page_.take(sighting);
    if (sighting.fresh) wait_number_ = sighting.wait_number;
    if (sighting.hook == WaitHook::menu) take_menu(sighting);
    const ScreenReading& reading = changed ? reader_.read(page_) : reader_.reading();

    const WaitKind kind = kind_of_wait(sighting.hook, reading);
    // The layout is kept with the menu, so a later look without a menu wait still finds its frame
    // while the layout is the same, and leaves it out of the screen's text.
    if (kind == WaitKind::menu && !menu_.empty()) menu_layout_ = reading.layout;
    const int menu_block = menu_layout_ == reading.layout && !menu_.empty()
                               ? reading.frame_block_at(menu_.front().row, menu_.front().column)
                               : -1;

    first_of_look_ = true;
    repeating_ = sighting.again;
    bool whole_screen = false;
    if (changed || sighting.again) {
        screen_messages_.clear();
        // The result can be true without being asked for, on a new layout; tell_menu() then lists
        // the options again even if they are the same.
        whole_screen =
            told_screen_.tell(reading, page_, menu_block, sighting.again, screen_messages_);
        for (std::string& text : screen_messages_)
            say(std::move(text), MessageKind::screen);
    }
    switch (kind) {
        case WaitKind::menu:
            // The menu's frame was skipped above, so its title is told here, ahead of the options.
            tell_menu(menu_block >= 0 ? reading.blocks[menu_block].title : std::string(),
                      whole_screen, sighting.again);
            break;
        case WaitKind::any_key:
        case WaitKind::quit_prompt:
            if (const ScreenPrompt* prompt = prompt_of(reading, kind)) {
                say(prompt->words, MessageKind::prompt);
            }
            break;
        case WaitKind::report_box:
            if (sighting.again || sighting.box_serial != told_box_serial_) tell_report(sighting);
            break;
        case WaitKind::none:
            break;
    }
    repeating_ = false;
    // A look that neither begins a wait nor changes the page leaves the board and its change count
    // alone.
    if (sighting.fresh || changed) publish(sighting, kind, changed);
}

void Teller::take_menu(const Sighting& sighting) {
    highlighted_ = sighting.highlighted;
    // Without new options the sighting's row and column are not filled in either, so menu_ stays
    // as it is and only the highlight moves.
    if (!sighting.options_changed) return;
    menu_.resize(sighting.options.size());
    for (std::size_t i = 0; i < menu_.size(); ++i) {
        const std::string& text = sighting.options[i];
        const int index = static_cast<int>(i) + 1;
        // Options stand on consecutive rows: with menu_top 5, the third has index 3 and row 5 + 3
        // - 1 = 7. The width is taken from the untrimmed text, one byte to a cell.
        menu_[i] = {words_of_text(text), index, sighting.menu_top + index - 1, sighting.menu_column,
                    static_cast<int>(text.size())};
    }
}

WaitKind Teller::kind_of_wait(WaitHook hook, const ScreenReading& reading) const {
    switch (hook) {
        case WaitHook::menu:
            return WaitKind::menu;
        case WaitHook::held:
            return WaitKind::none;
        case WaitHook::report_box:
            return WaitKind::report_box;
        case WaitHook::key:
            break;
    }
    // A key wait is told apart by the page alone; without a quit prompt it counts as any_key, even
    // when no prompt shows.
    return reading.prompt(PromptKind::quit) != nullptr ? WaitKind::quit_prompt : WaitKind::any_key;
}

const ScreenPrompt* Teller::prompt_of(const ScreenReading& reading, WaitKind kind) const {
    if (kind == WaitKind::quit_prompt) return reading.prompt(PromptKind::quit);
    if (kind != WaitKind::any_key) return nullptr;
    const ScreenPrompt* closing = reading.prompt(PromptKind::closing);
    return closing != nullptr ? closing : reading.prompt(PromptKind::any_key);
}

void Teller::tell_menu(const std::string& title, bool screen_told_whole, bool again) {
    // Compares lengths as well as labels, so an option added or removed also has the list told
    // again.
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
    // A highlight outside 1..size tells nothing. With 5 options and highlighted_ 3, the message is
    // the third label followed by ", 3 of 5".
    if (highlighted_ >= 1 && highlighted_ <= static_cast<int>(menu_.size())) {
        std::string highlight = menu_[static_cast<std::size_t>(highlighted_ - 1)].label;
        highlight += ", ";
        highlight += std::to_string(highlighted_);
        highlight += " of ";
        highlight += std::to_string(menu_.size());
        say(std::move(highlight), MessageKind::highlight);
    }
}

void Teller::tell_report(const Sighting& sighting) {
    // Returns before the serial is remembered, so a box that arrives later under the same number
    // is still told.
    if (!sighting.box) return;
    told_box_serial_ = sighting.box_serial;
    say(words_of_text(sighting.box->caption), MessageKind::report);
    for (std::string& line : lines_of(sighting.box->text))
        say(std::move(line), MessageKind::report);
    say(joined(buttons_of(sighting.box->buttons), ", "), MessageKind::report);
}

void Teller::say(std::string text, MessageKind kind) {
    if (text.empty()) return;
    if (!repeating_ && text == last_told_) return;  // nothing twice in a row
    Message message{std::move(text), kind, first_of_look_, wait_number_};
    // Cleared only once a message really goes out: if the look's first text is dropped as a
    // repeat, the next one still carries the mark.
    first_of_look_ = false;
    last_told_ = message.text;
    sink_.tell(message);
}

void Teller::publish(const Sighting& sighting, WaitKind kind, bool page_changed) {
    const ScreenPrompt* prompt = prompt_of(reader_.reading(), kind);
    const bool box = kind == WaitKind::report_box && sighting.box;
    // Runs under the board's lock and changes the last state in place, so each field must be set
    // or deliberately kept.
    board_.publish([&](WaitState& state) {
        state.wait_number = wait_number_;
        state.kind = kind;
        state.columns = page_.cols();
        if (page_changed) {
            state.rows.resize(static_cast<std::size_t>(page_.rows()));
            for (int row = 1; row <= page_.rows(); ++row) {
                // Unchanged rows keep the words published before. Page rows count from 1 and
                // state.rows from 0, so row 1 goes to rows[0].
                if (page_.row_changed(row)) {
                    row_words(page_.row(row), state.rows[static_cast<std::size_t>(row - 1)]);
                }
            }
        }
        if (kind == WaitKind::menu) {
            state.options = menu_;
            state.highlighted = highlighted_;
        } else {
            // Emptied on the board only; menu_ itself stays, for leaving out its frame in later
            // looks.
            state.options.clear();
            state.highlighted = 0;
        }
        state.prompt = prompt != nullptr ? prompt->words : std::string();
        state.report_caption = box ? words_of_text(sighting.box->caption) : std::string();
        state.report_lines = box ? lines_of(sighting.box->text) : std::vector<std::string>();
        state.report_buttons = box ? buttons_of(sighting.box->buttons) : std::vector<std::string>();
    });
}

}  // namespace newcomer
