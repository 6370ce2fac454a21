// SPDX-License-Identifier: GPL-2.0-or-later
// The browser build's measures for tools/benchmarks.sh, printed as one JSON object (figures,
// not checks; the site's size is measured by the script itself):
//   - page load to the first picture of the title screen, from the navigation's start, over
//     fresh browsers, with the program's wait for the clock's next second (the clock base
//     sits on a second boundary) counted apart;
//   - the same with the server gone, the site started from what the service worker kept
//     after one visit, in one browser;
//   - a tap on an option of a phone's page to the option chosen (the highlight moved the
//     shorter way round, one key a move, then Enter) and to the game's answer (its next wait),
//     for an option three rows below the highlight (one move up, round the end) and two rows
//     below it (two moves), at the INTERSECTION's four options;
//   - the processor all of Chromium's processes take while the game waits in its main menu,
//     and the same page without the program as the yardstick.
// Usage: newcomer_browser_bench [loads, default 5] [seconds per processor sample, default 10]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/browser/browser_harness.h"
#include "tests/browser/touch_page.h"
#include "tests/support/game_screens.h"
#include "tests/support/game_script.h"
#include "tests/support/poll_until.h"
#include "tests/support/temp_folder.h"

namespace newcomer::testing {
namespace {

// Opens the page and waits until it shows the settled title screen; false when it does not.
bool at_title_screen(BrowserHarness& page) {
    if (!page.wait_for_screen(shows_map(title_screen(kLightGrey)), 60s)) return false;
    const auto settled = page.settled_window_picture(60s);
    return settled && page.decode(*settled) &&
           shows_map(title_screen(kLightGrey))(*page.decode(*settled));
}

struct Load {
    double title_ms;      // navigation start to the first picture of the title screen
    double alignment_ms;  // of which the program waited for the clock's next second
};

std::optional<Load> measure_load(BrowserHarness& page) {
    if (!at_title_screen(page)) return std::nullopt;
    const std::string title = page.canvas_hash();
    const auto presented = page.presented();
    const auto first = std::find_if(presented.begin(), presented.end(),
                                    [&](const Presented& p) { return p.hash == title; });
    if (first == presented.end()) return std::nullopt;
    const PageState s = page.state();
    // The program takes its clock base at the first change of second after it starts.
    const double alignment = 1000.0 - static_cast<double>(s.program_started_epoch_ms % 1000);
    return Load{first->time_ms, alignment};
}

std::optional<Load> one_load() {
    BrowserHarness page;
    return measure_load(page);
}

// Loads with the server stopped after one visit: the site as the service worker kept it.
std::optional<std::vector<Load>> offline_loads(int loads) {
    BrowserHarness page;
    if (!at_title_screen(page)) return std::nullopt;
    if (!poll_until([&] { return page.evaluate("window.newcomerOffline.state") == "ready"; }, 60s))
        return std::nullopt;
    page.stop_server();
    std::vector<Load> out;
    PageOptions options;
    options.offline = true;
    for (int i = 0; i < loads; ++i) {
        page.open_page(options);
        const auto load = measure_load(page);
        if (!load) return std::nullopt;
        out.push_back(*load);
    }
    return out;
}

struct TapTimes {
    std::vector<double> chosen_ms;    // the tap to Enter pressed
    std::vector<double> answered_ms;  // the tap to the game's next wait
    int moves = 0;
};

// Taps `option` on the page's menu and waits for `then`; adds the page's times to `times`.
bool timed_tap(GameScript& game, TouchPage& page, const std::string& option,
               const ScreenCheck& then, TapTimes* times) {
    if (!game.choose(option, then)) return false;
    if (times == nullptr) return true;
    nlohmann::json last;
    poll_until(
        [&] {
            last = page.evaluate("window.newcomerTouch.last");
            return last.is_object() && last.at("answeredAt").is_number();
        },
        10s);
    if (!last.is_object() || last.at("how") != "chosen" || !last.at("answeredAt").is_number())
        return false;
    const double tapped = last.at("tappedAt");
    times->chosen_ms.push_back(last.at("endedAt").get<double>() - tapped);
    times->answered_ms.push_back(last.at("answeredAt").get<double>() - tapped);
    times->moves = last.at("moves");
    return true;
}

// At the INTERSECTION (GO NORTH, GO SOUTH, GO EAST, GO WEST, the highlight on the first): GO
// WEST, three rows below, and back from the LIBRARY; GO EAST, two rows below, and back from the
// DOOR WAY; `rounds` times.
std::optional<std::pair<TapTimes, TapTimes>> tap_rounds(int rounds) {
    TouchPage page;
    GameScript game(page);
    if (!game.expect(shows_map(title_screen(kLightGrey)), 60s)) return std::nullopt;
    const ScreenCheck intersection = place(" INTERSECTION ");
    if (!game.choose(" PLAY GAME ", place(" HALLWAY ")) || !game.choose(" GO NORTH ", intersection))
        return std::nullopt;
    TapTimes three, two;
    for (int i = 0; i < rounds; ++i) {
        if (!timed_tap(game, page, " GO WEST ", place(" LIBRARY "), &three) ||
            !timed_tap(game, page, " GO EAST ", intersection, nullptr) ||
            !timed_tap(game, page, " GO EAST ", place(" DOOR WAY "), &two) ||
            !timed_tap(game, page, " GO WEST ", intersection, nullptr))
            return std::nullopt;
    }
    return std::pair{three, two};
}

nlohmann::json summary(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {{"median", values[values.size() / 2]}, {"min", values.front()}, {"max", values.back()}};
}

int run(int loads, int seconds) {
    nlohmann::json out;
    std::vector<double> title, alignment, without;
    for (int i = 0; i < loads; ++i) {
        const auto load = one_load();
        if (!load) {
            std::cerr << "load " << i + 1 << ": the title screen was not seen\n";
            return 1;
        }
        title.push_back(load->title_ms);
        alignment.push_back(load->alignment_ms);
        without.push_back(load->title_ms - load->alignment_ms);
    }
    out["title_ms"] = summary(title);
    out["alignment_ms"] = summary(alignment);
    out["title_without_alignment_ms"] = summary(without);
    out["loads"] = loads;

    const auto offline = offline_loads(loads);
    if (!offline) {
        std::cerr << "offline: the title screen was not seen\n";
        return 1;
    }
    std::vector<double> offline_title, offline_alignment, offline_without;
    for (const Load& load : *offline) {
        offline_title.push_back(load.title_ms);
        offline_alignment.push_back(load.alignment_ms);
        offline_without.push_back(load.title_ms - load.alignment_ms);
    }
    out["offline_title_ms"] = summary(offline_title);
    out["offline_alignment_ms"] = summary(offline_alignment);
    out["offline_title_without_alignment_ms"] = summary(offline_without);

    const auto taps = tap_rounds(loads);
    if (!taps) {
        std::cerr << "taps: the game did not go where it was tapped\n";
        return 1;
    }
    for (const auto& [name, times] :
         {std::pair{"tap_three_rows", taps->first}, std::pair{"tap_two_rows", taps->second}}) {
        out[name] = {{"chosen_ms", summary(times.chosen_ms)},
                     {"answered_ms", summary(times.answered_ms)},
                     {"moves", times.moves},
                     {"taps", times.chosen_ms.size()}};
    }

    const auto span = std::chrono::seconds(seconds);
    // Both pages are measured the same time after they are ready: a browser just started keeps
    // working on its own for a while.
    constexpr auto kWarmUp = std::chrono::seconds(5);
    {
        BrowserHarness page;
        if (!at_title_screen(page)) return 1;
        std::this_thread::sleep_for(kWarmUp);
        out["menu_percent"] = page.processor_percent(span);
        if (page.state().program != "running" || !at_title_screen(page)) return 1;
    }
    {
        // The same page without the program: its script replaced by an empty one, which the
        // page reports at once as not the program.
        TempFolder copy;
        PageOptions options;
        options.site = copy_of_site(copy, {{"newcomer.js", ""}});
        BrowserHarness page(options);
        if (!page.wait_for_page([](const PageState& s) {
                return s.program == "start-failed" ? ::testing::AssertionSuccess()
                                                   : ::testing::AssertionFailure();
            }))
            return 1;
        std::this_thread::sleep_for(kWarmUp);
        out["idle_page_percent"] = page.processor_percent(span);
    }
    out["seconds"] = seconds;
    std::cout << out.dump() << "\n";
    return 0;
}

}  // namespace
}  // namespace newcomer::testing

int main(int argc, char** argv) {
    const int loads = argc > 1 ? std::atoi(argv[1]) : 5;
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
    return newcomer::testing::run(std::max(loads, 1), std::max(seconds, 1));
}
