// SPDX-License-Identifier: GPL-2.0-or-later
// The sightings handed from the game thread to the narration's own thread: every one read, in
// order and whole, with a real writer and reader thread (run under ThreadSanitizer too); a full
// queue refuses the writer instead of overwriting a slot still to be read.

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

#include "narration/sighting_queue.h"

namespace newcomer {
namespace {

constexpr std::uint64_t kSightings = 20000;

// A sighting whose every part says its number.
void fill(Sighting& sighting, std::uint64_t number) {
    sighting.wait_number = number;
    sighting.cols = 40;
    sighting.rows = 25;
    sighting.chars.assign(40 * 25, static_cast<std::uint8_t>(number % 251));
    sighting.options.assign(number % 4, std::string(number % 23, 'A'));
    sighting.highlighted = static_cast<int>(number % 7);
}

bool whole(const Sighting& sighting, std::uint64_t number) {
    Sighting expected;
    fill(expected, number);
    return sighting.wait_number == expected.wait_number && sighting.chars == expected.chars &&
           sighting.options == expected.options && sighting.highlighted == expected.highlighted;
}

TEST(SightingQueue, EverySightingIsReadInOrderAndWhole) {
    SightingQueue queue;
    std::thread writer([&] {
        for (std::uint64_t number = 1; number <= kSightings; ++number) {
            Sighting* slot = nullptr;
            while ((slot = queue.to_fill()) == nullptr)
                std::this_thread::yield();
            fill(*slot, number);
            queue.filled();
        }
    });
    std::uint64_t expected = 1;
    bool all_whole = true;
    while (expected <= kSightings) {
        const Sighting* sighting = queue.to_read();
        if (sighting == nullptr) {
            std::this_thread::yield();
            continue;
        }
        all_whole = all_whole && whole(*sighting, expected);
        ASSERT_EQ(sighting->wait_number, expected);
        queue.read();
        ++expected;
    }
    writer.join();
    EXPECT_TRUE(all_whole);
    EXPECT_EQ(queue.to_read(), nullptr);
}

TEST(SightingQueue, AFullQueueRefusesTheWriterUntilASlotIsRead) {
    SightingQueue queue;
    for (std::uint32_t i = 1; i <= SightingQueue::kSlots; ++i) {
        Sighting* slot = queue.to_fill();
        ASSERT_NE(slot, nullptr) << "slot " << i;
        fill(*slot, i);
        EXPECT_EQ(queue.filled(), i);
    }
    EXPECT_EQ(queue.to_fill(), nullptr);
    ASSERT_NE(queue.to_read(), nullptr);
    EXPECT_TRUE(whole(*queue.to_read(), 1));
    queue.read();
    Sighting* slot = queue.to_fill();
    ASSERT_NE(slot, nullptr);
    fill(*slot, SightingQueue::kSlots + 1);
    queue.filled();
    for (std::uint64_t number = 2; number <= SightingQueue::kSlots + 1; ++number) {
        ASSERT_NE(queue.to_read(), nullptr);
        EXPECT_TRUE(whole(*queue.to_read(), number)) << number;
        queue.read();
    }
    EXPECT_EQ(queue.to_read(), nullptr);
}

}  // namespace
}  // namespace newcomer
