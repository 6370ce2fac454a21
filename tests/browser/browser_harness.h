// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The whole program played in a browser page as a player would: the site served by a plain
// static server, the page open in headless Chromium, real key presses through the browser,
// the canvas captured exactly and read back into text cells with the program's own glyphs, and
// what the page played taken from its Web Audio output. The browser driver (browser_driver.h)
// does the browser's side.
//
// The harnesses of a test program share one driver, and so one browser
// (BrowserDriver::shared()), one after another: each has a browser context and a server of its
// own, gone with its pages when it is destroyed, also when a test fails half-way.
// Every wait polls with a time-out.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "narration/narration_sink.h"
#include "tests/browser/accessibility_tree.h"
#include "tests/browser/browser_driver.h"
#include "tests/support/player.h"
#include "tests/support/temp_folder.h"

namespace newcomer::testing {

using namespace std::chrono_literals;

using ServerFailures = std::map<std::string, std::string>;

struct PageOptions {
    // The site's folder: NEWCOMER_TEST_SITE when set, else the one the browser build made.
    std::string site = default_site();
    std::string query;           // after index.html: "?omit=9.TXT"
    bool audio_blocked = false;  // the page's audio refuses to start, as a browser may make it
    // Paths the server fails from the first request on: {"/9.TXT", "503"}; each with an HTTP
    // status, "drop" (the connection closed without an answer) or "hang" (no answer ever).
    ServerFailures failing;
    // Opened as on a phone of this size (CSS pixels, touch emulated): {390, 844} upright.
    std::optional<std::pair<int, int>> phone;
    // The pages opened before stay open beside this one (BrowserHarness::open_page).
    bool keep = false;
    // The last address opened, with no server (stop_server): the site as the browser kept it.
    bool offline = false;

    static std::string default_site();
};

// Where the page lays things out, in CSS pixels.
struct Box {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    bool overlaps(const Box& other) const {
        return left < other.right() && other.left < right() && top < other.bottom() &&
               other.top < bottom();
    }
};

struct PageLayout {
    int viewport_width = 0, viewport_height = 0;
    int scroll_width = 0, scroll_height = 0;  // of the document: more than the viewport scrolls
    Box canvas;
    std::optional<Box> strip;                          // nothing while hidden
    std::vector<std::pair<std::string, Box>> buttons;  // each button's accessible name
    bool coarse_pointer = false;
    std::string viewport_meta;
    std::string touch_action;  // the page's
};

// What the page shows of itself and of the program.
struct PageState {
    std::string program;  // loading, start-failed, running, ended, failed
    std::optional<int> exit_status;
    std::string fault;             // what stopped a failed program
    std::string start_failure;     // what kept the program from starting
    std::vector<std::string> log;  // the program's output, line by line
    std::string title;             // the page's title
    std::string status;            // the line under the picture
    std::string alert;             // the text of the page's alerts
    std::string focused;           // the focused element: "button: Try again"
    bool full_screen = false;
    bool hidden = false;            // behind another tab
    int pictures = 0;               // pictures put on the canvas so far
    double program_started_ms = 0;  // page time when the program started
    std::int64_t program_started_epoch_ms = 0;
};

// A buffer the page started playing.
struct PlayedSound {
    int frame_rate_hz = 0;
    int frames = 0;
    int channels = 0;
    double context_time_s = 0;  // the audio context's clock at the start
    double started_ms = 0;      // page time of the start
    std::optional<double> ended_ms;
    std::string context_state;  // the context's state at the start
};

struct PageAudio {
    int contexts = 0;
    std::vector<PlayedSound> sounds;
};

// A picture put on the canvas: page time and hash of its pixels.
struct Presented {
    double time_ms = 0;
    std::string hash;
};

class BrowserHarness : public Player {
  public:
    // Opens the page in a fresh browser context; throws when the browser cannot be started.
    explicit BrowserHarness(PageOptions options = {});
    ~BrowserHarness() override;
    BrowserHarness(const BrowserHarness&) = delete;
    BrowserHarness& operator=(const BrowserHarness&) = delete;

