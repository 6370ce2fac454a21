// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/browser/browser_harness.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <stdexcept>

#include "tests/support/glyph_set.h"
#include "tests/support/poll_until.h"

namespace newcomer::testing {
namespace {

using nlohmann::json;

// Each character adds six bits at the low end of `bits`, and as soon as eight are waiting the
// oldest eight go out as a byte. For "TWFu", T is 19 and W is 22, so bits is 19 * 64 + 22 = 1238
// with count 12; 1238 >> 4 is 77, the letter M, and four bits wait for the next character.
std::string base64_decode(std::string_view text) {
    static const std::string alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        // Padding ends the data; the bits still waiting, fewer than eight, are dropped.
        if (c == '=') break;
        const std::size_t value = alphabet.find(c);
        // Characters outside the alphabet, such as line breaks, are passed over and add no bits.
        if (value == std::string::npos) continue;
        // Bytes already given out are never cleared but move up and off the top. At most 12 bits
        // are waiting at a time, so 32 are enough, and the mask below hides the old ones.
        bits = bits << 6 | static_cast<std::uint32_t>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<char>(bits >> count & 0xFF));
        }
    }
    return out;
}

}  // namespace

// Splits the chord at its plus signs and renames each part, keeping the order: "shift+KP_5" gives
// "Shift", "Numpad5". A name that is neither in the table nor starts with KP_ goes through
// unchanged, letters for instance.
std::vector<std::string> browser_key_names(std::string_view xdotool_chord) {
    static const std::map<std::string, std::string, std::less<>> names{
        {"Return", "Enter"},
        {"Up", "ArrowUp"},
        {"Down", "ArrowDown"},
        {"Left", "ArrowLeft"},
        {"Right", "ArrowRight"},
        {"space", "Space"},
        {"alt", "Alt"},
        {"ctrl", "Control"},
        {"shift", "Shift"},
        {"BackSpace", "Backspace"},
        {"Scroll_Lock", "ScrollLock"},
        {"Prior", "PageUp"},
        {"Next", "PageDown"},
    };
    std::vector<std::string> keys;
    std::size_t start = 0;
    for (;;) {
        // The search begins one past the start of the name, so a plus sign can itself be the key:
        // "ctrl++" gives "Control" and "+" rather than an empty name.
        const std::size_t plus = xdotool_chord.find('+', start + 1);
        const std::string_view name = xdotool_chord.substr(
            start, plus == std::string_view::npos ? std::string_view::npos : plus - start);
        const auto found = names.find(name);
        if (found != names.end()) {
            keys.push_back(found->second);
        } else if (name.starts_with("KP_")) {
            keys.push_back("Numpad" + std::string(name.substr(3)));
        } else {
            keys.emplace_back(name);
        }
        if (plus == std::string_view::npos) return keys;
        start = plus + 1;
    }
}

// The replaced files are written after the copy, because copy_file() throws when its target
// exists. For the same reason the folder must not yet hold a file with the name of one in the
// site. The site has to be flat, as copy_file() does not take a directory.
std::string copy_of_site(const TempFolder& folder,
                         const std::map<std::string, std::string>& replaced) {
    for (const auto& entry : std::filesystem::directory_iterator(PageOptions::default_site()))
        std::filesystem::copy_file(entry.path(), folder.path() / entry.path().filename());
    for (const auto& [file, text] : replaced)
        folder.write(file, text);
    return folder.path().string();
}

std::string PageOptions::default_site() {
    const char* site = std::getenv("NEWCOMER_TEST_SITE");
    // A variable that is set but empty counts as not set.
    return site != nullptr && *site != 0 ? site : NEWCOMER_SITE_DIR;
}

BrowserHarness::BrowserHarness(PageOptions options) : driver_(BrowserDriver::shared()) {
    // The context must be begun before the page is opened, so that the page belongs to this test
    // and its log starts here.
    driver_.begin_test();
    open_page(options);
}

BrowserHarness::~BrowserHarness() {
    // An exception leaving a destructor would end the whole test program, so a context that fails
    // to close is only reported.
    try {
        driver_.end_test();
    } catch (const std::exception& e) {
        std::cerr << "the browser context was not closed: " << e.what() << "\n";
    }
}

void BrowserHarness::open_page(const PageOptions& options) {
    json command{{"cmd", "open"},
                 {"site", options.site},
                 {"query", options.query},
                 {"audio", options.audio_blocked ? "blocked" : "allowed"},
                 {"failing", options.failing},
                 {"keep", options.keep},
                 {"offline", options.offline}};
    // Without a phone size the command has no "phone" key at all.
    if (options.phone)
        command["phone"] = {{"width", options.phone->first}, {"height", options.phone->second}};
    mark_action();
    // The kept picture is of the page before. Without its hash, the next capture_canvas() does not
    // tell the driver that it has a picture already.
    canvas_hash_.clear();
    driver_.call(command);
}

