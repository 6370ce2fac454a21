// SPDX-License-Identifier: GPL-2.0-or-later
// What only the Windows program has, played under Wine (tools/windows-tests.sh): the file
// layer's error numbers from Windows' reasons, the command line in a console, the settings in
// %APPDATA% and nothing written beside the program, bad settings files with Windows' words, a
// program folder with non-ASCII characters, the program started twice, and the installer:
// installed silently, played from where it installed, and uninstalled leaving nothing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/game_screens.h"
#include "tests/support/game_script.h"
#include "tests/support/player_harness.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wine_program.h"

namespace newcomer::testing {
namespace {

namespace fs = std::filesystem;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The Windows program's folder (the zip's, where its DLLs and text files are).
fs::path program_folder() {
    return fs::path(ProgramOptions::default_program()).parent_path();
}

// The files in `folder` and below, by their names relative to it.
std::set<std::string> files_in(const fs::path& folder) {
    std::set<std::string> names;
    if (!fs::exists(folder)) return names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.insert(entry.path().lexically_relative(folder).string());
    return names;
}

// The name Windows programs under Wine give a folder of the Linux side (drive Z:).
std::string windows_name(const fs::path& folder) {
    std::string name = "Z:" + fs::canonical(folder).string();
    for (char& c : name)
        if (c == '/') c = '\\';
    return name;
}

// What a Windows program wrote, its line ends (CR LF in the C library's text mode) as Linux's.
std::string lines_of(std::string text) {
    std::erase(text, '\r');
    return text;
}

// A Windows program run to its end in a prefix of its own, without a window.
struct WineRun {
    ToolResult result;
    int status() const { return result.status && result.status->exited ? result.status->code : -1; }
};

class WindowsProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!plays_under_wine(ProgramOptions::default_program()))
            GTEST_SKIP() << "NEWCOMER_TEST_PROGRAM and NEWCOMER_WINE_PREFIX name no Windows "
                            "program (tools/windows.sh test sets them)";
    }

    // This test's own Wine prefix, made on first use; its %APPDATA% is temp_/appdata.
    const WineSession& session() {
        if (!wine_) {
            ProcessOptions unused;
            wine_ = std::make_unique<WineSession>(unused, temp_.path() / "wine",
                                                  temp_.path() / "appdata");
        }
        return *wine_;
    }

    // Runs `argv` (a Windows program first, Wine's own `reg` say) under Wine in this test's
    // prefix, in `folder` (empty: the test's); waits for every program it started to end too
    // (an uninstaller goes on in a copy of itself).
    WineRun run(std::vector<std::string> argv, std::chrono::milliseconds timeout = 60s,
                const fs::path& folder = {}) {
        const std::vector<std::pair<std::string, std::string>> env{
            {"WINEPREFIX", session().prefix().string()}, {"WINEDEBUG", "-all"}};
        argv.insert(argv.begin(), "wine");
        if (!folder.empty())
            argv.insert(argv.begin(), {"sh", "-c", "cd \"$0\" && exec \"$@\"", folder.string()});
        WineRun run{run_tool(argv, env, timeout)};
        run.result.out = lines_of(run.result.out);
        run.result.err = lines_of(run.result.err);
        run_tool({"wineserver", "-w"}, env, timeout);
        return run;
    }

    TempFolder temp_;
    std::unique_ptr<WineSession> wine_;
};

// The game's way of opening its text files, on Windows' reasons: the same error numbers as on
// Linux.
TEST_F(WindowsProgram, FileErrorNumbersFollowWindowsReasons) {
    const std::string probe = environment("NEWCOMER_WINDOWS_FILE_PROBE");
    ASSERT_FALSE(probe.empty()) << "NEWCOMER_WINDOWS_FILE_PROBE names no probe";
    fs::create_directories(temp_.path() / "work" / "afolder");
    std::ofstream(temp_.path() / "work" / "first.txt") << "FIRST LINE\r\nSECOND\r\n";
    const struct {
        const char* name;
        const char* said;
    } cases[] = {
        {"first.txt", "first.txt: 0 FIRST LINE"},
        {"missing.txt", "missing.txt: 53 "},                // File not found
        {"nosuchfolder/9.TXT", "nosuchfolder/9.TXT: 76 "},  // Path not found
        {"nosuchfolder\\9.TXT", "nosuchfolder\\9.TXT: 76 "},
        {"first.txt/9.TXT", "first.txt/9.TXT: 76 "},  // a file on the way
        {"afolder", "afolder: 70 "},                  // Permission denied, as on Linux
        {"NUL", "NUL: 68 "},                          // a device: Device unavailable
    };
    std::vector<std::string> argv{probe};
    for (const auto& c : cases)
        argv.push_back(c.name);
    // The probe opens names relative to its working folder.
    const WineRun probed = run(argv, 60s, temp_.path() / "work");
    ASSERT_EQ(probed.status(), 0) << probed.result.err;
    const std::string& r_out = probed.result.out;
    for (const auto& c : cases)
        EXPECT_NE(r_out.find(std::string(c.said) + "\n"), std::string::npos) << c.name << "\n"
                                                                             << r_out;
}

