// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/browser/page_narration.h"

#include <emscripten.h>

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

// `rows`, `options` and `places` hold one line each, apart by line feeds (none ever holds
// one); a place is "row column width", the cells of an option's highlight bar. The wait's
// number tells each wait from the one before (a move of the highlight begins a new one).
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
            window.newcomerNarration.show(kind, lines(UTF8ToString(rows)),
                                          lines(UTF8ToString(options)), highlighted,
                                          {places: where, columns: columns, wait: wait_number});
        }
    } catch (e) {
        console.error('the page could not show the wait: ' + e);
    }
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

namespace newcomer {

void PageNarration::tell(const Message& message) {
    newcomer_page_tell(message.text.c_str(), static_cast<int>(message.kind),
                       message.cut_short ? 1 : 0);
}

void PageNarration::show_wait(const Narrator& narrator) {
    const std::uint64_t changes = narrator.wait_state_changes();
    if (changes == shown_changes_) return;
    shown_changes_ = changes;
    const WaitState state = narrator.wait_state();
    const std::string rows = joined_lines(state.rows, [](const std::string& row) { return row; });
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
