// SPDX-License-Identifier: GPL-2.0-or-later
#include "frontends/desktop/settings_text.h"

#include <algorithm>
#include <array>
#include <optional>

#include "frontends/desktop/joined_text.h"

namespace newcomer {
namespace {

// Turns the remembered window into the lines of the settings file and back. Reading first checks
// the text as a whole, then takes it line by line, collecting each value in an optional that stays
// empty until its line is met. That one state shows both a setting given twice and one left out.
// The first thing wrong ends the reading with a reason, so a caller gets a whole window or none of
// it.
constexpr std::string_view kSize = "size";
constexpr std::string_view kAspect = "aspect";
constexpr std::string_view kFullScreen = "fullscreen";
constexpr std::string_view kSpeech = "speech";

// One side in pixels, from 1 to kMaxSavedSide. A leading zero is refused, which rules out "0" as
// well as "0640". Five digits at most keep the sum within an int: "99999" is still computed, then
// refused as too large.
std::optional<int> side(std::string_view text) {
    if (text.empty() || text.size() > 5 || text[0] == '0' ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text)
        value = value * 10 + (c - '0');
    if (value > kMaxSavedSide) return std::nullopt;
    return value;
}

std::optional<PixelSize> size_value(std::string_view text) {
    // The first x divides the text, so "640x400x2" leaves "400x2" for the height, which side()
    // refuses.
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto width = side(text.substr(0, x));
    const auto height = side(text.substr(x + 1));
    if (!width || !height) return std::nullopt;
    return PixelSize{*width, *height};
}

bool is_text(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte == '\n' || byte == '\r' || byte == '\t' || (byte >= 0x20 && byte < 0x7F);
    });
}

}  // namespace

// The sides are written unchecked: one outside side()'s range gives a text that
// read_settings_text() refuses.
std::string settings_text(const SavedWindow& saved) {
    return joined(
        {"# NEWCOMER's window, written when the program ends; command-line options override it.\n"
         "# size=WIDTHxHEIGHT of the window, aspect=square or 4:3, fullscreen=yes or no.\n",
         kSize, "=", std::to_string(saved.size.width), "x", std::to_string(saved.size.height), "\n",
         kAspect, "=", saved.aspect == Aspect::four_by_three ? "4:3" : "square", "\n", kFullScreen,
         "=", saved.full_screen ? "yes" : "no", "\n", saved.speech ? kSpeech : "",
         saved.speech ? "=yes\n" : ""});
}

std::variant<SavedWindow, NotSettings> read_settings_text(std::string_view text) {
    if (text.empty()) return NotSettings{"is empty"};
    if (!is_text(text)) return NotSettings{"is not text"};
    // The loop below relies on this: with a final newline, find() succeeds for every line. Without
    // one, end + 1 would wrap to 0 and the loop would never advance.
    if (text.back() != '\n') return NotSettings{"is cut short: its last line has no end"};

    std::optional<PixelSize> size;
    std::optional<Aspect> aspect;
    std::optional<bool> full_screen;
    std::optional<bool> speech;
    int number = 0;
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        ++number;
        // Lines ended by a carriage return and a newline are read too; otherwise "yes" would fail
        // to match.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;

        const std::string at = joined({"line ", std::to_string(number), ": "});
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return NotSettings{joined({"has no setting in ", at, "'", line, "'"})};
        const std::string_view name = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        const auto twice = [&] { return NotSettings{joined({"names ", name, " twice"})}; };
        const auto bad = [&] {
            return NotSettings{joined({"has a bad ", name, " in ", at, "'", value, "'"})};
        };
        if (name == kSize) {
            if (size) return twice();
            // A bad value leaves `size` empty, but the return that follows keeps it from passing
            // for a missing one.
            size = size_value(value);
            if (!size) return bad();
        } else if (name == kAspect) {
            if (aspect) return twice();
            if (value == "square") {
                aspect = Aspect::square;
            } else if (value == "4:3") {
                aspect = Aspect::four_by_three;
            } else {
                return bad();
            }
        } else if (name == kFullScreen || name == kSpeech) {
            // A reference, so that the checks and the assignment below act on whichever of the two
            // the line names.
            std::optional<bool>& setting = name == kFullScreen ? full_screen : speech;
            if (setting) return twice();
            if (value != "yes" && value != "no") return bad();
            setting = value == "yes";
        } else {
            return NotSettings{joined({"has an unknown setting in ", at, "'", name, "'"})};
        }
    }
    // A file that stops before its last setting was cut short.
    for (const auto& [missing, name] : std::array<std::pair<bool, std::string_view>, 3>{
             {{!size, kSize}, {!aspect, kAspect}, {!full_screen, kFullScreen}}}) {
        if (missing) return NotSettings{joined({"is cut short: it has no ", name})};
    }
    // The loop above has shown that the three dereferenced values are there; speech alone may be
    // absent.
    return SavedWindow{*size, *aspect, *full_screen, speech.value_or(false)};
}

}  // namespace newcomer
