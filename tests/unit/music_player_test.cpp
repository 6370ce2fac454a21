// SPDX-License-Identifier: GPL-2.0-or-later
// The music player with the real mixer on SDL's dummy audio driver: what reaches the tone queue
// and the sound slots, when the game is held, and what errors leave behind. The test thread
// plays both parts: it calls the player as the game thread would and steps the queue as the
// main loop does.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>

#include "services/core/lifecycle.h"
#include "sound/audio_device.h"
#include "sound/macro_parser.h"
#include "sound/music_player.h"
#include "sound/sound_slots.h"
#include "sound/tone_generator.h"
#include "tests/support/poll_until.h"

namespace newcomer {
namespace {

constexpr const char* kShortNote = "t255 l64 c";  // 324 frames, about 15 ms

void use_dummy_audio() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

bool held(const Lifecycle& life) {
    return (life.suspended() & kSuspendMusic) != 0;
}

// Steps the queue as the main loop would until `done` holds; false after `timeout`.
bool pump_until(MusicPlayer& player, const std::function<bool()>& done) {
    return testing::poll_until(
        [&] {
            if (done()) return true;
            player.queue_step();
            return false;
        },
        std::chrono::seconds(20), std::chrono::milliseconds(4));
}

std::size_t rendered_bytes(std::string_view macro) {
    struct Sink final : TuneOutput {
        void queue_tune(SampleBuffer&& samples, bool) override { bytes += samples.size() * 2; }
        std::size_t bytes = 0;
    } sink;
    PlayerSettings settings;
    MacroParser(settings, sink).run(macro);
    return sink.bytes;
}

class MusicPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override { use_dummy_audio(); }
    Lifecycle life;
};

TEST_F(MusicPlayerTest, EmptyStringStartsTheAudioSideWithoutHold) {
    for (const char* macro : {"", "     "}) {
        Lifecycle fresh;
        MusicPlayer player(fresh);
        player.sub_play(macro);
        EXPECT_TRUE(player.audio_started());
        ASSERT_EQ(player.queue().next(), 1) << "only the lead-in silence";
        EXPECT_EQ(player.slots().sample_bytes(player.queue().handle_at(0)), 32768u);
        EXPECT_FALSE(held(fresh));
        EXPECT_EQ(fresh.pending_error(), 0);
    }
}

TEST_F(MusicPlayerTest, ForegroundTuneHoldsUntilItHasPlayed) {
    MusicPlayer player(life);
    player.sub_play(kShortNote);

    // The lead-in silence, the tune and its one-frame marker, with handles from 2.
    ASSERT_EQ(player.queue().next(), 3);
    const std::size_t bytes[] = {32768, rendered_bytes(kShortNote), 4};
    for (int entry = 0; entry < 3; ++entry) {
        EXPECT_EQ(player.queue().handle_at(entry), entry + 2);
        EXPECT_EQ(player.slots().sample_bytes(entry + 2), bytes[entry]);
    }
    EXPECT_DOUBLE_EQ(player.slots().length_s(2), 32768.0 / 4 / 22050);
    EXPECT_EQ(player.queue().wait_entry(), 2);
    EXPECT_TRUE(held(life));
    EXPECT_TRUE(life.check_raised());

    ASSERT_TRUE(pump_until(player, [&] { return !held(life); }));
    EXPECT_EQ(player.queue().first(), 3);
    EXPECT_EQ(player.queue().wait_entry(), -1);
    // The lead-in and the tune are released; the marker stays until something follows it.
    EXPECT_EQ(player.slots().occupied(), 1);
    EXPECT_TRUE(player.slots().holds(4));
}

TEST_F(MusicPlayerTest, BackgroundUntilForegroundAgain) {
    MusicPlayer player(life);
    const struct {
        std::string macro;
        int queued;  // entries this call adds
        bool holds;
    } calls[] = {
        {std::string("mb ") + kShortNote, 1, false},
        {kShortNote, 1, false},  // MB stays in force
        {std::string("mf ") + kShortNote, 2, true},
        {std::string(kShortNote) + " mb c", 3, true},  // held until the part before MB has played
        {"", 0, false},
    };
    int entries = 1;  // the lead-in
    for (const auto& call : calls) {
        player.sub_play(call.macro);
        entries += call.queued;
        EXPECT_EQ(player.queue().next(), entries) << call.macro;
        EXPECT_EQ(held(life), call.holds) << call.macro;
        ASSERT_TRUE(pump_until(player, [&] { return !held(life); })) << call.macro;
    }
    EXPECT_EQ(player.settings().mb, 1);
}

TEST_F(MusicPlayerTest, ErrorsQueueNothingOfTheirString) {
    const struct {
        const char* macro;
        int error;
        int entries;  // queue entries afterwards, the lead-in included
        bool holds;
    } cases[] = {
        {"c d o7", 5, 1, false},
        {"c mb d x", 5, 3, true},  // the part before MB was queued with its marker
        {"t32 l1 c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c"
         " c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c"
         " c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c c",
         7, 1, false},
    };
    for (const auto& c : cases) {
        Lifecycle fresh;
        // A small limit stands in for the 2 GiB one, which no test should allocate.
        MusicPlayer player(fresh, 22050 * 60);
        player.sub_play(c.macro);
        EXPECT_EQ(fresh.pending_error(), c.error) << c.macro;
        EXPECT_EQ(player.queue().next(), c.entries) << c.macro;
        EXPECT_EQ(held(fresh), c.holds) << c.macro;
        // While the error is pending, playing does nothing.
        player.sub_play("c");
        player.generatesound(783.99, 0.2, false);
        EXPECT_EQ(player.queue().next(), c.entries) << c.macro;
    }
}

TEST_F(MusicPlayerTest, PendingErrorLeavesTheAudioClosed) {
    life.error(ErrorNumber::file_not_found);
    MusicPlayer player(life);
    player.sub_play("c");
    EXPECT_FALSE(player.audio_started());
    EXPECT_EQ(player.queue().next(), 0);
}

TEST_F(MusicPlayerTest, SingleTones) {
    const struct {
        double freq_hz;
        double length_s;
        bool wait;
    } cases[] = {{783.99, 0.2, false}, {440, 0.05, true}};
    for (const auto& c : cases) {
        Lifecycle fresh;
        MusicPlayer player(fresh);
        player.generatesound(c.freq_hz, c.length_s, c.wait);
        ASSERT_EQ(player.queue().next(), 2);
        SampleBuffer tone(soundwave_frames(c.length_s) * 2);
        const std::size_t kept = soundwave(c.freq_hz, c.length_s, 1.0, tone);
        EXPECT_EQ(player.slots().sample_bytes(player.queue().handle_at(1)), kept);
        EXPECT_EQ(held(fresh), c.wait);
        EXPECT_EQ(player.queue().wait_entry(), c.wait ? 1 : -1);
        ASSERT_TRUE(pump_until(player, [&] { return !held(fresh); }));
    }
}

TEST_F(MusicPlayerTest, WithEverySlotTakenSoundsAreDropped) {
    MusicPlayer player(life);
    player.sub_play("mb");  // the lead-in takes the first slot
    for (int i = 1; i < SoundSlots::kSlotCount - 1; ++i)
        player.sub_play(kShortNote);
    ASSERT_EQ(player.slots().occupied(), SoundSlots::kSlotCount - 1);
    const int entries = player.queue().next();

    // The tune takes the last slot; its marker finds none, so the game is not held.
    player.sub_play(std::string("mf ") + kShortNote);
    EXPECT_EQ(player.queue().next(), entries + 1);
    EXPECT_FALSE(held(life));
    // Now nothing can be made at all.
    player.sub_play(kShortNote);
    player.generatesound(783.99, 0.2, true);
    EXPECT_EQ(player.queue().next(), entries + 1);
    EXPECT_FALSE(held(life));
    EXPECT_EQ(life.pending_error(), 0);
}

TEST_F(MusicPlayerTest, RepeatedTunesReleaseTheirSlots) {
    MusicPlayer player(life);
    for (int round = 0; round < 10; ++round) {
        player.sub_play(kShortNote);
        ASSERT_TRUE(pump_until(player, [&] { return !held(life); })) << round;
        EXPECT_EQ(player.slots().occupied(), 1) << round;  // the last marker only
    }
}

TEST(MusicSlots, HandlesAndRelease) {
    use_dummy_audio();
    AudioDevice device;
    ASSERT_TRUE(device.open());
    SoundSlots slots;
    const int a = slots.func__sndraw(SampleBuffer(2 * 4410));  // 0.2 s of silence
    const int b = slots.func__sndraw(SampleBuffer(2));
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
    EXPECT_FALSE(slots.func__sndplaying(a));

    slots.sub__sndplay(a);
    EXPECT_TRUE(slots.func__sndplaying(a));
    slots.sub__sndclose(a);
    EXPECT_TRUE(slots.holds(a)) << "a playing sound is freed only once it has stopped";

    ASSERT_TRUE(testing::poll_until([&] { return !slots.func__sndplaying(a); }));
    slots.sub__sndclose(b);  // releasing any sound frees every closed one that has stopped
    EXPECT_FALSE(slots.holds(a));
    EXPECT_FALSE(slots.holds(b));
    EXPECT_EQ(slots.occupied(), 0);

    // Slots are reused; handles are not.
    EXPECT_EQ(slots.func__sndraw(SampleBuffer(2)), 4);
    for (int i = 1; i < SoundSlots::kSlotCount; ++i)
        EXPECT_NE(slots.func__sndraw(SampleBuffer(2)), 0);
    EXPECT_EQ(slots.func__sndraw(SampleBuffer(2)), 0);
    EXPECT_EQ(slots.occupied(), SoundSlots::kSlotCount);
}

TEST(MusicSlots, SoundsFollowTheDeviceFormat) {
    use_dummy_audio();
    AudioDevice device;
    ASSERT_TRUE(device.open());
    SoundSlots slots;
    slots.set_device_format({44100, 0x8010, 2});
    const int handle = slots.func__sndraw(SampleBuffer(2 * 22050));  // 1 s
    EXPECT_EQ(slots.sample_bytes(handle), 2u * 4 * 22050);
    EXPECT_DOUBLE_EQ(slots.length_s(handle), 1.0);
}

TEST(MusicPlayerDeathTest, NoAudioDeviceSaysWhyAndEndsTheProgramWithStatus10001) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
            Lifecycle life;
            life.set_game_thread();
            life.request_stop();  // so that the game thread's end does not wait for a shutdown
            MusicPlayer player(life);
            try {
                player.sub_play("c");
            } catch (const GameThreadExit&) {
                std::_Exit(life.close_requested() ? life.exit_status() : 1);
            }
            std::_Exit(2);
        },
        // A Linux exit status keeps only the low 8 bits of 10001. The player is told why, and how
        // to play on.
        ::testing::ExitedWithCode(10001 & 0xFF),
        "newcomer: no sound device for the theme tune.*SDL_AUDIODRIVER=dummy or play with "
        "--terminal");
}

