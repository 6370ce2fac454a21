// SPDX-License-Identifier: GPL-2.0-or-later
// The key buffer between two real threads: the event side storing keys while the game side
// reads them, and the key reads waking as soon as a key, a flag or a stop request arrives.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include "tests/support/keyboard_rig.h"
#include "tests/support/poll_until.h"

namespace newcomer {
namespace {

using testing::KeyboardRig;
using testing::poll_until;
namespace sk = sdl_key;

TEST(KeyThreads, EveryKeyArrivesOnceAndInOrder) {
    KeyboardRig rig;
    constexpr int kKeys = 5000;
    std::string expected;
    for (int i = 0; i < kKeys; ++i) {
        if (i % 7 == 0) {
            expected += std::string({'\0', 'H'});  // Up
        } else {
            expected += static_cast<char>('a' + i % 26);
        }
    }

    std::thread producer([&] {
        for (int i = 0; i < kKeys; ++i) {
            // Only the event side adds keys, so a buffer with room keeps it until this press.
            while (key_buffer::next_slot(rig.tail()) == rig.head())
                std::this_thread::yield();
            if (i % 7 == 0) {
                rig.tap(sk::up);
            } else {
                const auto c = static_cast<std::uint32_t>('a' + i % 26);
                rig.tap(c, c);
            }
        }
    });
    // The read itself waits for a key when there is none: no pause between reads.
    std::string received;
    poll_until(
        [&] {
            received += rig.keys.func_inkey();
            return received.size() >= expected.size();
        },
        std::chrono::seconds(60), std::chrono::milliseconds(0));
    producer.join();
    EXPECT_EQ(received, expected);
}

// The game thread in one key read, waiting for a minute: only a wake-up ends it in time. Its
// key reads are the rig's keyboard's game side, with that minute's backstop.
struct WaitingRead {
    explicit WaitingRead(KeyboardRig& rig, bool blocking)
        : rig_(rig), keys_(rig.life, rig.cmem, std::chrono::minutes(1)) {
        thread_ = std::thread([this, blocking] {
            result = blocking ? keys_.func_input(1) : keys_.func_inkey();
            done.store(true, std::memory_order_release);
        });
    }
    ~WaitingRead() {
        rig_.life.request_stop();  // lets a failed test end
        thread_.join();
    }
    bool is_waiting() const { return keys_.empty_polls.load() >= 1; }
    bool is_done() const { return done.load(std::memory_order_acquire); }

    std::string result;  // read after is_done()
    std::atomic<bool> done{false};

  private:
    KeyboardRig& rig_;
    KeyReads keys_;
    std::thread thread_;
};

TEST(KeyThreads, ReadsWakeWhenAKeyIsStored) {
    for (const bool blocking : {false, true}) {
        SCOPED_TRACE(blocking ? "func_input" : "func_inkey");
        KeyboardRig rig;
        WaitingRead read(rig, blocking);
        ASSERT_TRUE(poll_until([&] { return read.is_waiting(); }));
        rig.tap('k', 'k');
        ASSERT_TRUE(poll_until([&] { return read.is_done(); }));
        EXPECT_EQ(read.result, "k");
    }
}

TEST(KeyThreads, ReadsWakeWhenTheProgramStops) {
    for (const bool blocking : {false, true}) {
        SCOPED_TRACE(blocking ? "func_input" : "func_inkey");
        KeyboardRig rig;
        WaitingRead read(rig, blocking);
        ASSERT_TRUE(poll_until([&] { return read.is_waiting(); }));
        rig.life.request_stop();
        ASSERT_TRUE(poll_until([&] { return read.is_done(); }));
        EXPECT_EQ(read.result, "");
    }
}

TEST(KeyThreads, InkeyWakesWhenTheStatementCheckIsRaised) {
    KeyboardRig rig;
    WaitingRead read(rig, false);
    ASSERT_TRUE(poll_until([&] { return read.is_waiting(); }));
    rig.tap(sk::pause);
    ASSERT_TRUE(poll_until([&] { return read.is_done(); }));
    EXPECT_EQ(read.result, "");
}

TEST(KeyThreads, ModifiersAndLocksDoNotEndAnInputWait) {
    KeyboardRig rig;
    std::atomic<bool> done{false};
    std::string result;
    std::thread game([&] {
        result = rig.keys.func_input(1);
        done.store(true, std::memory_order_release);
    });
    ASSERT_TRUE(poll_until([&] { return rig.keys.empty_polls.load() >= 1; }));
    for (const std::uint32_t key :
         {sk::left_shift, sk::right_shift, sk::left_ctrl, sk::right_ctrl, sk::left_alt,
          sk::right_alt, sk::caps_lock, sk::num_lock, sk::scroll_lock})
        rig.tap(key);
    // The read has looked at the buffer again since, and is still waiting.
    const std::uint64_t polls = rig.keys.empty_polls.load();
    EXPECT_TRUE(poll_until([&] { return rig.keys.empty_polls.load() >= polls + 3; }));
    EXPECT_FALSE(done.load(std::memory_order_acquire));

    rig.tap('x', 'x');
    EXPECT_TRUE(poll_until([&] { return done.load(std::memory_order_acquire); }));
    game.join();
    EXPECT_EQ(result, "x");
}

}  // namespace
}  // namespace newcomer