void BrowserHarness::use(int index) {
    mark_action();
    // As in open_page(), the kept picture belongs to the page that was in use until now.
    canvas_hash_.clear();
    driver_.call({{"cmd", "use"}, {"index", index}});
}

void BrowserHarness::stop_server() {
    driver_.call({{"cmd", "stop_server"}});
}

void BrowserHarness::phone(int width, int height, bool mobile) {
    driver_.call({{"cmd", "phone"}, {"width", width}, {"height", height}, {"mobile", mobile}});
}

void BrowserHarness::tap(double x, double y, int fingers) {
    mark_action();
    driver_.call({{"cmd", "tap"}, {"x", x}, {"y", y}, {"fingers", fingers}});
}

void BrowserHarness::tap_picture(int x, int y) {
    mark_action();
    driver_.call({{"cmd", "tap_canvas"}, {"x", x}, {"y", y}});
}

void BrowserHarness::tap_element(std::string_view selector) {
    mark_action();
    driver_.call({{"cmd", "tap_element"}, {"selector", selector}});
}

namespace {
Box box_of(const json& j) {
    return {j.at("left"), j.at("top"), j.at("width"), j.at("height")};
}
}  // namespace

PageLayout BrowserHarness::layout() {
    const json j = driver_.call({{"cmd", "layout"}});
    PageLayout out;
    out.viewport_width = j.at("viewport").at("width");
    out.viewport_height = j.at("viewport").at("height");
    const json& scroll = j.at("scroll");
    // The document and its body can report different sizes, and the larger counts: 390 and 412
    // give 412, so content that is too wide shows in either.
    out.scroll_width = std::max(scroll.at("width").get<int>(), scroll.at("bodyWidth").get<int>());
    out.scroll_height =
        std::max(scroll.at("height").get<int>(), scroll.at("bodyHeight").get<int>());
    out.canvas = box_of(j.at("canvas"));
    // A page without a strip leaves this unset instead of giving a box of zeros.
    if (!j.at("strip").is_null()) out.strip = box_of(j.at("strip"));
    for (const json& button : j.at("buttons"))
        out.buttons.emplace_back(button.at("name"), box_of(button));
    out.coarse_pointer = j.at("coarse");
    out.viewport_meta = j.at("viewportMeta");
    out.touch_action = j.at("touchAction");
    return out;
}

// Joins three kinds of complaint in one list: the errors as they come, those of the manifest with
// a prefix, and a manifest without an address. An empty list means there were none.
std::vector<std::string> BrowserHarness::installability_errors() {
    const json j = driver_.call({{"cmd", "installability"}});
    std::vector<std::string> out = j.at("errors").get<std::vector<std::string>>();
    for (const json& error : j.at("manifestErrors"))
        out.push_back("manifest: " + error.get<std::string>());
    if (j.at("url").get<std::string>().empty()) out.emplace_back("no manifest");
    return out;
}

json BrowserHarness::evaluate(std::string_view expression) {
    return driver_.call({{"cmd", "evaluate"}, {"expression", expression}});
}

// Needs a page that already has its narration object and a wait; without them this throws.
// game_wait() is the one to use while the page may still be starting.
double BrowserHarness::wait_number() {
    return evaluate("window.newcomerNarration.now().wait").get<double>();
}

int BrowserHarness::wait_kind() {
    const json kind = evaluate("window.newcomerNarration.now().kind");
    // A kind that is not a number, such as "ended", becomes -1, which none of the numbered kinds
    // uses.
    return kind.is_number() ? kind.get<int>() : -1;
}

void BrowserHarness::send_keys(std::string_view names) {
    // One key a send, as the game is ready for it: keys sent together race the game.
    if (names.find(' ') != std::string_view::npos)
        throw std::invalid_argument("one key at a time, not \"" + std::string(names) + "\"");
    // A chord is one send: "alt+Return" goes out as the two names "Alt" and "Enter" in a single
    // command.
    driver_.call({{"cmd", "press"}, {"keys", browser_key_names(names)}});
}

void BrowserHarness::fail(const ServerFailures& failing) {
    driver_.call({{"cmd", "failing"}, {"failing", failing}});
}

void BrowserHarness::click(std::string_view selector) {
    mark_action();
    driver_.call({{"cmd", "click"}, {"selector", selector}});
}

void BrowserHarness::click_picture(int x, int y) {
    mark_action();
    driver_.call({{"cmd", "click_canvas"}, {"x", x}, {"y", y}});
}

