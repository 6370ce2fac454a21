// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/player.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "tests/support/glyph_set.h"
#include "tests/support/poll_until.h"

namespace newcomer::testing {
namespace {
using Clock = std::chrono::steady_clock;
}  // namespace

void Player::key(std::string_view names) {
    mark_action();
    send_keys(names);
}

std::optional<DecodedScreen> Player::decode(const Picture& picture, Layout layout) const {
    return decode_screen(picture, program_glyphs(), layout);
}

std::optional<Player::GameWait> Player::wait_for_the_player(std::chrono::milliseconds timeout) {
    std::optional<GameWait> wait;
    if (poll_until([&] { return (wait = game_wait()) && wait->for_player; }, timeout,
                   kPollInterval))
        return wait;
    return std::nullopt;
}

std::optional<Picture> Player::settled_window_picture(std::chrono::milliseconds timeout) {
    Picture last = capture_picture();
    if (settled_ && settled_after_actions_ == actions_ && last == *settled_) return last;
    // Unchanged for three of the program's frames; where the game tells its waits and waits for
    // the player, unchanged for two of the page's frames in the same wait.
    std::optional<GameWait> wait = game_wait();
    auto unchanged_since = Clock::now();
    const bool settled = poll_until(
        [&] {
            if (wait) {
                const std::optional<GameWait> now = game_wait();
                if (!now || now->number != wait->number || now->for_player != wait->for_player) {
                    wait = now;
                    unchanged_since = Clock::now();
                    return false;
                }
            }
            Picture next = capture_picture();
            if (next != last) {
                last = std::move(next);
                unchanged_since = Clock::now();
                return false;
            }
            const auto settle_time = wait && wait->for_player ? kFramesOfAWait : kSettleTime;
            return Clock::now() - unchanged_since >= settle_time;
        },
        timeout, kPollInterval);
    if (!settled) return std::nullopt;
    settled_ = last;
    settled_after_actions_ = actions_;
    return last;
}

::testing::AssertionResult Player::wait_for_screen(const Check& check,
                                                   std::chrono::milliseconds timeout,
                                                   Layout layout) {
    std::string last_failure = "no capture was taken";
    std::optional<::testing::AssertionResult> seen;
    std::optional<ExitStatus> ended;
    poll_until(
        [&] {
            if ((ended = program_end())) return true;
            try {
                const Picture picture = capture_picture();
                if (const auto screen = decode(picture, layout)) {
                    auto result = check(*screen);
                    if (result) {
                        seen = std::move(result);
                        return true;
                    }
                    last_failure = result.message();
                } else {
                    last_failure = "a picture of " + std::to_string(picture.width) + "x" +
                                   std::to_string(picture.height) + " is no text screen";
                }
            } catch (const std::exception& e) {
                last_failure = e.what();  // the window may be changing its mode
            }
            return false;
        },
        timeout, kPollInterval);
    if (seen) return *seen;
    if (ended) {
        return ::testing::AssertionFailure() << "the program ended (" << ended->describe()
                                             << ") while waiting; last: " << last_failure << "\n"
                                             << program_output();
    }
    return ::testing::AssertionFailure()
           << "not seen within " << timeout.count() << " ms: " << last_failure;
}

void Player::touch_cell(int, int, int) {
    throw std::logic_error("this harness plays by keys, not by touch");
}

::testing::AssertionResult Player::press_until(
    std::string_view key, const std::function<void()>& act,
    const std::function<std::optional<::testing::AssertionResult>()>& done,
    std::chrono::milliseconds timeout) {
    // The game draws a menu, then empties the key buffer and waits: a key pressed while it
    // still draws is lost. Where the program tells the game's waits, the key goes as soon as the
    // game waits for the player, and has been taken once a new wait has begun. Elsewhere the
    // caller has waited for the screen the game shows once it waits; the picture then settled,
    // unchanged for several of the program's frames, so the game had long since gone on from
    // its last drawing to the wait. The picture before is the one to compare with afterwards: a
    // screen still being drawn would change by itself.
    std::optional<GameWait> waited = game_wait();
    std::optional<Picture> before;
    if (waited) {
        waited = wait_for_the_player(timeout);
        if (!waited) {
            return ::testing::AssertionFailure()
                   << "the game did not wait for the player within " << timeout.count()
                   << " ms, so " << key << " was not pressed";
        }
        before = capture_picture();
    } else {
        before = settled_window_picture(timeout);
        if (!before) {
            return ::testing::AssertionFailure()
                   << "the " << picture_name() << " did not settle within " << timeout.count()
                   << " ms, so " << key << " was not pressed";
        }
    }
    act();
    std::optional<::testing::AssertionResult> seen;
    std::optional<ExitStatus> ended;
    std::string last = "nothing seen";
    // What the key led to is looked for only once the picture has changed: where it leads to a
    // screen that passes the check as the screen before did (the same place again, its
    // highlight back on the first option), the check would pass at once, before the program
    // had taken the key, and the next key would go while it still draws.
    bool changed = false;
    // A new wait of the game begun since the press (a hold by a tune that the key let play
    // counts): the game has taken the key.
    bool taken = !waited;
    const auto look = [&] {
        if (!taken) {
            const std::optional<GameWait> now = game_wait();
            taken = now && now->number != waited->number;
            if (!taken) {
                last = "the game in the wait of before the press";
                return false;
            }
        }
        if (!changed) {
            try {
                changed = capture_picture() != *before;
            } catch (const std::exception&) {
                changed = true;  // the window is changing or closing: something happened
            }
            if (!changed) {
                last = "the " + std::string(picture_name()) + " as before the press";
                return false;
            }
        }
        if (auto result = done()) {
            if (*result) {
                seen = std::move(result);
                return true;
            }
            last = result->message();
        }
        return false;
    };
    poll_until(
        [&] {
            if (look()) return true;
            // The end is read after the key's check: a program that ended as the key asked it
            // to between the two is seen by one more look, which need not wait for a change.
            ended = program_end();
            if (ended) changed = taken = true;
            return ended && !look();
        },
        timeout, kPollInterval);
    if (seen) return *seen;
    if (ended) {
        return ::testing::AssertionFailure()
               << "the program ended (" << ended->describe() << ") after pressing " << key
               << "; last seen: " << last << "\n"
               << program_output();
    }
    // The key goes once: a key the program did not act on is a fault of the program (or of
    // the moment the test chose), not something to hide by pressing it again.
    if (!taken) {
        return ::testing::AssertionFailure()
               << "the program did not act on " << key << ": " << timeout.count()
               << " ms later the game still waits as before the press";
    }
    if (!changed) {
        return ::testing::AssertionFailure()
               << "the program did not act on " << key << ": " << timeout.count()
               << " ms later the " << picture_name()
               << " still shows the picture of before the press; expected: " << last;
    }
    return ::testing::AssertionFailure() << "after pressing " << key << ", not seen within "
                                         << timeout.count() << " ms: " << last;
}

std::function<std::optional<::testing::AssertionResult>()> Player::screen_check(const Check& check,
                                                                                Layout layout) {
    return [this, &check, layout]() -> std::optional<::testing::AssertionResult> {
        try {
            if (const auto screen = decode(capture_picture(), layout)) return check(*screen);
            return ::testing::AssertionFailure()
                   << "the " << picture_name() << " shows no text screen";
        } catch (const std::exception& e) {
            return ::testing::AssertionFailure() << e.what();
        }
    };
}

::testing::AssertionResult Player::key_until(std::string_view key, const Check& check,
                                             std::chrono::milliseconds timeout, Layout layout) {
    return press_until(
        key, [&] { this->key(key); }, screen_check(check, layout), timeout);
}

::testing::AssertionResult Player::act_until(std::string_view what,
                                             const std::function<void()>& act, const Check& check,
                                             std::chrono::milliseconds timeout, Layout layout) {
    return press_until(
        what,
        [&] {
            mark_action();
            act();
        },
        screen_check(check, layout), timeout);
}

::testing::AssertionResult Player::key_until_exit(std::string_view key,
                                                  std::chrono::milliseconds timeout) {
    return press_until(
        key, [&] { this->key(key); },
        [&]() -> std::optional<::testing::AssertionResult> {
            if (program_end()) return ::testing::AssertionSuccess();
            return std::nullopt;
        },
        timeout);
}

}  // namespace newcomer::testing
