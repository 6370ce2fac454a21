#include "tests/player/window_player.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <sstream>
#include <thread>
#include <utility>

namespace newcomer::testing {
namespace {

// Every menu of the game lists its options from row 4, column 21; the chosen one is black on
// cyan.
constexpr int kTopRow = 4;
constexpr int kLastOptionRow = 9;
constexpr int kOptionColumn = 21;
constexpr int kOptionWidth = 16;
constexpr int kHighlightBackground = 3;
constexpr int kStrengthRow = 10;

// A blow that costs the player costs at most 5; below 0 the game is lost.
constexpr int kSafeStrength = 5;
// Far more exchanges than any run of fights takes; a bound for a walk that has lost its way.
constexpr int kMaxExchanges = 200;

using Options = std::vector<std::string>;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kKeyTimeout = 20s;
constexpr auto kRetryAfter = 2s;
constexpr auto kPollInterval = 10ms;

// Routes, as WindowPlayer::play takes them.
// Hallway, intersection, library, the case cut: the SHIELD and 2 strength.
constexpr std::string_view kToTheCase = "1 4 2 3";
// Out of the library's stored menu and back to the case, cut again: 2 more.
constexpr std::string_view kCutAgain = "1 2 3";
constexpr int kExtraCuts = 5;
// Out of the library, east to the armory: the SWORD and 3 more.
constexpr std::string_view kToTheSword = "1 1 3 1 2 4 K";
constexpr std::string_view kArmoryToFirstOpponent = "2 1 2 1 1 1 2 1";
constexpr std::string_view kFirstOpponentToNurse = "2 2 1 2 2 2";
constexpr std::string_view kNurseToFirstOpponent = "1 1 1 1 2 1";
constexpr std::string_view kFirstToSecondOpponent = "1 2 1 1";
constexpr std::string_view kSecondOpponentToNurse = "2 2 2 1 2 2 1 2 2 2";
constexpr std::string_view kNurseToSecondOpponent = "1 1 1 1 2 1 1 2 1 1";
// North past the beaten opponent to the treasure: one KEY, then back west.
constexpr std::string_view kTheKey = "1 2 K 3 1";
// South through the whole school to the door the KEY opens, the jewel room, the JEWEL.
constexpr std::string_view kToTheJewel = "1 2 2 2 1 2 2 1 2 2 3 1 2 1 1 2 2 2";
// And all the way back to the second opponent, who stands again.
constexpr std::string_view kJewelToSecondOpponent = "1 1 1 2 2 1 2 1 1 1 2 1 1 2 1 1";
// North, west, north with the JEWEL, and the first page of the win.
constexpr std::string_view kOut = "1 3 1 K";

const Options kFirstOpponent = {"GO NORTH", "GO SOUTH", "TALK", "FIGHT"};
const Options kSecondOpponent = {"GO NORTH", "GO SOUTH", "FIGHT"};
const Options kOpponentBeaten = {"GO NORTH", "GO SOUTH"};

std::string trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return "";
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string listed(const Options& options) {
    std::string out;
    for (const std::string& option : options)
        out += (out.empty() ? "" : ", ") + option;
    return "[" + out + "]";
}

}  // namespace

std::vector<std::string> WindowPlayer::options(const DecodedScreen& screen) {
    Options found;
    if (screen.cols() != 40) return found;
    for (int row = kTopRow; row <= kLastOptionRow; ++row) {
        std::string option = trim(screen.text(row).substr(kOptionColumn - 1, kOptionWidth));
        if (!option.empty()) found.push_back(std::move(option));
    }
    return found;
}

std::optional<int> WindowPlayer::strength(const DecodedScreen& screen) {
    constexpr std::string_view kLabel = "STRENGTH:";
    const std::string row = screen.text(kStrengthRow);
    const auto at = row.find(kLabel);
    if (at == std::string::npos) return std::nullopt;
    const std::string number = trim(row.substr(at + kLabel.size()));
    int value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc()) return std::nullopt;
    return value;
}

std::optional<DecodedScreen> WindowPlayer::screen() {
    const auto picture = h_.settled_window_picture();
    if (!picture) return std::nullopt;
    return h_.decode(*picture);
}

