// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/player_harness.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "tests/support/poll_until.h"
#include "tests/support/wine_program.h"
#include "tests/support/xwd_reader.h"

namespace newcomer::testing {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto poll_interval = Player::kPollInterval;

std::string describe_windows(const std::vector<WindowInfo>& windows) {
    std::ostringstream out;
    for (const WindowInfo& w : windows) {
        // A base set on a stream stays in force, so std::dec has to follow the id; without it a
        // width of 640 would be printed as 280.
        out << "  window 0x" << std::hex << w.id << std::dec << " \"" << w.name << "\" " << w.width
            << "x" << w.height << "+" << w.x << "+" << w.y
            << (w.viewable ? " viewable" : " unmapped")
            << (w.override_redirect ? " override-redirect" : "") << "\n";
    }
    return out.str();
}

// The value of the environment variable `name` with `option` added.
std::string with_option(const char* name, const std::string& option) {
    // The sanitizers take their options as one list parted by colons. A variable that is unset or
    // empty gives `option` alone, without a leading colon; "a=1" and "b=0" give "a=1:b=0".
    const char* value = std::getenv(name);
    return value != nullptr && *value != 0 ? std::string(value) + ":" + option : option;
}

}  // namespace

// The pieces join at compile time, so NEWCOMER_SOURCE_DIR has to be a string literal. The
// suppressions are read from the source tree, which must still be there when the tests run.
std::string third_party_leaks_options() {
    return "suppressions=" NEWCOMER_SOURCE_DIR
           "/tests/support/third_party_leaks.supp:print_suppressions=0";
}

std::string absent_session_bus(const TempFolder& folder) {
    return "unix:path=" + folder.file("no-session-bus");
}

// A variable that is set but empty counts as unset here, since an empty path could not be run.
std::string ProgramOptions::default_program() {
    const char* program = std::getenv("NEWCOMER_TEST_PROGRAM");
    return program != nullptr && *program != 0 ? program : NEWCOMER_PROGRAM;
}

void ProgramOptions::run_alone_in(const TempFolder& folder) {
    const std::filesystem::path copy = folder.path() / std::filesystem::path(program).filename();
    std::filesystem::copy_file(program, copy);
    copy_program_libraries(program, copy);
    program = copy.string();
}

// A std::string must not be made from a null pointer, hence the test. Unset and empty both come
// out as "", which the harness's constructor reads as no preload.
std::string ProgramOptions::default_preload() {
    const char* preload = std::getenv("NEWCOMER_SDL_PRELOAD");
    return preload != nullptr ? preload : "";
}

std::string sdl12_compat_library() {
    std::error_code ec;
    // Looks in each folder directly below /usr/lib, where Debian keeps one per architecture, such
    // as x86_64-linux-gnu. If /usr/lib cannot be opened, `ec` takes the error, the loop has no
    // rounds and the result is empty.
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib", ec)) {
        const auto candidate = entry.path() / "sdl12-compat" / "libSDL-1.2.so.0";
        if (std::filesystem::exists(candidate, ec)) return candidate.string();
    }
    return "";
}

bool holds_sanitizer_report(const std::string& errors) {
    // Plain text markers, matched anywhere in the output. UndefinedBehaviorSanitizer does not put
    // its name in a report line, so it is known by the words that follow the source position.
    for (const char* marker : {"WARNING: ThreadSanitizer:", "ERROR: AddressSanitizer:",
                               "ERROR: LeakSanitizer:", ": runtime error: "}) {
        if (errors.find(marker) != std::string::npos) return true;
    }
    return false;
}

