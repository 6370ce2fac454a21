// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The whole program played as a player would: the built executable in a real window on a
// private X server (Xvfb), real key presses through the server's test extension (the test's own
// connection for a key tapped, xdotool for a key held or text typed),
// the window captured from the server and read back into text cells with the program's own
// glyphs.
//
// Each harness owns its X server, the program and a temporary folder; all three are gone when
// it is destroyed, also when a test fails half-way. Every wait polls with a time-out.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/decoded_screen.h"
#include "tests/support/glyph_set.h"
#include "tests/support/picture.h"
#include "tests/support/player.h"
#include "tests/support/temp_folder.h"
#include "tests/support/virtual_display.h"
#include "tests/support/wine_program.h"
#include "tests/support/x_connection.h"

namespace newcomer::testing {

using namespace std::chrono_literals;

// dummy: SDL's silent driver; disk: the samples into a file; no_sound_card: ALSA, as on most
// Linux machines, with a configuration of its own whose default device is a card that does not
// exist, so the audio device cannot be opened and alsa-lib has a failure to tell; for the Windows
// program under Wine, SDL's own choice of Windows' drivers (DirectSound, waveOut), in a prefix
// whose Wine has no audio driver, as a PC without a sound device.
enum class AudioDriver { dummy, disk, no_sound_card };

struct ProgramOptions {
    // The program under test: NEWCOMER_TEST_PROGRAM when set (an installed copy, say, or the
    // Windows program, played under Wine: wine_program.h), else the one the build made.
    std::string program = default_program();
    std::string working_folder;  // empty: the test's own working folder
    std::vector<std::string> args;
    AudioDriver audio = AudioDriver::dummy;
    std::string disk_audio_file;  // with AudioDriver::disk: where the samples go
    int disk_audio_delay_ms = 0;
    // LD_PRELOAD for the program, e.g. sdl12_compat_library() to run it on sdl12-compat. By
    // default the value of NEWCOMER_SDL_PRELOAD, so a whole run can be switched over.
    std::string preload = default_preload();
    // XDG_CONFIG_HOME for the program, where it keeps its settings. Empty: a folder of the
    // harness's own, so that no test reads or writes the player's settings or another test's.
    std::string config_home;
    // A window manager (evilwm) on the display before the program starts. Without one,
    // sdl12-compat's full screen (SDL 2 asks the window manager for it) leaves the window
    // where it was, grown to the screen's size.
    bool window_manager = false;
    // SPEECHD_ADDRESS for the program: where it finds a speech server (speech_server.h). Empty:
    // unset.
    std::string speech_address;
    // Root's overrides of the permissions (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) taken from the
    // program, through setpriv, where the tests run as root: it then meets a file's permissions
    // as any user does (under Wine, its Wine server too).
    bool without_root_overrides = false;
    // The Windows program's Wine prefix (wine_program.h), made from the template where missing.
    // Empty: one of the harness's own.
    std::string wine_prefix;

    static std::string default_program();
    static std::string default_preload();

    // Copies `program` alone into `folder` (which outlives the program) and runs the copy: a
    // program without its text files beside it.
    void run_alone_in(const TempFolder& folder);
};

// Whether a program's standard error holds a report of ThreadSanitizer, AddressSanitizer,
// LeakSanitizer or UndefinedBehaviorSanitizer.
bool holds_sanitizer_report(const std::string& errors);

// The SDL 1.2 interface over SDL 2 (Debian's libsdl1.2-compat); empty when not installed.
std::string sdl12_compat_library();

// LSAN_OPTIONS for the program in a sanitizer build: the X library's leftovers suppressed,
// and the suppressions not listed on standard error.
std::string third_party_leaks_options();

// DBUS_SESSION_BUS_ADDRESS for the program: a session bus that is not there, in `folder`. The
// test's display is a bare X server with no desktop session around it; without an address, SDL 2
// (under sdl12-compat) asks D-Bus for the session bus as it starts its video, and D-Bus then
// launches one of its own (dbus-launch), which puts a window of its own on the display and keeps
// two processes running until the display ends. With a bus that is not there, SDL goes on
// without one, as it does on a desktop without D-Bus.
std::string absent_session_bus(const TempFolder& folder);

class PlayerHarness : public Player {
  public:
    // Starts the X server and the program. Throws when either cannot be started.
    explicit PlayerHarness(ProgramOptions options = {}, DisplaySize display = {});
    ~PlayerHarness() override;
    PlayerHarness(const PlayerHarness&) = delete;
    PlayerHarness& operator=(const PlayerHarness&) = delete;

