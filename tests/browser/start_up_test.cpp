// SPDX-License-Identifier: GPL-2.0-or-later
// The page when the program cannot start: newcomer.js, newcomer.wasm, a text file or a script of
// the page that the server refuses, drops or never answers, or that is not what it should be. Each
// time the line under the picture says which file failed and how, as an alert, and offers "Try
// again" with the focus, so that Enter presses it; once the file is served again, Enter starts the
// game, also where the browser had kept a bad copy of the file. (A text file the server does
// not have is the program's to report: text_files_test.)

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/browser/browser_harness.h"
#include "tests/support/game_script.h"
#include "tests/support/temp_folder.h"

namespace newcomer::testing {
namespace {

namespace fs = std::filesystem;

struct StartCase {
    const char* name;
    ServerFailures failing;
    // Files replaced in a copy of the site, as a network's log-in page or a broken transfer
    // might replace them, and put back before the second try.
    std::map<std::string, std::string> replaced;
    std::string query;
    std::vector<std::string> says;  // what the alert says, in parts
    // What the page says of the program: "start-failed" when it has given up, "loading" while
    // it still waits for a file (the program may yet start), nothing without page.js.
    std::string program = "start-failed";
};

void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

::testing::AssertionResult offers_a_try_again(const PageState& s, const StartCase& c) {
    if (s.program != c.program)
        return ::testing::AssertionFailure() << "the program is " << s.program;
    for (const std::string& part : c.says) {
        if (s.alert.find(part) == std::string::npos)
            return ::testing::AssertionFailure() << "the alert reads \"" << s.alert << "\"";
    }
    if (s.status.find(s.alert) == std::string::npos)
        return ::testing::AssertionFailure() << "the status line reads \"" << s.status << "\"";
    if (s.focused != "button: Try again")
        return ::testing::AssertionFailure() << "the focus is on \"" << s.focused << "\"";
    return ::testing::AssertionSuccess();
}

// A file last changed a year ago, as on a site long in place: the browser then keeps what it
// fetched for days without asking again (a tenth of its age), bad copies included, and the
// server answers "not modified" to a browser that asks whether the copy it holds is current.
void deployed_long_ago(const fs::path& file) {
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(24 * 365));
}

class PageStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(PageStart, SaysWhatFailedAndTriesAgain) {
    const StartCase& c = GetParam();
    TempFolder copy;
    PageOptions options;
    options.query = c.query;
    options.failing = c.failing;
    if (!c.replaced.empty()) {
        options.site = copy_of_site(copy, c.replaced);
        for (const auto& entry : fs::directory_iterator(copy.path()))
            deployed_long_ago(entry.path());
    }
    BrowserHarness page(options);
    ASSERT_TRUE(
        page.wait_for_page([&](const PageState& s) { return offers_a_try_again(s, c); }, 60s))
        << page.driver().log();
    EXPECT_EQ(page.state().pictures, 0) << "the program drew";

    // The file comes back; Enter presses the focused button.
    page.fail({});
    for (const auto& [file, text] : c.replaced) {
        fs::copy_file(fs::path(PageOptions::default_site()) / file, copy.path() / file,
                      fs::copy_options::overwrite_existing);
        deployed_long_ago(copy.path() / file);
    }
    page.key("Return");
    GameScript game(page);
    EXPECT_TRUE(game.expect(shows_map(title_screen(kLightGrey)))) << page.driver().log();
    const PageState s = page.state();
    EXPECT_EQ(s.program, "running");
    EXPECT_EQ(s.status, "");
}

INSTANTIATE_TEST_SUITE_P(
    Failures, PageStart,
    ::testing::Values(
        StartCase{"ProgramMissing",
                  {{"/newcomer.js", "404"}},
                  {},
                  "",
                  {"newcomer.js could not be loaded (HTTP 404 "}},
        StartCase{"ProgramDropped",
                  {{"/newcomer.js", "drop"}},
                  {},
                  "",
                  {"newcomer.js could not be loaded (the connection failed)"}},
        // What a network's log-in page puts in place of every file.
        StartCase{"ProgramReplacedByAPage",
                  {},
                  {{"newcomer.js", "<!doctype html><p>Log in to use this network</p>"}},
                  "",
                  {"newcomer.js could not be run (it is not the program)"}},
        StartCase{"ProgramNeverAnswered",
                  {{"/newcomer.js", "hang"}},
                  {},
                  "?wait=2",
                  // The text files may be on their way still.
                  {"The game has not started after 2 seconds (still loading ", "newcomer.js"},
                  "loading"},
        StartCase{"BinaryMissing",
                  {{"/newcomer.wasm", "404"}},
                  {},
                  "",
                  {"newcomer.wasm could not be loaded (HTTP 404 "}},
        StartCase{"BinaryDropped",
                  {{"/newcomer.wasm", "drop"}},
                  {},
                  "",
                  {"newcomer.wasm could not be loaded (the connection failed)"}},
        StartCase{"BinaryDamaged",
                  {},
                  {{"newcomer.wasm", "not a program"}},
                  "",
                  {"newcomer.wasm could not be started ("}},
        StartCase{"BinaryNeverAnswered",
                  {{"/newcomer.wasm", "hang"}},
                  {},
                  "?wait=2",
                  {"The game has not started after 2 seconds (still loading ", "newcomer.wasm"},
                  "loading"},
        StartCase{"PageScriptMissing",
                  {{"/page.js", "404"}},
                  {},
                  "",
                  {"The game could not start: page.js could not be loaded."},
                  ""},
        StartCase{"SceneFileServerError",
                  {{"/9.TXT", "503"}},
                  {},
                  "",
                  {"9.TXT could not be loaded (HTTP 503 Service Unavailable)"}},
        StartCase{"StoryFileDropped",
                  {{"/9.STY", "drop"}},
                  {},
                  "",
                  {"9.STY could not be loaded (the connection failed)"}}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace newcomer::testing