    // --- Player: keys by X's names, translated to the browser's (browser_key_names) ---
    // The end the page reports: the exit status, or signal 6 for a program that stopped on a
    // fault.
    std::optional<ExitStatus> wait_for_exit(std::chrono::milliseconds timeout = 10s) override;
    std::string program_output() const override;

    // --- The page ---
    Picture capture_canvas();
    // The hash the page gives the pixels of the last capture (as presented() lists them).
    const std::string& canvas_hash() const { return canvas_hash_; }
    PageState state();
    ::testing::AssertionResult wait_for_page(
        const std::function<::testing::AssertionResult(const PageState&)>& check,
        std::chrono::milliseconds timeout = 20s);
    void click(std::string_view selector);
    // From now on the server fails these paths (and serves every other file).
    void fail(const ServerFailures& failing);
    // A click on pixel (x, y) of the program's picture, wherever the page has scaled it to.
    void click_picture(int x, int y);
    // Another page opened with `options` (the same browser, its stored site and workers);
    // with options.keep the pages before stay open, and use() turns back to one of them.
    void open_page(const PageOptions& options);
    void use(int index);
    // The site's server ends, as a network that has gone.
    void stop_server();
    // The page as on a phone of this size, upright or turned.
    void phone(int width, int height, bool mobile = true);

    // --- Touch ---
    // A tap (touch events) on a point of the page, with one finger or more at once.
    void tap(double x, double y, int fingers = 1);
    // A tap on pixel (x, y) of the program's picture; on an element of the page.
    void tap_picture(int x, int y);
    void tap_element(std::string_view selector);
    PageLayout layout();
    // Chromium's reasons the site cannot be installed as an app (none: it can).
    std::vector<std::string> installability_errors();
    // The value of a JavaScript expression in the page, as JSON.
    nlohmann::json evaluate(std::string_view expression);
    // The number of the wait the page was last told of (each key taken and each move of a
    // menu's highlight begins a new one).
    double wait_number();
    // What the game waits for as the page was last told: 0 nothing, 1 a menu, 2 any key, 3 the
    // quit prompt, 4 the error report; -1 once the program has ended.
    int wait_kind();

    // Another tab in front of the page, which the browser then wakes about once a second; and
    // the page in front again.
    void hide();
    void show();

    // --- What a screen reader takes in ---
    // The messages in the page's narration log, in order, each marked when it cut speech short.
    std::vector<Message> told();
    // Chromium's accessibility tree of the page; the root is the page itself.
    AxNode accessibility_tree();
    // axe-core's rules run on the page as it is: each violation as "rule (impact): what it asks,
    // at element, element".
    std::vector<std::string> accessibility_violations();

    // --- Sound ---
    PageAudio audio();
    ::testing::AssertionResult wait_for_audio(
        const std::function<::testing::AssertionResult(const PageAudio&)>& check,
        std::chrono::milliseconds timeout = 20s);
    // The samples of played sound `index`: 16-bit, little-endian, channels interleaved.
    std::string samples(int index);

    // --- Measures ---
    // Processor time of all of Chromium's processes over `span`, in % of one core.
    double processor_percent(std::chrono::milliseconds span);
    std::vector<Presented> presented();

    BrowserDriver& driver() { return driver_; }

  protected:
    // The wait the page was last told of (window.newcomerNarration): a key goes as soon as the
    // game waits for the player, and has been taken once the next wait has begun.
    std::optional<GameWait> game_wait() override;

  private:
    void send_keys(std::string_view names) override;
    Picture capture_picture() override { return capture_canvas(); }
    std::optional<ExitStatus> program_end() override;
    std::string_view picture_name() const override { return "canvas"; }

    BrowserDriver& driver_;
    std::string canvas_hash_;  // of the last capture, which the driver then need not send again
    Picture canvas_;
    std::vector<std::string> last_log_;
};

// A copy of the site (PageOptions::default_site()) in `folder`, with the files named in
// `replaced` holding the text given instead; the copy's folder, for PageOptions::site.
std::string copy_of_site(const TempFolder& folder,
                         const std::map<std::string, std::string>& replaced = {});

// xdotool's name of a key or chord ("Return", "alt+Return") as puppeteer's key names, the
// keys to hold first: {"Alt", "Enter"}.
std::vector<std::string> browser_key_names(std::string_view xdotool_chord);

}  // namespace newcomer::testing