TEST_F(WindowsProgram, TheCommandLineIsAnsweredOnTheConsoleItCameFrom) {
    const std::string exe = ProgramOptions::default_program();
    const WineRun version = run({exe, "--version"});
    EXPECT_EQ(version.status(), 0) << version.result.err;
    EXPECT_EQ(version.result.out, "newcomer " + std::string(NEWCOMER_VERSION_TEXT) + "\n");

    const WineRun help = run({exe, "--help"});
    EXPECT_EQ(help.status(), 0);
    EXPECT_NE(help.result.out.find("%APPDATA%\\newcomer\\settings.conf"), std::string::npos)
        << help.result.out;
    EXPECT_EQ(help.result.out.find("--terminal"), std::string::npos) << help.result.out;

    const WineRun refused = run({exe, "--scale", "many"});
    EXPECT_EQ(refused.status(), 2);
    EXPECT_EQ(refused.result.err,
              "newcomer: invalid --scale 'many': a whole number from 1 up is needed\n"
              "Try 'newcomer --help' for more information.\n");

    // The terminal is Linux's: one line, status 2, no window.
    const WineRun terminal = run({exe, "--terminal"});
    EXPECT_EQ(terminal.status(), 2);
    EXPECT_EQ(terminal.result.err,
              "newcomer: --terminal: the Windows program plays in its window only (the "
              "terminal is Linux's)\n");
}

// Speech is not in the Windows program yet: --speak says so in one line and the game plays on.
TEST_F(WindowsProgram, SpeakSaysSpeechIsMissingAndTheGamePlaysOn) {
    ProgramOptions o;
    o.args = {"--speak"};
    PlayerHarness h(o);
    ASSERT_TRUE(h.wait_for_window());
    GameScript game(h);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    ASSERT_TRUE(h.close_ends_with_status_zero());
    EXPECT_EQ(lines_of(h.program_errors()),
              "newcomer: --speak: speech is not in the Windows program yet; the game plays on "
              "without it\n");
}

// A copy of the program without its scene file: the report in the window, and on standard error
// the file with the Windows folder it was looked for in, the program's own.
TEST_F(WindowsProgram, AMissingTextFileIsReportedWithTheProgramsWindowsFolder) {
    TempFolder folder;
    ProgramOptions o;
    o.run_alone_in(folder);
    fs::copy_file(program_folder() / "9.STY", folder.path() / "9.STY");
    PlayerHarness h(o);
    ASSERT_TRUE(h.wait_for_window());
    GameScript game(h);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    ASSERT_TRUE(h.key_until("Down", highlighted(2, " PLAY GAME ")));
    ASSERT_TRUE(h.key_until("Return", error_report(kSceneFileNotFound), 20s, Layout::cols80));
    ASSERT_TRUE(h.key_until_exit("N"));
    const auto status = h.wait_for_exit();
    ASSERT_TRUE(status && status->success()) << h.program_output();
    const std::string said =
        "newcomer: unhandled error #53 on line 198: File not found (9.TXT in " +
        windows_name(folder.path()) + ")\n";
    EXPECT_NE(lines_of(h.program_errors()).find(said), std::string::npos)
        << lines_of(h.program_errors());
}

// The window is remembered in %APPDATA%\newcomer\settings.conf, and nothing is written in the
// program's folder (SDL's own start-up code would put stdout.txt and stderr.txt there), from
// a program folder whose name is not ASCII.
TEST_F(WindowsProgram, SettingsGoToAppDataAndNothingIsWrittenBesideTheProgram) {
    const fs::path folder = temp_.path() / "Spiele ä ö 游戏";
    fs::create_directories(folder);
    for (const char* name : {"newcomer.exe", "SDL.dll", "SDL_mixer.dll", "9.TXT", "9.STY"})
        fs::copy_file(program_folder() / name, folder / name);
    const std::set<std::string> before = files_in(folder);
    ProgramOptions o;
    o.program = (folder / "newcomer.exe").string();
    o.config_home = (temp_.path() / "appdata").string();
    {
        PlayerHarness h(o);
        ASSERT_TRUE(h.wait_for_window());
        GameScript game(h);
        ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
        // The scene file is found beside the program, in its non-ASCII folder.
        ASSERT_TRUE(h.key_until("Down", highlighted(2, " PLAY GAME ")));
        ASSERT_TRUE(h.key_until("Return", strength_shows(12)));
        ASSERT_TRUE(h.close_ends_with_status_zero());
        EXPECT_EQ(lines_of(h.program_errors()), "");
    }
    EXPECT_EQ(files_in(folder), before);
    const std::string settings =
        read_file((temp_.path() / "appdata" / "newcomer" / "settings.conf").string());
    EXPECT_TRUE(settings.ends_with("\nsize=640x400\naspect=square\nfullscreen=no\n")) << settings;
    EXPECT_EQ(files_in(temp_.path() / "appdata" / "newcomer"),
              std::set<std::string>{"settings.conf"});
}

