// SPDX-License-Identifier: GPL-2.0-or-later
// What only the Windows program has, played under Wine (tools/windows-tests.sh): the file
// layer's error numbers from Windows' reasons, the command line in a console and, started with
// none, in a message box, the settings in %APPDATA% and nothing written beside the program, bad
// settings files with Windows' words (unreadable, read-only, folders that cannot be made or
// written), a program folder and a user profile with non-ASCII characters, the program started
// twice, and the installer: installed silently, played from where it installed, and uninstalled
// leaving nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/game_screens.h"
#include "tests/support/game_script.h"
#include "tests/support/player_harness.h"
#include "tests/support/poll_until.h"
#include "tests/support/scaled_window.h"
#include "tests/support/temp_folder.h"
#include "tests/support/virtual_display.h"
#include "tests/support/wine_program.h"
#include "tests/support/x_connection.h"

namespace newcomer::testing {
namespace {

namespace fs = std::filesystem;

// A screen that holds the window at twice its size.
constexpr DisplaySize kFullHd{1920, 1080, 24};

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
    if (!fs::is_directory(folder)) return names;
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

// Started as a double click starts it, with no console and no standard streams (through Wine's
// start, as Explorer starts a program): what the player asked for, or why the command line is
// refused, shows in a message box of the program's own; closing it ends the program with the
// status it would have had in a console.
TEST_F(WindowsProgram, StartedWithoutAConsoleItAnswersInAMessageBox) {
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {{{"--help"}, 0}, {{"--scale", "many"}, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        VirtualDisplay display;
        XConnection x(display.name());
        ProcessOptions start;
        start.argv = {"wine", "start", "/wait", "/unix", ProgramOptions::default_program()};
        start.argv.insert(start.argv.end(), c.args.begin(), c.args.end());
        start.set_env = {{"WINEPREFIX", session().prefix().string()},
                         {"WINEDEBUG", "-all"},
                         {"DISPLAY", display.name()}};
        ChildProcess program(start);
        std::optional<WindowInfo> box;
        const bool shown = poll_until(
            [&] {
                for (const WindowInfo& w : x.top_level_windows())
                    if (w.viewable && w.name == "NEWCOMER") box = w;
                return box.has_value();
            },
            30s, Player::kPollInterval);
        ASSERT_TRUE(shown) << "no message box";
        EXPECT_FALSE(program.poll_exit()) << "ended before the box was closed";
        ASSERT_TRUE(x.request_close(box->id));
        const auto status = program.wait_for_exit(30s);
        ASSERT_TRUE(status) << "the box closed, the program did not end";
        EXPECT_TRUE(status->exited && status->code == c.status) << status->describe();
        run_tool({"wineserver", "-w"}, {{"WINEPREFIX", session().prefix().string()}}, 30s);
    }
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

// Settings that cannot be used, each said in a line with Windows' words; the game starts with the
// defaults where it cannot read them, ends with status 0, and loses nothing: a file it could not
// read or may not replace stays as it was, and nothing is left beside it. The permissions are
// met as any user meets them: the tests run as root, whom Wine (as Linux) lets read and write
// every file, so the program runs without root's overrides. Windows' read-only mark is Wine's
// file without write permission.
TEST_F(WindowsProgram, BadSettingsFilesAreSaidAndWhatCannotBeUsedIsKept) {
    const std::string remembered = "size=1280x800\naspect=square\nfullscreen=no\n";
    const auto write_settings = [remembered](const fs::path& app_data) {
        fs::create_directories(app_data / "newcomer");
        std::ofstream(app_data / "newcomer" / "settings.conf") << remembered;
    };
    const struct {
        const char* name;
        std::function<void(const fs::path& app_data)> make;
        std::vector<const char*> said;  // in a line each, on standard error
        int width;                      // the window's: 640, the defaults, where none could be read
        bool kept;                      // the file stays as it was made
    } cases[] = {
        {"a folder in its place",
         [](const fs::path& a) { fs::create_directories(a / "newcomer" / "settings.conf"); },
         {"settings.conf: it is a folder; using the defaults"},
         640,
         false},
        {"a file where its folder would be made",
         [](const fs::path& a) {
             fs::create_directories(a);
             std::ofstream(a / "newcomer") << "a file\n";
         },
         {"the window's settings were not saved: cannot create"},
         640,
         false},
        {"an unreadable file, which Wine also marks read-only",
         [&](const fs::path& a) {
             write_settings(a);
             fs::permissions(a / "newcomer" / "settings.conf", fs::perms::none);
         },
         {"settings.conf: it cannot be opened: ", "newcomer\\settings.conf: it is read-only"},
         640,
         true},
        {"a read-only file: read, and kept",
         [&](const fs::path& a) {
             write_settings(a);
             fs::permissions(a / "newcomer" / "settings.conf", fs::perms::owner_read |
                                                                   fs::perms::group_read |
                                                                   fs::perms::others_read);
         },
         {"newcomer\\settings.conf: it is read-only"},
         1280,
         true},
        {"a settings folder that cannot be made",
         [](const fs::path& a) {
             fs::create_directories(a);
             fs::permissions(a, fs::perms::owner_read | fs::perms::owner_exec);
         },
         {"the window's settings were not saved: cannot create "},
         640,
         false},
        {"a settings folder that cannot be written",
         [](const fs::path& a) {
             fs::create_directories(a / "newcomer");
             fs::permissions(a / "newcomer", fs::perms::owner_read | fs::perms::owner_exec);
         },
         {"the window's settings were not saved: cannot write in "},
         640,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder app_data;
        c.make(app_data.path());
        const std::set<std::string> files = files_in(app_data.path() / "newcomer");
        ProgramOptions o;
        o.config_home = app_data.path().string();
        o.without_root_overrides = true;
        {
            PlayerHarness h(o, kFullHd);
            ASSERT_TRUE(h.wait_for_window());
            const int height = c.width * 400 / 640;
            ASSERT_TRUE(wait_for_scaled_screen(h, c.width, height, {0, 0, c.width, height},
                                               shows_map(title_screen(kLightGrey))));
            ASSERT_TRUE(h.close_ends_with_status_zero());
            const std::string errors = lines_of(h.program_errors());
            std::vector<std::string> lines;
            for (std::size_t at = 0; at < errors.size();) {
                const std::size_t end = errors.find('\n', at);
                lines.push_back(errors.substr(at, end - at));
                at = end == std::string::npos ? errors.size() : end + 1;
            }
            ASSERT_EQ(lines.size(), c.said.size()) << errors;
            for (std::size_t i = 0; i < lines.size(); ++i)
                EXPECT_NE(lines[i].find(c.said[i]), std::string::npos) << c.said[i] << "\n"
                                                                       << errors;
        }
        const fs::path file = app_data.path() / "newcomer" / "settings.conf";
        EXPECT_EQ(files_in(app_data.path() / "newcomer"), files)
            << "a file made or lost beside the settings";
        if (c.kept) {
            EXPECT_EQ(read_file(file.string()), remembered);
        }
    }
}

// A user whose name is not ASCII: the settings in %APPDATA%, C:\users\Jürgen Müller 游戏\AppData
// \Roaming, written at the end and read at the next start.
TEST_F(WindowsProgram, SettingsLiveInAUserProfileWhoseNameIsNotAscii) {
    const fs::path prefix = session().prefix();
    const std::string profile = "C:\\users\\Jürgen Müller 游戏";
    const fs::path roaming =
        prefix / "drive_c" / "users" / "Jürgen Müller 游戏" / "AppData" / "Roaming";
    fs::create_directories(roaming);
    const std::string app_data = profile + "\\AppData\\Roaming";
    const std::string shell_folders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\";
    set_user_registry(prefix, "Volatile Environment",
                      {{"APPDATA", app_data}, {"USERPROFILE", profile}});
    set_user_registry(prefix, shell_folders + "Shell Folders", {{"AppData", app_data}});
    set_user_registry(prefix, shell_folders + "User Shell Folders", {{"AppData", app_data}});
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "the first start, --scale 2" : "the next start");
        ProgramOptions o;
        o.wine_prefix = prefix.string();
        if (first) o.args = {"--scale", "2"};
        PlayerHarness h(o, kFullHd);
        ASSERT_TRUE(h.wait_for_window());
        // Twice the picture's size: asked for, then remembered.
        ASSERT_TRUE(wait_for_scaled_screen(h, 1280, 800, {0, 0, 1280, 800},
                                           shows_map(title_screen(kLightGrey))));
        ASSERT_TRUE(h.close_ends_with_status_zero());
        EXPECT_EQ(lines_of(h.program_errors()), "");
    }
    const std::string settings = read_file((roaming / "newcomer" / "settings.conf").string());
    EXPECT_TRUE(settings.ends_with("\nsize=1280x800\naspect=square\nfullscreen=no\n")) << settings;
}

// Two programs at once (a double click too many), one user's (one Wine prefix, so one Windows
// session, and one %APPDATA%): both play, both end with status 0, and the settings file is the
// whole one of the program that ended last, nothing left beside it.
TEST_F(WindowsProgram, StartedTwiceBothPlayAndTheSettingsStayWhole) {
    ProgramOptions o;
    o.wine_prefix = session().prefix().string();
    ProgramOptions twice = o;
    twice.args = {"--scale", "2"};
    PlayerHarness first(twice, kFullHd);
    PlayerHarness second(o);
    ASSERT_TRUE(first.wait_for_window());
    ASSERT_TRUE(wait_for_scaled_screen(first, 1280, 800, {0, 0, 1280, 800},
                                       shows_map(title_screen(kLightGrey))));
    ASSERT_TRUE(second.wait_for_window());
    GameScript game(second);
    ASSERT_TRUE(game.expect(shows_map(title_screen(kLightGrey))));
    ASSERT_TRUE(first.close_ends_with_status_zero());
    const fs::path settings = temp_.path() / "appdata" / "newcomer" / "settings.conf";
    EXPECT_TRUE(
        read_file(settings.string()).ends_with("\nsize=1280x800\naspect=square\nfullscreen=no\n"))
        << read_file(settings.string());
    ASSERT_TRUE(second.close_ends_with_status_zero());
    EXPECT_TRUE(
        read_file(settings.string()).ends_with("\nsize=640x400\naspect=square\nfullscreen=no\n"))
        << read_file(settings.string());
    EXPECT_EQ(files_in(settings.parent_path()), std::set<std::string>{"settings.conf"});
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
