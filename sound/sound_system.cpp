// SPDX-License-Identifier: GPL-2.0-or-later
#include "sound/sound_system.h"

#include "sound/music_player.h"

namespace newcomer {

// Passes the sound calls on to a MusicPlayer kept behind a pointer, so that users of the header
// don't depend on the player's own header.
struct SoundSystem::Impl {
    explicit Impl(Lifecycle& life) : player(life) {}
    MusicPlayer player;
};

SoundSystem::SoundSystem(Lifecycle& life) : impl_(std::make_unique<Impl>(life)) {}

// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
SoundSystem::~SoundSystem() = default;

void SoundSystem::sub_play(std::string_view macro) {
    impl_->player.sub_play(macro);
}

void SoundSystem::generatesound(double frequency_hz, double length_s, bool wait) {
    impl_->player.generatesound(frequency_hz, length_s, wait);
}

void SoundSystem::play_silence_without_device() {
    impl_->player.play_silence_without_device();
}

void SoundSystem::queue_step() {
    impl_->player.queue_step();
}

bool SoundSystem::holding_in_silence() const {
    return impl_->player.holding_in_silence();
}

bool SoundSystem::queue_idle() const {
    const ToneQueue& queue = impl_->player.queue();
    // step() moves first() on as it starts a sound, so this is already true while the last sound
    // still plays.
    return queue.first() == queue.next();
}

}  // namespace newcomer