// Settings that cannot be used, each said on one line with Windows' words; the game starts with
// the defaults, ends with status 0 and loses nothing it could keep. (An unreadable file cannot
// be made here, nor a read-only one that stays: the tests run as root, whom Wine lets read and
// replace every file.)
TEST_F(WindowsProgram, BadSettingsFilesAreSaidAndTheDefaultsApply) {
    const struct {
        const char* name;
        void (*make)(const fs::path& app_data);
        const char* said;
    } cases[] = {
        {"a folder in its place",
         [](const fs::path& a) { fs::create_directories(a / "newcomer" / "settings.conf"); },
         "settings.conf: it is a folder; using the defaults"},
        {"a settings folder that cannot be made",
         [](const fs::path& a) {
             fs::create_directories(a);
             std::ofstream(a / "newcomer") << "a file\n";
         },
         "the window's settings were not saved: cannot create"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder app_data;
        c.make(app_data.path());
        ProgramOptions o;
        o.config_home = app_data.path().string();
        PlayerHarness h(o);
        ASSERT_TRUE(h.wait_for_window());
        GameScript game(h);
        ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
        EXPECT_EQ(h.window_info()->width, 640);  // the defaults
        ASSERT_TRUE(h.close_ends_with_status_zero());
        EXPECT_NE(lines_of(h.program_errors()).find(c.said), std::string::npos)
            << h.program_errors();
    }
}

// Two programs at once (a double click too many), sharing the user's settings: both play, both
// end with status 0, and the settings file is a whole one.
TEST_F(WindowsProgram, StartedTwiceBothPlayAndTheSettingsStayWhole) {
    ProgramOptions o;
    o.config_home = (temp_.path() / "appdata").string();
    PlayerHarness first(o);
    PlayerHarness second(o);
    for (PlayerHarness* h : {&first, &second}) {
        ASSERT_TRUE(h->wait_for_window());
        GameScript game(*h);
        ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    }
    ASSERT_TRUE(first.close_ends_with_status_zero());
    ASSERT_TRUE(second.close_ends_with_status_zero());
    const std::string settings =
        read_file((temp_.path() / "appdata" / "newcomer" / "settings.conf").string());
    EXPECT_TRUE(settings.ends_with("\nsize=640x400\naspect=square\nfullscreen=no\n")) << settings;
    EXPECT_EQ(files_in(temp_.path() / "appdata" / "newcomer"),
              std::set<std::string>{"settings.conf"});
}

// The installer, silently: the program in Program Files with a Start-menu entry and an entry in
// the installed programs; played from there; uninstalled silently, leaving no file and no key.
TEST_F(WindowsProgram, InstalledSilentlyPlayedAndUninstalledLeavingNothing) {
    const std::string installer = environment("NEWCOMER_WINDOWS_INSTALLER");
    ASSERT_FALSE(installer.empty()) << "NEWCOMER_WINDOWS_INSTALLER names no installer";
    const WineRun install = run({installer, "/S"}, 120s);
    ASSERT_EQ(install.status(), 0) << install.result.err;
    const fs::path drive_c = wine_->prefix() / "drive_c";
    const fs::path installed = drive_c / "Program Files" / "NEWCOMER";
    const fs::path shortcut = drive_c / "ProgramData" / "Microsoft" / "Windows" / "Start Menu" /
                              "Programs" / "NEWCOMER.lnk";
    for (const char* name : {"newcomer.exe", "SDL.dll", "SDL_mixer.dll", "9.TXT", "9.STY",
                             "README.txt", "LICENSE.txt", "uninstall.exe"})
        EXPECT_TRUE(fs::exists(installed / name)) << name;
    EXPECT_TRUE(fs::exists(shortcut));
    const std::string key =
        "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\NEWCOMER";
    const WineRun listed = run({"reg", "query", key, "/v", "DisplayName"});
    EXPECT_NE(listed.result.out.find("NEWCOMER"), std::string::npos) << listed.result.out;

    {
        ProgramOptions o;
        o.program = (installed / "newcomer.exe").string();
        PlayerHarness h(o);
        ASSERT_TRUE(h.wait_for_window());
        GameScript game(h);
        ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
        ASSERT_TRUE(h.close_ends_with_status_zero());
    }

    const WineRun uninstall = run({(installed / "uninstall.exe").string(), "/S"}, 120s);
    EXPECT_EQ(uninstall.status(), 0) << uninstall.result.err;
    EXPECT_FALSE(fs::exists(installed)) << ::testing::PrintToString(files_in(installed));
    EXPECT_FALSE(fs::exists(shortcut));
    const WineRun gone = run({"reg", "query", key});
    EXPECT_NE(gone.status(), 0) << gone.result.out;
}

}  // namespace
}  // namespace newcomer::testing