    const VirtualDisplay& display() const { return *display_; }
    pid_t program_pid() const { return program_->pid(); }
    const TempFolder& temp() const { return temp_; }

    // --- The window ---
    // Waits until the program has a viewable top-level window (found by the program's process
    // id), remembers it and gives it the keyboard focus.
    ::testing::AssertionResult wait_for_window(std::chrono::milliseconds timeout = 30s);
    WindowId window() const { return window_; }
    std::optional<WindowInfo> window_info();
    // The viewable windows directly below the root, bottom of the stack first.
    std::vector<WindowInfo> visible_windows();
    // The mouse pointer put at (x, y) of the program's window, and its picture as shown there.
    void move_pointer(int x, int y) { x_->move_pointer(window_, x, y); }
    std::optional<XConnection::PointerImage> pointer_image() { return x_->pointer_image(); }

    // --- Keys, by xdotool's key names ("Return", "Down", "alt+Return", "y") ---
    void focus();
    void key_down(std::string_view name);
    void key_up(std::string_view name);
    void type(std::string_view text);  // characters typed one by one

    // key(), key_until() and key_until_exit() (Player) press keys by these names. A menu of the
    // game empties the key buffer each time it starts waiting, as on the PC: wait first for the
    // screen the game shows once it waits (the menu with its highlight, a prompt). Keys that
    // should act one after another go one call each. An error report box is read on the
    // 80-column grid whatever the screen behind it (Layout).

    // --- Pictures ---
    Picture capture_window();  // the program's window (found again if SDL 2 replaced it)
    Picture capture_screen();  // the whole screen, as a full-screen picture is seen
    // The window as a screenshot tool dumps it (xwd), read back into pixels: slower than the
    // captures above, which read the same pixels through the test's own connection.
    Picture dump_window_with_xwd();
    // Captures the whole screen until it shows `picture` at (x, y) and black everywhere else,
    // as a full-screen mode shows the centred window picture.
    ::testing::AssertionResult wait_for_picture_on_screen(int x, int y, const Picture& picture,
                                                          std::chrono::milliseconds timeout = 20s);
    ::testing::AssertionResult wait_for_text(int row, int col, std::string_view text,
                                             std::optional<int> fg = std::nullopt,
                                             std::optional<int> bg = std::nullopt,
                                             std::chrono::milliseconds timeout = 20s);

    // --- The end ---
    // Sends the window manager's close request to the window, as its close button does.
    bool request_close();
    // Waits for the program's end. The time from the start of the last close request, key or
    // typed text until the end was seen is kept for exit_time(): an upper bound of how long
    // the program took, within a millisecond when waiting began before the end.
    std::optional<ExitStatus> wait_for_exit(std::chrono::milliseconds timeout = 10s) override;
    std::optional<ExitStatus> exit_status() { return program_->poll_exit(); }
    // Sends the close request and waits for the program to end with status 0; the failure
    // tells which step went wrong, with the program's output.
    ::testing::AssertionResult close_ends_with_status_zero();
    std::chrono::duration<double, std::milli> exit_time() const { return exit_time_; }
    // What the program wrote to its standard output and standard error.
    std::string program_output() const override;
    // What it wrote to its standard error alone.
    std::string program_errors() const;

  private:
    // Finds the program's largest viewable top-level window, remembers it and gives it the
    // focus; false (with why the focus failed, if it did) when there is none yet.
    bool find_window(std::string& focus_failure);
    void start_window_manager();
    std::vector<std::pair<std::string, std::string>> tool_env() const;
    std::string tool(const std::vector<std::string>& argv, std::chrono::milliseconds timeout = 10s);
    void send_keys(std::string_view names) override;
    Picture capture_picture() override { return capture_window(); }
    std::optional<ExitStatus> program_end() override { return program_->poll_exit(); }
    std::string_view picture_name() const override { return "window"; }

    TempFolder temp_;
    std::unique_ptr<VirtualDisplay> display_;
    std::unique_ptr<XConnection> x_;
    std::unique_ptr<ChildProcess> window_manager_;
    std::unique_ptr<WineSession> wine_;  // the Windows program's own Wine prefix, if it is one
    std::unique_ptr<ChildProcess> program_;
    WindowId window_ = 0;
    std::chrono::duration<double, std::milli> exit_time_{0};
};

}  // namespace newcomer::testing
