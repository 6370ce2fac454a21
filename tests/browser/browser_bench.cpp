// SPDX-License-Identifier: GPL-2.0-or-later
// The browser build's measures for tools/benchmarks.sh, printed as one JSON object (figures,
// not checks; the site's size is measured by the script itself):
//   - page load to the first picture of the title screen, from the navigation's start, over
//     fresh browsers, with the program's wait for the clock's next second (the clock base
//     sits on a second boundary) counted apart;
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
#include "tests/support/game_screens.h"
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

std::optional<Load> one_load() {
    BrowserHarness page;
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
