// SPDX-License-Identifier: GPL-2.0-or-later
// The tone queue between the game thread and the main loop, with a stand-in for the sound slots
// that records what the queue step asks of them.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "services/core/lifecycle.h"
#include "sound/tone_queue.h"
#include "tests/support/poll_until.h"

namespace newcomer {
namespace {

class RecordingSounds final : public QueuedSounds {
  public:
    void sub__sndplay(int handle) override {
        std::lock_guard lock(mutex_);
        log_.push_back("play " + std::to_string(handle));
        playing_.insert(handle);
    }
    bool func__sndplaying(int handle) override {
        std::lock_guard lock(mutex_);
        return playing_.count(handle) != 0 && !finish_at_once_;
    }
    void sub__sndclose(int handle) override {
        std::lock_guard lock(mutex_);
        log_.push_back("close " + std::to_string(handle));
        playing_.erase(handle);
    }
    void finish(int handle) {
        std::lock_guard lock(mutex_);
        playing_.erase(handle);
    }
    void finish_every_sound_at_once() { finish_at_once_ = true; }
    std::vector<std::string> take_log() {
        std::lock_guard lock(mutex_);
        return std::exchange(log_, {});
    }

  private:
    std::mutex mutex_;
    std::vector<std::string> log_;
    std::set<int> playing_;
    bool finish_at_once_ = false;
};

using Log = std::vector<std::string>;

bool queue_held(const Lifecycle& life) {
    return (life.suspended() & kSuspendMusic) != 0;
}

TEST(MusicQueue, SoundsPlayOneAfterAnother) {
    Lifecycle life;
    ToneQueue queue(life);
    RecordingSounds sounds;

    queue.step(sounds);  // empty: nothing to do
    EXPECT_EQ(sounds.take_log(), Log{});

    queue.append(2);
    queue.append(3);
    queue.append(4);
    // Each row: what finishes before the step, what the step then does.
    const struct {
        int finished;
        Log log;
    } steps[] = {
        {0, {"play 2"}},             // the very first sound starts at once
        {0, {}},                     // 2 still plays
        {2, {"close 2", "play 3"}},  // 2 is done: released, and 3 starts
        {0, {}},
        {3, {"close 3", "play 4"}},
        {4, {}},  // the last sound stays in its slot
        {0, {}},
    };
    for (const auto& s : steps) {
        if (s.finished != 0) sounds.finish(s.finished);
        queue.step(sounds);
        EXPECT_EQ(sounds.take_log(), s.log);
    }
    EXPECT_EQ(queue.first(), 3);

    queue.append(5);  // a sound queued later releases the one left behind
    queue.step(sounds);
    EXPECT_EQ(sounds.take_log(), (Log{"close 4", "play 5"}));
}

TEST(MusicQueue, HoldEndsWhenTheMarkerStarts) {
    Lifecycle life;
    ToneQueue queue(life);
    RecordingSounds sounds;

    queue.append(2);  // the lead-in silence
    queue.append(3);  // a tune
    queue.hold_until_next_starts();
    EXPECT_EQ(queue.wait_entry(), 2);
    queue.append(4);  // its marker
    EXPECT_TRUE(queue_held(life));
    EXPECT_TRUE(life.check_raised());

    queue.step(sounds);  // the lead-in starts
    EXPECT_TRUE(queue_held(life));
    sounds.finish(2);
    queue.step(sounds);  // the tune starts
    EXPECT_TRUE(queue_held(life));
    queue.step(sounds);  // the tune still plays
    EXPECT_TRUE(queue_held(life));
    sounds.finish(3);
    queue.step(sounds);  // the marker starts: the game goes on
    EXPECT_FALSE(queue_held(life));
    EXPECT_EQ(queue.wait_entry(), -1);
    EXPECT_EQ(sounds.take_log(), (Log{"play 2", "close 2", "play 3", "close 3", "play 4"}));
}

TEST(MusicQueue, HoldOnTheFirstEntryAndPauseBitKept) {
    Lifecycle life;
    ToneQueue queue(life);
    RecordingSounds sounds;
    life.set_suspend(kSuspendPause);  // the Pause key's hold is not the queue's to release

    queue.hold_until_next_starts();
    queue.append(7);
    EXPECT_EQ(life.suspended(), kSuspendPause | kSuspendMusic);
    queue.step(sounds);
    EXPECT_EQ(life.suspended(), kSuspendPause);
}

TEST(MusicQueue, LaterHoldReplacesAnEarlierOne) {
    // Two foreground parts queued by one string (MB, MF, MB): the game waits for the last one.
    Lifecycle life;
    ToneQueue queue(life);
    RecordingSounds sounds;
    sounds.finish_every_sound_at_once();
    queue.append(10);
    queue.hold_until_next_starts();
    queue.append(11);
    queue.append(12);
    queue.hold_until_next_starts();
    queue.append(13);
    for (int i = 0; i < 3; ++i) {
        queue.step(sounds);
        EXPECT_TRUE(queue_held(life)) << i;
    }
    queue.step(sounds);
    EXPECT_FALSE(queue_held(life));
}

TEST(MusicQueue, RingWrapsAround) {
    Lifecycle life;
    ToneQueue queue(life);
    RecordingSounds sounds;
    sounds.finish_every_sound_at_once();
    Log expected;
    for (int handle = 2; handle < ToneQueue::kEntries + 500; ++handle) {
        queue.append(handle);
        queue.step(sounds);
        if (handle > 2) expected.push_back("close " + std::to_string(handle - 1));
        expected.push_back("play " + std::to_string(handle));
    }
    EXPECT_EQ(queue.first(), queue.next());
    EXPECT_EQ(queue.next(), 498);
    EXPECT_EQ(sounds.take_log(), expected);
}

TEST(MusicQueue, ProducerAndConsumerThreads) {
    // The game thread appends while the main loop steps; every sound starts once, in order.
    Lifecycle life;
    ToneQueue queue(life);
    RecordingSounds sounds;
    sounds.finish_every_sound_at_once();
    constexpr int kSounds = 30000;
    std::atomic<bool> producer_done{false};

    std::thread consumer([&] {
        testing::poll_until(
            [&] {
                const bool done = producer_done.load(std::memory_order_acquire);
                queue.step(sounds);
                return done && queue.first() == queue.next();
            },
            std::chrono::seconds(60), std::chrono::milliseconds(0));
    });
    for (int handle = 2; handle < kSounds + 2; ++handle) {
        // Keep well inside the ring, as the 256 sound slots do in the program.
        while ((queue.next() - queue.first() + ToneQueue::kEntries) % ToneQueue::kEntries > 200)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        if (handle % 1000 == 0) queue.hold_until_next_starts();
        queue.append(handle);
    }
    producer_done.store(true, std::memory_order_release);
    consumer.join();

    const Log log = sounds.take_log();
    Log plays;
    for (const std::string& entry : log)
        if (entry.rfind("play ", 0) == 0) plays.push_back(entry);
    ASSERT_EQ(plays.size(), static_cast<std::size_t>(kSounds));
    for (int i = 0; i < kSounds; ++i)
        ASSERT_EQ(plays[i], "play " + std::to_string(i + 2));
    EXPECT_FALSE(queue_held(life));
}

}  // namespace
}  // namespace newcomer