void BrowserHarness::hide() {
    driver_.call({{"cmd", "hide"}});
}

void BrowserHarness::show() {
    driver_.call({{"cmd", "show"}});
}

// Sends the hash of the picture kept from the last capture, so that an unchanged canvas can be
// answered without its pixels; the kept copy is then returned and nothing is decoded.
Picture BrowserHarness::capture_canvas() {
    const json result = driver_.call({{"cmd", "canvas"}, {"unless", canvas_hash_}});
    const std::string hash = result.at("hash");
    if (hash == canvas_hash_ && !result.contains("rgba")) return canvas_;
    const std::string rgba = base64_decode(result.at("rgba").get<std::string>());
    Picture picture;
    picture.width = result.at("width");
    picture.height = result.at("height");
    const std::size_t pixels = static_cast<std::size_t>(picture.width) * picture.height;
    // Four bytes a pixel are expected, so a picture of 2 by 1 has 8. The loop below indexes by the
    // pixel count alone and relies on this check to stay within the data.
    if (rgba.size() != pixels * 4) throw std::runtime_error("a canvas capture of the wrong size");
    picture.rgb.resize(pixels);
    for (std::size_t i = 0; i < pixels; ++i) {
        const auto byte = [&](std::size_t k) {
            // Goes through unsigned char because a plain char may be signed: 0xAA would then widen
            // to 0xFFFFFFAA and spoil the colours above it.
            return static_cast<std::uint32_t>(static_cast<unsigned char>(rgba[i * 4 + k]));
        };
        // Red, green and blue go into one number and the fourth byte is left out: 0x12, 0x34, 0x56
        // become 0x123456.
        picture.rgb[i] = byte(0) << 16 | byte(1) << 8 | byte(2);
    }
    // Hash and picture are replaced together, and only after the size check, so a capture that
    // throws leaves the earlier pair matching.
    canvas_hash_ = hash;
    canvas_ = picture;
    return picture;
}

PageState BrowserHarness::state() {
    const json result = driver_.call({{"cmd", "state"}});
    PageState s;
    s.title = result.at("title");
    s.status = result.at("status");
    s.alert = result.at("alert");
    s.focused = result.at("focused");
    s.full_screen = result.at("fullscreen");
    s.hidden = result.at("hidden");
    s.pictures = result.at("presents");
    const json& program = result.at("program");
    // While the page has no program object, all the program's fields keep their defaults. Within
    // it, a value of another type, null included, likewise leaves its field as it was.
    if (program.is_object()) {
        s.program = program.at("state");
        if (program.at("exitStatus").is_number()) s.exit_status = program.at("exitStatus");
        if (program.at("abort").is_string()) s.fault = program.at("abort");
        // This key may be missing altogether, hence value() with a default; at() would throw.
        if (program.value("startFailure", json()).is_string())
            s.start_failure = program.at("startFailure");
        s.log = program.at("log").get<std::vector<std::string>>();
        if (program.at("startedAt").is_number()) s.program_started_ms = program.at("startedAt");
        if (program.at("startedAtDate").is_number())
            s.program_started_epoch_ms = program.at("startedAtDate");
    }
    // Kept for program_output(), which gives the lines of the latest state() and does not ask the
    // driver itself.
    last_log_ = s.log;
    return s;
}

std::optional<Player::GameWait> BrowserHarness::game_wait() {
    // kind: 0 while the game is busy or held, 1 to 4 while it waits for the player (a menu, any
    // key, the quit prompt, the report box), "ended"; nothing before the page has told a wait.
    const json now = evaluate(
        "(() => { const n = window.newcomerNarration; const s = n ? n.now() : null;"
        " return s ? {wait: s.wait, kind: s.kind} : null; })()");
    // Stays at its defaults when the page answered null. The optional returned holds a value
    // either way, so a caller has to look at its fields.
    GameWait wait;
    if (now.is_object()) {
        wait.number = now.at("wait").get<double>();
        const json& kind = now.at("kind");
        // "ended" is a string and kind 0 is not above zero, so neither counts as waiting for the
        // player, though the wait's number is still filled in.
        wait.for_player = kind.is_number() && kind.get<int>() > 0;
    }
    return wait;
}

// Only "ended" and "failed" are ends. Any other state, "running" among them, gives nothing, and
// wait_for_exit() goes on polling. An end without a status counts as status 0.
std::optional<ExitStatus> BrowserHarness::program_end() {
    const PageState s = state();
    if (s.program == "ended") return ExitStatus{true, s.exit_status.value_or(0), 0};
    if (s.program == "failed") return ExitStatus{false, 0, 6};
    return std::nullopt;
}

