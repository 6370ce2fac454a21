// SPDX-License-Identifier: GPL-2.0-or-later
// Figures for tools/benchmarks.sh: the page read by Orca at its defaults, in Chromium and in
// Firefox, on the screen reader tests' desktop (their stand-in speech server, which speaks at a
// quick voice's pace; Orca's own timing is real):
//   - from the load (the browser started on the page, then F5) to Orca's first word of the page
//     ("load_to_first_speech_ms") and to the first word of the title screen
//     ("load_to_title_ms"), where the game waits for its first key;
//   - from a key (Down or Up, sent as a keyboard sends it, once Orca has said everything) to the
//     first word of the highlight it moves ("key_to_highlight_ms").
//
//   newcomer_screen_reader_bench [LOADS [MOVES]]     (5 and 10 by default) prints JSON
// Each figure is given as {"median", "max", "n"} in milliseconds.

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/screen_reader/orca_page.h"

namespace newcomer::testing {
namespace {

using Clock = VoiceServer::Clock;
using namespace std::chrono_literals;

double ms_between(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

nlohmann::json summary(std::vector<double> values) {
    if (values.empty()) return nullptr;
    std::ranges::sort(values);
    return {{"median", values[values.size() / 2]}, {"max", values.back()}, {"n", values.size()}};
}

// The figures of one browser; nothing where the page did not play.
nlohmann::json measure(Browser browser, int loads, int moves) {
    OrcaPage page(browser);
    std::vector<double> first_speech, title;
    for (int load = 0; load < loads; ++load) {
        const Clock::time_point began = Clock::now();
        if (!page.load()) {
            std::cerr << "load " << load + 1 << ": the title screen was not heard\n"
                      << page.orca.transcript();
            return nullptr;
        }
        const std::vector<VoiceServer::Utterance> heard = page.orca.heard();
        // Orca's first word of the page: its echo of F5 is not.
        for (const VoiceServer::Utterance& utterance : heard) {
            if (utterance.text != "F5" && utterance.began) {
                first_speech.push_back(ms_between(began, *utterance.began));
                break;
            }
        }
        const std::string words = announced(looks_of("title").front());
        for (const VoiceServer::Utterance& utterance : heard) {
            if (spoken_words(utterance.text) == spoken_words(words) && utterance.began) {
                title.push_back(ms_between(began, *utterance.began));
                break;
            }
        }
        if (!page.orca.settles(500ms)) return nullptr;
    }
    std::vector<double> highlight;
    const std::vector<std::string> said = {"PLAY GAME, 2 of 3", "READ STORY, 1 of 3"};
    for (int move = 0; move < moves; ++move) {
        const std::string key = move % 2 == 0 ? "Down" : "Up";
        const Clock::time_point pressed = Clock::now();
        page.key(key);
        VoiceServer::Utterance found;
        if (!page.orca.says(said[static_cast<std::size_t>(move % 2)], 30s, &found)) {
            std::cerr << "move " << move + 1 << " was not heard\n";
            return nullptr;
        }
        highlight.push_back(ms_between(pressed, *found.began));
        if (!page.orca.settles(300ms)) return nullptr;
    }
    return {{"load_to_first_speech_ms", summary(first_speech)},
            {"load_to_title_ms", summary(title)},
            {"key_to_highlight_ms", summary(highlight)}};
}

}  // namespace
}  // namespace newcomer::testing

int main(int argc, char** argv) {
    using namespace newcomer::testing;
    const int loads = argc > 1 ? std::max(1, std::stoi(argv[1])) : 5;
    const int moves = argc > 2 ? std::max(1, std::stoi(argv[2])) : 10;
    nlohmann::json out;
    out["chromium"] = measure(Browser::chromium, loads, moves);
    out["firefox"] = measure(Browser::firefox, loads, moves);
    std::cout << out.dump(2) << "\n";
    return out["chromium"].is_null() || out["firefox"].is_null() ? 1 : 0;
}