PlayerHarness::PlayerHarness(ProgramOptions options, DisplaySize display)
    : display_(std::make_unique<VirtualDisplay>(display)) {
    x_ = std::make_unique<XConnection>(display_->name());
    if (options.window_manager || plays_under_wine(options.program)) start_window_manager();
    ProcessOptions process;
    process.argv.push_back(options.program);
    process.argv.insert(process.argv.end(), options.args.begin(), options.args.end());
    process.working_folder = options.working_folder;
    process.stdout_path = temp_.file("program.out");
    process.stderr_path = temp_.file("program.err");
    process.set_env = {{"DISPLAY", display_->name()},
                       {"XDG_CONFIG_HOME",
                        options.config_home.empty() ? temp_.file("config") : options.config_home},
                       {"DBUS_SESSION_BUS_ADDRESS", absent_session_bus(temp_)}};
    process.unset_env = {"SDL_DISKAUDIOFILE", "SDL_DISKAUDIODELAY", "LD_PRELOAD", "SDL_VIDEODRIVER",
                         "SPEECHD_ADDRESS"};
    if (!options.speech_address.empty())
        process.set_env.emplace_back("SPEECHD_ADDRESS", options.speech_address);
    if (options.audio == AudioDriver::dummy) {
        process.set_env.emplace_back("SDL_AUDIODRIVER", "dummy");
    } else if (options.audio == AudioDriver::no_sound_card) {
        if (plays_under_wine(options.program)) {
            process.unset_env.emplace_back("SDL_AUDIODRIVER");
        } else {
            process.set_env.emplace_back("SDL_AUDIODRIVER", "alsa");
        }
        process.set_env.emplace_back("ALSA_CONFIG_PATH",
                                     temp_.write("asound.conf",
                                                 "pcm.!default { type hw card \"nosuchcard\" }\n"
                                                 "ctl.!default { type hw card \"nosuchcard\" }\n"));
    } else {
        process.set_env.emplace_back("SDL_AUDIODRIVER", "disk");
        process.set_env.emplace_back("SDL_DISKAUDIOFILE", options.disk_audio_file);
        process.set_env.emplace_back("SDL_DISKAUDIODELAY",
                                     std::to_string(options.disk_audio_delay_ms));
    }
    // In a sanitizer build: the X library's own leftovers are not the program's leaks, and the
    // suppressions used are not listed on the program's standard error, which tests read.
    process.set_env.emplace_back("LSAN_OPTIONS",
                                 with_option("LSAN_OPTIONS", third_party_leaks_options()));
    if (!options.preload.empty()) {
        process.set_env.emplace_back("LD_PRELOAD", options.preload);
        // The sanitizer runtime wants to come first among the loaded libraries; the preloaded
        // SDL comes before it, which is harmless here. SDL 2 unloads the libraries it opened
        // before the leak check runs, so their leftovers cannot be told from the program's:
        // the leak check is left to the run on the classic library.
        process.set_env.emplace_back(
            "ASAN_OPTIONS", with_option("ASAN_OPTIONS", "verify_asan_link_order=0:detect_leaks=0"));
    }
    // The Windows program runs under Wine, its %APPDATA% the settings folder above.
    wine_ = wine_session_if_asked(
        process,
        options.wine_prefix.empty() ? temp_.path() / "wine"
                                    : std::filesystem::path(options.wine_prefix),
        options.config_home.empty() ? temp_.file("config") : options.config_home,
        options.audio != AudioDriver::no_sound_card);
    if (options.without_root_overrides && ::geteuid() == 0) {
        process.argv.insert(process.argv.begin(),
                            {"setpriv", "--bounding-set=-dac_override,-dac_read_search", "--"});
    }
    program_ = std::make_unique<ChildProcess>(process);
    mark_action();
}

