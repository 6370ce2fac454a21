// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the narration's messages say of what the game waits for. The narration tells what a wait
// asks of the player last of all it tells at the wait, once a menu has emptied the key buffer,
// and nothing more until the next key: a menu's highlight ("LABEL, k of m"), a prompt, or the
// report box's answers. So a message heard last that is one of these, after a key, says the
// game has taken the key and waits for the next.

#include <optional>
#include <string>
#include <utility>

namespace newcomer::testing {

// "LABEL, k of m": the highlight k of a menu of m options.
std::optional<std::pair<int, int>> highlight_of(const std::string& text);
// "PRESS ANY KEY", "Press any key to continue", "QUIT (Y/N)".
bool is_prompt(const std::string& text);
// A highlight, a prompt or the report box's answers ("Yes, No"; "OK" for the critical error).
bool asks_the_player(const std::string& text);

}  // namespace newcomer::testing