::testing::AssertionResult WindowPlayer::press(std::string_view key) {
    return press_until(key, nullptr, std::nullopt);
}

// Presses `key` once the window has settled (unless the settled picture is given), and waits
// until the picture has changed and `check` holds for it. A menu of the game empties the key
// buffer whenever it starts waiting, so a key that arrives just before is lost: when the picture
// has not changed `kRetryAfter` after the press, the key goes again.
::testing::AssertionResult WindowPlayer::press_until(
    std::string_view key,
    const std::function<::testing::AssertionResult(const DecodedScreen&)>& check,
    std::optional<Picture> settled) {
    if (!settled) settled = h_.settled_window_picture();
    if (!settled) return ::testing::AssertionFailure() << "the window never settled";
    const Picture& before = *settled;
    const auto deadline = Clock::now() + kKeyTimeout;
    h_.key(key);
    auto pressed_at = Clock::now();
    std::string last = "no change";
    for (;;) {
        std::optional<Picture> now;
        try {
            now = h_.capture_window();
        } catch (const std::exception& e) {
            last = e.what();  // the window is changing its mode
        }
        if (now && *now != before) {
            if (!check) return ::testing::AssertionSuccess();
            if (const auto screen = h_.decode(*now)) {
                auto result = check(*screen);
                if (result) return result;
                last = result.message();
            }
        }
        if (const auto status = h_.exit_status()) {
            return ::testing::AssertionFailure()
                   << "the program ended (" << status->describe() << ") after " << key << "\n"
                   << h_.program_output();
        }
        if (Clock::now() > deadline) {
            std::ostringstream out;
            out << "after pressing " << key << ": " << last;
            if (const auto screen = h_.decode(before))
                out << "\nbefore it:\n" << screen->describe();
            return ::testing::AssertionFailure() << out.str();
        }
        if (now && *now == before && Clock::now() - pressed_at > kRetryAfter) {
            std::cout << "[ again    ] " << key << ": the game had not taken it\n";
            h_.key(key);
            pressed_at = Clock::now();
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

::testing::AssertionResult WindowPlayer::choose(int n) {
    // The highlight wraps round at both ends: the options near the bottom are closer upwards.
    std::optional<Picture> settled = h_.settled_window_picture();
    if (!settled) return ::testing::AssertionFailure() << "the window never settled";
    const auto shown = h_.decode(*settled);
    const int count = shown ? static_cast<int>(options(*shown).size()) : 0;
    if (n < 1 || n > count) {
        return ::testing::AssertionFailure() << "no option " << n << " in the menu shown\n"
                                             << (shown ? shown->describe() : "");
    }
    const bool upwards = count - n + 1 < n - 1;
    for (int at = 1; at != n;) {
        at = upwards ? (at == 1 ? count : at - 1) : at + 1;
        const int row = kTopRow + at - 1;
        auto moved = press_until(
            upwards ? "Up" : "Down",
            [row](const DecodedScreen& now) {
                return now.shows(row, kOptionColumn, " ", std::nullopt, kHighlightBackground);
            },
            std::exchange(settled, std::nullopt));
        if (!moved) return moved << "\n(moving to option " << n << ")";
    }
    return press_until("Return", nullptr, std::exchange(settled, std::nullopt));
}

::testing::AssertionResult WindowPlayer::play(std::string_view steps) {
    std::istringstream words{std::string(steps)};
    int done = 0;
    for (std::string step; words >> step; ++done) {
        auto result = step == "K" ? press("space") : choose(std::stoi(step));
        if (!result) return result << "\n(step " << done + 1 << " of \"" << steps << "\")";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult WindowPlayer::offers(const Options& expected) {
    const auto now = screen();
    if (!now) return ::testing::AssertionFailure() << "the window shows no settled text screen";
    const Options shown = options(*now);
    if (shown == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the menu offers " << listed(shown) << ", not " << listed(expected) << "\n"
           << now->describe();
}

::testing::AssertionResult WindowPlayer::read_story() {
    if (auto opened = choose(1); !opened) return opened << "\n(opening the story)";
    if (auto left = press("Escape"); !left) return left << "\n(leaving the story)";
    return h_.wait_for_text(kTopRow, kOptionColumn, " READ STORY ", 0, kHighlightBackground);
}

::testing::AssertionResult WindowPlayer::start_game() {
    if (auto started = choose(2); !started) return started;
    return offers({"GO NORTH", "GO SOUTH", "CRY"});
}

::testing::AssertionResult WindowPlayer::fight(int fight_option, std::string_view to_nurse,
                                               std::string_view back) {
    for (int exchange = 0; exchange < kMaxExchanges; ++exchange) {
        const auto now = screen();
        if (!now) return ::testing::AssertionFailure() << "the window shows no settled screen";
        const Options shown = options(*now);
        if (std::ranges::find(shown, "FIGHT") == shown.end()) {
            if (shown == kOpponentBeaten) return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << "the fight ended in " << listed(shown) << "\n"
                                                 << now->describe();
        }
        const auto player = strength(*now);
        if (!player) return ::testing::AssertionFailure() << "no strength\n" << now->describe();
        ::testing::AssertionResult step = ::testing::AssertionSuccess();
        if (*player < kSafeStrength) {
            step = play(to_nurse);
            if (step) step = offers({"GO NORTH", "GO SOUTH", "CRY", "SEE NURSE"});
            if (step) step = play("4");
            if (step) step = play(back);
        } else {
            step = choose(fight_option);
            if (step) step = play("K");
        }
        if (!step) return step << "\n(exchange " << exchange + 1 << ")";
    }
    return ::testing::AssertionFailure()
           << "still fighting after " << kMaxExchanges << " exchanges";
}

::testing::AssertionResult WindowPlayer::win_up_to_the_theme() {
    const auto step = [](::testing::AssertionResult result, const char* what) {
        if (!result) result << "\n(" << what << ")";
        return result;
    };
    if (auto r = step(play(kToTheCase), "to the case"); !r) return r;
    for (int cut = 0; cut < kExtraCuts; ++cut) {
        if (auto r = step(play(kCutAgain), "cutting the case again"); !r) return r;
    }
    if (auto r = step(play(kToTheSword), "to the sword"); !r) return r;
    if (auto r = step(offers({"GO NORTH", "GO SOUTH", "GET BLACK ONE"}), "the sword"); !r) return r;
    if (auto r = step(play(kArmoryToFirstOpponent), "to the first opponent"); !r) return r;
    if (auto r = step(offers(kFirstOpponent), "the first opponent"); !r) return r;
    if (auto r = step(fight(4, kFirstOpponentToNurse, kNurseToFirstOpponent), "first fight"); !r)
        return r;
    if (auto r = step(play(kFirstToSecondOpponent), "to the second opponent"); !r) return r;
    if (auto r = step(offers(kSecondOpponent), "the second opponent"); !r) return r;
    if (auto r = step(fight(3, kSecondOpponentToNurse, kNurseToSecondOpponent), "second fight"); !r)
        return r;
    if (auto r = step(play(kTheKey), "the key"); !r) return r;
    if (auto r = step(offers({"GO SOUTH", "GO EAST", "GO WEST"}), "the key"); !r) return r;
    if (auto r = step(play(kToTheJewel), "to the jewel"); !r) return r;
    if (auto r = step(offers({"GO NORTH"}), "the jewel"); !r) return r;
    if (auto r = step(play(kJewelToSecondOpponent), "back to the second opponent"); !r) return r;
    if (auto r = step(offers(kSecondOpponent), "the revived second opponent"); !r) return r;
    if (auto r = step(fight(3, kSecondOpponentToNurse, kNurseToSecondOpponent), "third fight"); !r)
        return r;
    if (auto r = step(play(kOut), "out with the jewel"); !r) return r;
    const auto now = screen();
    if (!now || !now->find("PRESS ANY KEY"))
        return ::testing::AssertionFailure() << "no \"PRESS ANY KEY\" on the win's second page\n"
                                             << (now ? now->describe() : "");
    return ::testing::AssertionSuccess();
}

}  // namespace newcomer::testing