// Returns only once evilwm is ready, and throws otherwise. Its messages go to a file of their own,
// apart from the program's output that tests read.
void PlayerHarness::start_window_manager() {
    ProcessOptions wm;
    // Xvfb has no font files, only its built-in "fixed", which evilwm is told to use.
    wm.argv = {"evilwm", "-fn", "fixed"};
    wm.set_env = tool_env();
    wm.stderr_path = temp_.file("window-manager.err");
    window_manager_ = std::make_unique<ChildProcess>(wm);
    // It is there once it has put its mark on the root window.
    bool ended = false;
    const bool running = poll_until(
        [&] {
            // The poll stops for either of two reasons, and `ended` tells them apart afterwards.
            // Without this line a missing or crashed evilwm would cost the full 30 seconds.
            if ((ended = window_manager_->poll_exit().has_value())) return true;
            const ToolResult r =
                run_tool({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, tool_env(), 10s);
            // Only the text is looked at: xprop prints "window id" when the property is set and
            // another message when it is not, so a failed or slow run just leads to another look.
            return r.out.find("window id") != std::string::npos;
        },
        30s, poll_interval);
    if (!running || ended) {
        throw std::runtime_error("evilwm did not start: is it installed? " +
                                 read_file(temp_.file("window-manager.err")));
    }
}

PlayerHarness::~PlayerHarness() {
    // The program first, while its X server still runs, then the server.
    program_.reset();
    window_manager_.reset();
    x_.reset();
    display_.reset();
    // In a sanitizer build a report fails the test, whether it ended the program or not, and
    // also when it came only as the program shut down.
    const std::string errors = program_errors();
    // The program's process object is gone by now, but temp_ is a member and outlives this body,
    // so the error file can still be read. ADD_FAILURE records the failure and goes on; a fatal
    // assertion cannot be used in a destructor.
    if (holds_sanitizer_report(errors))
        ADD_FAILURE() << "the program's sanitizer reported a fault:\n" << errors;
}

// Points the tools at the private server. With the inherited DISPLAY they would act on the desktop
// of whoever runs the tests.
std::vector<std::pair<std::string, std::string>> PlayerHarness::tool_env() const {
    return {{"DISPLAY", display_->name()}};
}

// Gives the tool's standard output, and throws unless it ended with success in time. `argv` needs
// at least two entries, because the messages quote argv[1]. Callers for whom a failure is an
// ordinary answer use run_tool() directly.
std::string PlayerHarness::tool(const std::vector<std::string>& argv,
                                std::chrono::milliseconds timeout) {
    const ToolResult r = run_tool(argv, tool_env(), timeout);
    if (!r.status) throw std::runtime_error(argv[0] + " " + argv[1] + ": timed out");
    // 127 is the customary exit code for a command that could not be started. It is tested before
    // the general failure, which would hide the hint about installing the tool.
    if (r.status->exited && r.status->code == 127)
        throw std::runtime_error(argv[0] + " could not be run: is it installed?");
    if (!r.status->success()) {
        throw std::runtime_error(argv[0] + " " + argv[1] + ": " + r.status->describe() + ": " +
                                 r.err);
    }
    return r.out;
}

bool PlayerHarness::find_window(std::string& focus_failure) {
    // xdotool exits 1 when it finds nothing.
    const ToolResult r =
        run_tool({"xdotool", "search", "--pid", std::to_string(program_pid())}, tool_env(), 10s);
    std::optional<WindowInfo> best;
    std::istringstream ids(r.out);
    for (WindowId id = 0; ids >> id;) {
        const auto w = x_->info(id);
        if (w && w->viewable && (!best || w->width * w->height > best->width * best->height))
            best = w;
    }
    if (!best) return false;
    window_ = best->id;
    try {
        focus();
        return true;
    } catch (const std::exception& e) {
        // The window went before it took the focus (SDL 2 may replace its first window): look
        // again.
        focus_failure = e.what();
        return false;
    }
}

::testing::AssertionResult PlayerHarness::wait_for_window(std::chrono::milliseconds timeout) {
    std::string focus_failure;
    std::optional<ExitStatus> ended;
    const bool done = poll_until(
        [&] {
            if ((ended = program_->poll_exit())) return true;
            return find_window(focus_failure);
        },
        timeout, poll_interval);
    if (ended) {
        return ::testing::AssertionFailure()
               << "the program ended (" << ended->describe() << ") before its window opened\n"
               << program_output();
    }
    if (done) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "no viewable window of the program within " << timeout.count() << " ms; windows:\n"
           << describe_windows(x_->top_level_windows())
           << (focus_failure.empty() ? "" : "last focus failure: " + focus_failure + "\n")
           << program_output();
}

// window_ is 0 until wait_for_window() has found a window, so call that first; the same holds for
// focus(), capture_window() and request_close().
std::optional<WindowInfo> PlayerHarness::window_info() {
    return x_->info(window_);
}

std::vector<WindowInfo> PlayerHarness::visible_windows() {
    std::vector<WindowInfo> out;
    for (const WindowInfo& w : x_->top_level_windows()) {
        if (w.viewable) out.push_back(w);
    }
    return out;
}

void PlayerHarness::focus() {
    // With --sync xdotool returns only once the focus has moved, so keys sent next reach this
    // window. A failure or time-out throws from tool(), which wait_for_window() catches in order
    // to try again.
    tool({"xdotool", "windowfocus", "--sync", std::to_string(window_)});
}

void PlayerHarness::send_keys(std::string_view names) {
    std::istringstream words{std::string(names)};
    // Blanks part the keys and a plus sign does not: "Down alt+Return" makes two taps, the second
    // a combination.
    for (std::string name; words >> name;)
        x_->tap(name);
}

void PlayerHarness::key_down(std::string_view name) {
    // Marked before xdotool starts, so the time it takes to run counts in exit_time(), which
    // therefore stays an upper bound. The other senders below keep the same order.
    mark_action();
    tool({"xdotool", "keydown", std::string(name)});
}

void PlayerHarness::key_up(std::string_view name) {
    mark_action();
    tool({"xdotool", "keyup", std::string(name)});
}

void PlayerHarness::type(std::string_view text) {
    mark_action();
    // The "--" ends xdotool's options, so a text that begins with a dash, such as "-5", is typed
    // and not read as an option.
    tool({"xdotool", "type", "--", std::string(text)});
}

// Read in the test's own connection to the server: several times faster than a window dump
// through a tool, and a player test captures the window many times a second.
Picture PlayerHarness::capture_window() {
    try {
        return x_->capture(window_);
    } catch (const std::runtime_error&) {
        // SDL 2 (sdl12-compat) may replace the program's first window after it has been found
        // and focused: the program's window then, given the focus as the first was.
        const WindowId gone = window_;
        std::string focus_failure;
        if (!find_window(focus_failure) || window_ == gone) throw;
        return x_->capture(window_);
    }
}

Picture PlayerHarness::dump_window_with_xwd() {
    // Given the id, xwd does not ask for a window to be picked with the mouse; -silent keeps it
    // from ringing the bell. The dump is binary data held in a string, and the span below only
    // points into it, so `bytes` has to live until read_xwd() is done.
    const std::string bytes = tool({"xwd", "-silent", "-id", std::to_string(window_)});
    return read_xwd(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
        .picture;
}

Picture PlayerHarness::capture_screen() {
    return x_->capture(x_->root_window());
}

::testing::AssertionResult PlayerHarness::wait_for_picture_on_screen(
    int x, int y, const Picture& picture, std::chrono::milliseconds timeout) {
    // `last` and `whole` live outside the poll so that the failure can tell about the latest
    // capture: why it did not match and what stood at that place.
    std::string last = "no capture was taken";
    Picture whole;
    const bool shown = poll_until(
        [&] {
            whole = capture_screen();
            // Checked for each capture before anything is cropped. A 640x400 picture at (80, 100)
            // needs a screen of at least 720x500.
            if (x < 0 || y < 0 || x + picture.width > whole.width ||
                y + picture.height > whole.height) {
                last = "the screen is " + std::to_string(whole.width) + "x" +
                       std::to_string(whole.height);
            } else if (whole.crop(x, y, picture.width, picture.height) != picture) {
                last = "another picture at that place";
            } else if (!whole.uniform_outside(x, y, picture.width, picture.height, 0x000000)) {
                last = "the picture is there, but not black around it";
            } else {
                return true;
            }
            return false;
        },
        timeout, poll_interval);
    if (shown) return ::testing::AssertionSuccess();
    std::ostringstream out;
    out << "the screen did not show the picture at (" << x << ", " << y << ") with black "
        << "around it within " << timeout.count() << " ms: " << last << "\nwindows:\n"
        << describe_windows(visible_windows());
    if (x >= 0 && y >= 0 && x < whole.width && y < whole.height) {
        // Cuts the area down to the part that lies on the screen: a 640 wide picture at x = 80 on
        // a 640 wide screen leaves 560 columns to decode. If they cannot be read as text, the
        // failure goes without them.
        if (const auto screen = decode(whole.crop(x, y, std::min(picture.width, whole.width - x),
                                                  std::min(picture.height, whole.height - y))))
            out << "there:\n" << screen->describe();
    }
    return ::testing::AssertionFailure() << out.str();
}

::testing::AssertionResult PlayerHarness::wait_for_text(int row, int col, std::string_view text,
                                                        std::optional<int> fg,
                                                        std::optional<int> bg,
                                                        std::chrono::milliseconds timeout) {
    return wait_for_screen(
        [&](const DecodedScreen& screen) { return screen.shows(row, col, text, fg, bg); }, timeout);
}

bool PlayerHarness::request_close() {
    mark_action();
    return x_->request_close(window_);
}

std::optional<ExitStatus> PlayerHarness::wait_for_exit(std::chrono::milliseconds timeout) {
    auto status = program_->wait_for_exit(timeout);
    // Counts up to the moment this wait returns: for a key sent at 0 ms, a program that ended at
    // 40 ms and a wait begun at 100 ms, it gives about 100. After a time-out the earlier value
    // stays.
    if (status) exit_time_ = Clock::now() - last_action();
    return status;
}

::testing::AssertionResult PlayerHarness::close_ends_with_status_zero() {
    if (!request_close()) return ::testing::AssertionFailure() << "the close request failed";
    // Generous: a sanitizer build just started on a busy machine may take a while to shut down.
    const auto status = wait_for_exit(30s);
    if (!status) {
        return ::testing::AssertionFailure() << "the program did not end after the close request\n"
                                             << program_output();
    }
    if (!status->success()) {
        return ::testing::AssertionFailure() << status->describe() << "\n" << program_output();
    }
    return ::testing::AssertionSuccess();
}

std::string PlayerHarness::program_errors() const {
    return read_file(temp_.file("program.err"));
}

// The two streams come from separate files, so the order in which their lines were written
// relative to each other is not kept. An empty stream adds no heading, and a silent program gives
// an empty string.
std::string PlayerHarness::program_output() const {
    std::string out;
    const std::string text = read_file(temp_.file("program.out"));
    const std::string errors = read_file(temp_.file("program.err"));
    if (!text.empty()) out += "program output:\n" + text;
    if (!errors.empty()) out += "program errors:\n" + errors;
    return out;
}

}  // namespace newcomer::testing
