// SPDX-License-Identifier: GPL-2.0-or-later
// The window's class (WM_CLASS), by which docks and task bars tie the window to the desktop
// entry's StartupWMClass=newcomer while the caption stays "Untitled": the class is newcomer
// whatever the program's file is called, and a class the user chose through
// SDL_VIDEO_X11_WMCLASS is kept. On the classic SDL 1.2 and on sdl12-compat.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/player_harness.h"

namespace newcomer::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kClassVariable = "SDL_VIDEO_X11_WMCLASS";

// Sets or removes an environment variable of the test process, which the program inherits, for
// the life of the object; then puts back what was there.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// The strings of the window's WM_CLASS property (instance name, then class), as xprop reads
// them; empty when the window has none.
std::vector<std::string> window_class(const PlayerHarness& h) {
    const ToolResult r = run_tool({"xprop", "-id", std::to_string(h.window()), "WM_CLASS"},
                                  {{"DISPLAY", h.display().name()}}, std::chrono::seconds(10));
    if (!r.status || !r.status->success()) {
        ADD_FAILURE() << "xprop failed: " << r.err;
        return {};
    }
    // WM_CLASS(STRING) = "newcomer", "newcomer"
    std::vector<std::string> strings;
    for (std::size_t open = r.out.find('"'); open != std::string::npos;) {
        const std::size_t close = r.out.find('"', open + 1);
        if (close == std::string::npos) break;
        strings.push_back(r.out.substr(open + 1, close - open - 1));
        open = r.out.find('"', close + 1);
    }
    return strings;
}

struct Case {
    const char* name;
    const char* program_file;               // the name the program is copied under
    std::optional<std::string> user_class;  // SDL_VIDEO_X11_WMCLASS as the user set it
    const char* expected_class;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

const Case kCases[] = {
    {"UnderItsOwnName", "newcomer", std::nullopt, "newcomer"},
    // Without the program's own setting, SDL would name the class after the file.
    {"Renamed", "stonemere-adventure", std::nullopt, "newcomer"},
    {"ChosenByTheUser", "newcomer", "my-newcomer", "my-newcomer"},
};

class WindowClass : public ::testing::TestWithParam<std::tuple<Case, bool>> {
  protected:
    void SetUp() override {
        if (std::get<1>(GetParam())) {
            options_.preload = sdl12_compat_library();
            if (options_.preload.empty()) GTEST_SKIP() << "sdl12-compat is not installed";
        }
    }
    ProgramOptions options_;
};

TEST_P(WindowClass, MatchesTheDesktopEntryAndTheCaptionStaysUntitled) {
    const Case& c = std::get<0>(GetParam());
    // A copy of the program with its two text files, under the file name of the case. The
    // program may be a link (the packaged games/newcomer): the copy is of what it points to.
    TempFolder folder;
    const fs::path program = fs::canonical(options_.program);
    fs::copy_file(program, folder.path() / c.program_file);
    for (const char* text_file : {"9.TXT", "9.STY"})
        fs::copy_file(program.parent_path() / text_file, folder.path() / text_file);
    options_.program = (folder.path() / c.program_file).string();

    ScopedVariable user_class(kClassVariable, c.user_class);
    PlayerHarness h(options_);
    ASSERT_TRUE(h.wait_for_window());
    const auto info = h.window_info();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->name, "Untitled");
    const std::vector<std::string> expected{c.expected_class, c.expected_class};
    EXPECT_EQ(window_class(h), expected);
    ASSERT_TRUE(h.close_ends_with_status_zero());
}

INSTANTIATE_TEST_SUITE_P(Program, WindowClass,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Bool()),
                         [](const auto& param) {
                             return std::string(std::get<0>(param.param).name) +
                                    (std::get<1>(param.param) ? "_Sdl12Compat" : "_Sdl12");
                         });

}  // namespace
}  // namespace newcomer::testing