// Where the front end asks for it (the terminal's), no device means silence of each sound's
// length: the game is held as long as the tune would have played, then goes on.
TEST(MusicPlayerDeathTest, NoAudioDeviceHoldsTheGameForTheTunesLengthInSilence) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
            Lifecycle life;
            life.set_game_thread();
            life.request_stop();
            MusicPlayer player(life);
            player.play_silence_without_device();
            const auto start = std::chrono::steady_clock::now();
            try {
                player.sub_play("t120 l4 c");  // a quarter note: 0.5 s
            } catch (const GameThreadExit&) {
                std::_Exit(10);
            }
            // The lead-in silence, the tune and its marker, none of them mixed.
            if (player.queue().next() != 3 || player.slots().sample_bytes(3) != 0) std::_Exit(11);
            if (!held(life)) std::_Exit(12);
            const double tune_s = player.slots().length_s(3);
            if (tune_s < 0.49) std::_Exit(13);
            if (!pump_until(player, [&] { return !held(life); })) std::_Exit(14);
            const double lead_in_s = 32768.0 / 4 / 22050;
            const std::chrono::duration<double> held_s = std::chrono::steady_clock::now() - start;
            if (held_s.count() < lead_in_s + tune_s) std::_Exit(15);
            std::_Exit(life.pending_error() == 0 ? 0 : 16);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(MusicSlots, SilentSoundsPlayForTheirLengthByTheClock) {
    SoundSlots slots;
    slots.play_as_silence();
    EXPECT_EQ(slots.func__sndraw(SampleBuffer()), 0) << "a sound of nothing is not made";
    const int handle = slots.func__sndraw(SampleBuffer(2 * 2205));  // 0.1 s
    ASSERT_NE(handle, 0);
    EXPECT_DOUBLE_EQ(slots.length_s(handle), 0.1);
    EXPECT_EQ(slots.sample_bytes(handle), 0u);
    EXPECT_FALSE(slots.func__sndplaying(handle)) << "not started yet";
    const auto start = std::chrono::steady_clock::now();
    slots.sub__sndplay(handle);
    EXPECT_TRUE(slots.func__sndplaying(handle));
    ASSERT_TRUE(testing::poll_until([&] { return !slots.func__sndplaying(handle); },
                                    std::chrono::seconds(20), std::chrono::milliseconds(2)));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    slots.sub__sndclose(handle);
    EXPECT_EQ(slots.occupied(), 0);
}

TEST(MusicPlayerDeathTest, ProcessExitWhileSoundsAreQueued) {
    // A player left to the process's exit with sounds queued: its slots let go of them, then
    // its device closes.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            use_dummy_audio();
            static Lifecycle life;
            static MusicPlayer player(life);
            player.sub_play("t255 l64 c mb c d e");
            player.queue_step();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace newcomer