std::string BrowserHarness::program_output() const {
    std::string out;
    for (const std::string& line : last_log_)
        out += line + "\n";
    // With no lines the heading is left out too, so the text can be added to a failure message as
    // it is.
    return out.empty() ? out : "program output:\n" + out;
}

::testing::AssertionResult BrowserHarness::wait_for_page(
    const std::function<::testing::AssertionResult(const PageState&)>& check,
    std::chrono::milliseconds timeout) {
    // Stands in the message if no check was ever completed; after that, each failed check replaces
    // it, so the timeout tells what was wrong at the last look.
    std::string last = "the page was not read";
    if (poll_until(
            [&] {
                auto result = check(state());
                if (!result) last = result.message();
                return static_cast<bool>(result);
            },
            timeout, kPollInterval))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the page did not show it within " << timeout.count() << " ms: " << last;
}

std::optional<ExitStatus> BrowserHarness::wait_for_exit(std::chrono::milliseconds timeout) {
    std::optional<ExitStatus> status;
    // The assignment inside the condition keeps the latest answer, so after a timeout `status` is
    // empty and needs no separate case.
    poll_until([&] { return (status = program_end()).has_value(); }, timeout, kPollInterval);
    return status;
}

std::vector<Message> BrowserHarness::told() {
    std::vector<Message> out;
    for (const json& entry : driver_.call({{"cmd", "told"}})) {
        Message message;
        message.text = entry.at("text");
        message.cut_short = entry.at("cutShort");
        out.push_back(std::move(message));
    }
    return out;
}

AxNode BrowserHarness::accessibility_tree() {
    return AxNode::from_json(driver_.call({{"cmd", "ax"}}));
}

std::vector<std::string> BrowserHarness::accessibility_violations() {
    std::vector<std::string> out;
    for (const json& violation : driver_.call({{"cmd", "axe"}})) {
        // The impact can be null and then prints as "-". A line reads: id (impact): help, at
        // target, target.
        const json& impact = violation.at("impact");
        std::string text = violation.at("id").get<std::string>() + " (" +
                           (impact.is_string() ? impact.get<std::string>() : "-") +
                           "): " + violation.at("help").get<std::string>() + ", at ";
        bool first = true;
        for (const json& target : violation.at("targets")) {
            text += (first ? "" : ", ") + target.get<std::string>();
            first = false;
        }
        out.push_back(std::move(text));
    }
    return out;
}

PageAudio BrowserHarness::audio() {
    const json result = driver_.call({{"cmd", "audio"}});
    PageAudio a;
    // Only the number of contexts is kept; the sounds of all of them come in one list, each with
    // the state of its context.
    a.contexts = static_cast<int>(result.at("contexts").size());
    for (const json& start : result.at("starts")) {
        PlayedSound s;
        s.frame_rate_hz = start.at("sampleRate");
        s.frames = start.at("frames");
        s.channels = start.at("channels");
        s.context_time_s = start.at("contextTime");
        s.started_ms = start.at("wallTime");
        // Left unset for a sound with no end recorded, so a caller can tell that from an end at 0.
        if (start.at("endedAt").is_number()) s.ended_ms = start.at("endedAt").get<double>();
        s.context_state = start.at("contextState");
        a.sounds.push_back(s);
    }
    return a;
}

::testing::AssertionResult BrowserHarness::wait_for_audio(
    const std::function<::testing::AssertionResult(const PageAudio&)>& check,
    std::chrono::milliseconds timeout) {
    // Replaced by the result of each check, so what is returned after a timeout is the last
    // failure in the check's own words, without the time waited that wait_for_page() adds.
    auto result = ::testing::AssertionFailure() << "the page's audio was not read";
    poll_until(
        [&] {
            result = check(audio());
            return static_cast<bool>(result);
        },
        timeout, kPollInterval);
    return result;
}

std::string BrowserHarness::samples(int index) {
    // The result is raw bytes and may hold zeros, so its length comes from size() and not from a
    // terminator.
    return base64_decode(driver_.call({{"cmd", "samples"}, {"index", index}}).get<std::string>());
}

double BrowserHarness::processor_percent(std::chrono::milliseconds span) {
    // The answer comes only after the whole span has been measured, so the time allowed grows with
    // it: a sample of 10 seconds may take 70.
    return driver_.call({{"cmd", "cpu"}, {"ms", span.count()}}, span + 60s).at("percent");
}

// Keeps the driver's order, which matters to a caller that looks for the first picture with a
// given hash, as the load measure does.
std::vector<Presented> BrowserHarness::presented() {
    std::vector<Presented> out;
    for (const json& p : driver_.call({{"cmd", "presents"}}))
        out.push_back({p.at("time"), p.at("hash")});
    return out;
}

}  // namespace newcomer::testing
