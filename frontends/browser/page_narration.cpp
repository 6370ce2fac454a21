// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/browser/page_narration.h"

#include <emscripten.h>

#include <algorithm>
#include <string>
#include <vector>

#include "narration/narrator.h"

namespace {

// The page's side is window.newcomerNarration (page/narration.js). A page without it, or a
// fault in it, costs the game nothing: the fault is logged and the game goes on.
// clang-format off
EM_JS(void, newcomer_page_tell, (const char* text, int kind, int cut_short), {
    try {
        if (window.newcomerNarration)
            window.newcomerNarration.tell(UTF8ToString(text), kind, cut_short !== 0);
    } catch (e) {
        console.error('the page could not take a message: ' + e);
    }
});

// `rows` holds the rows that changed, `options` and `places` one line each, apart by line feeds
// (none ever holds one); a changed row is "index<tab>words" (0-based; words never hold a tab),
// a place "row column width", the cells of an option's highlight bar. The wait's number tells
// each wait from the one before (a move of the highlight begins a new one).
EM_JS(void, newcomer_page_show_wait,
      (int kind, const char* rows, const char* options, int highlighted, const char* places,
       int columns, double wait_number), {
    try {
        if (window.newcomerNarration) {
            var lines = function(text) { return text ? text.split('\n') : []; };
            var where = lines(UTF8ToString(places)).map(function(place) {
                var cells = place.split(' ').map(Number);
                return {row: cells[0], column: cells[1], width: cells[2]};
            });
            var changed = lines(UTF8ToString(rows)).map(function(row) {
                var tab = row.indexOf('\t');
                return [Number(row.slice(0, tab)), row.slice(tab + 1)];
            });
            window.newcomerNarration.show(kind, changed, lines(UTF8ToString(options)),
                                          highlighted,
                                          {places: where, columns: columns, wait: wait_number});
        }
    } catch (e) {
        console.error('the page could not show the wait: ' + e);
    }
});

// Calls newcomer_page_tell_waiting(page, narrator) once the page is idle: after the browser's
// frames and events (its idle callback, which comes within a few frames at most), or as a task
// after the page's others where the browser has none. Not once the program has ended.
EM_JS(void, newcomer_page_when_idle, (void* page, void* narrator), {
    var tell = function() {
        if (ABORT) return;
        try {
            Module['_newcomer_page_tell_waiting'](page, narrator);
        } catch (e) {
            console.error('the page could not tell the narration: ' + e);
        }
    };
    if (typeof requestIdleCallback === 'function') requestIdleCallback(tell, {timeout: 30});
    else setTimeout(tell, 0);
});
// clang-format on

template <typename Item, typename Text>
std::string joined_lines(const std::vector<Item>& items, Text text) {
    std::string out;
    for (const Item& item : items) {
        if (!out.empty()) out += '\n';
        out += text(item);
    }
    return out;
}

}  // namespace

// The page's idle callback comes back into the program here (the game itself waits meanwhile:
// nothing here waits or sleeps).
extern "C" EMSCRIPTEN_KEEPALIVE void newcomer_page_tell_waiting(newcomer::PageNarration* page,
                                                                newcomer::Narrator* narrator) {
    page->tell_waiting(*narrator);
}

namespace newcomer {

void PageNarration::tell(const Message& message) {
    newcomer_page_tell(message.text.c_str(), static_cast<int>(message.kind),
                       message.cut_short ? 1 : 0);
}

void PageNarration::give_way(Narrator& narrator) {
    if (asked_ || !narrator.sightings_waiting()) return;
    asked_ = true;
    newcomer_page_when_idle(this, &narrator);
}

void PageNarration::tell_waiting(Narrator& narrator) {
    asked_ = false;
    narrator.tell_waiting();
    show_wait(narrator);
}

void PageNarration::show_wait(const Narrator& narrator) {
    const std::uint64_t changes = narrator.wait_state_changes();
    if (changes == shown_changes_) return;
    shown_changes_ = changes;
    const WaitState state = narrator.wait_state();
    // Only the rows that differ from what the page holds.
    std::string rows;
    const std::size_t count = std::max(state.rows.size(), shown_rows_.size());
    shown_rows_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& now = i < state.rows.size() ? state.rows[i] : std::string();
        if (now == shown_rows_[i]) continue;
        shown_rows_[i] = now;
        if (!rows.empty()) rows += '\n';
        rows += std::to_string(i);
        rows += '\t';
        rows += now;
    }
    const std::string options =
        joined_lines(state.options, [](const MenuOption& option) { return option.label; });
    const std::string places = joined_lines(state.options, [](const MenuOption& option) {
        return std::to_string(option.row) + ' ' + std::to_string(option.column) + ' ' +
               std::to_string(option.width);
    });
    newcomer_page_show_wait(static_cast<int>(state.kind), rows.c_str(), options.c_str(),
                            state.kind == WaitKind::menu ? state.highlighted : 0, places.c_str(),
                            state.columns, static_cast<double>(state.wait_number));
}

}  // namespace newcomer
