// SPDX-License-Identifier: GPL-2.0-or-later
#include "narration/narrator.h"

#include <algorithm>
#include <chrono>

#include "console/keyboard/key_buffer.h"
#include "runtime/runtime.h"

namespace newcomer {

Narrator::Narrator(Runtime& rt, NarrationSink& sink, Telling telling)
    : rt_(rt), telling_(telling), teller_(sink, board_) {
    if (telling != Telling::on_the_game_thread) queue_ = std::make_unique<SightingQueue>();
    if (telling == Telling::on_its_own_thread)
        thread_ = std::thread([this] { tell_on_own_thread(); });
    rt_.life.set_wait_observer(this);
}

Narrator::~Narrator() {
    rt_.life.set_wait_observer(nullptr);
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void Narrator::tell_screen_again() {
    again_.store(true, std::memory_order_release);
    // A key read or a hold passes its wait again at once, and so does the report box's wait:
    // each pass looks at the screen. The game itself only polls once more.
    rt_.life.waker.notify();
    rt_.life.box.interrupt();
}

void Narrator::menu_waiting(const MenuView& menu) {
    menu_options_.resize(menu.options.size());
    std::copy(menu.options.begin(), menu.options.end(), menu_options_.begin());
    menu_top_ = menu.top_row;
    menu_column_ = menu.column;
    highlighted_ = menu.highlighted;
    menu_open_ = true;
    hook_ = WaitHook::menu;
    // Until the menu takes a key no other key read runs: its own polls only wait.
    key_head_known_ = false;
    menu_key_taken_ = false;
    look(true);
}

void Narrator::menu_key_taken() {
    menu_open_ = false;
    menu_key_taken_ = true;
}

void Narrator::game_waits(GameWait wait) {
    // The game thread moves the key buffer's head itself: a relaxed load sees where it is.
    const std::uint8_t head = rt_.cmem.load(key_buffer::kHead, std::memory_order_relaxed);
    // A key taken since the last wait began: the head moved, or the menu that waited took one.
    const bool key_taken = key_head_known_ ? head != key_head_ : menu_key_taken_;
    WaitHook hook = WaitHook::held;
    std::uint64_t box_serial = box_serial_;
    switch (wait) {
        case GameWait::key:
            hook = menu_open_ ? WaitHook::menu : WaitHook::key;
            break;
        case GameWait::held:
            hook = WaitHook::held;
            break;
        case GameWait::report_box:
            hook = WaitHook::report_box;
            box_serial = rt_.life.box.serial();
            break;
    }
    const bool fresh = key_taken || hook != hook_ || box_serial != box_serial_;
    hook_ = hook;
    key_head_ = head;
    key_head_known_ = true;
    box_serial_ = box_serial;
    look(fresh);
}

void Narrator::look(bool fresh) {
    // Most passes find nothing asked: a load, not a read-modify-write, says so.
    const bool again =
        again_.load(std::memory_order_relaxed) && again_.exchange(false, std::memory_order_acq_rel);
    // The game draws nothing while it waits: the screen is looked at when a wait begins (and
    // when asked to tell it again), not at every pass of the wait.
    if (!fresh && !again) return;
    if (fresh) ++wait_number_;

    // What the game shows is copied now; the words are read from the copy, here or later.
    Sighting* sighting = queue_ ? queue_->to_fill() : &sighting_;
    // A full queue (the narration's thread kept from running while the game took 32 keys)
    // loses this sighting: the next holds the whole page, and tells what changed since the last
    // one told.
    if (sighting == nullptr) {
        page_watch_.forget();
        sighted_options_.clear();
        sighted_menu_known_ = false;
        return;
    }
    sighting->wait_number = wait_number_;
    sighting->fresh = fresh;
    sighting->again = again;
    sighting->hook = hook_;
    page_watch_.take(rt_.screen, rt_.keys.video_pokes(), *sighting);
    if (hook_ == WaitHook::menu) {
        // The options go into the sighting only when they differ from the last sighting's (a
        // move of the highlight copies none): the slot is cold memory, last read by the
        // narration's thread.
        sighting->options_changed = !sighted_menu_known_ || menu_top_ != sighted_top_ ||
                                    menu_column_ != sighted_column_ ||
                                    menu_options_ != sighted_options_;
        if (sighting->options_changed) {
            sighted_options_ = menu_options_;
            sighted_top_ = menu_top_;
            sighted_column_ = menu_column_;
            sighted_menu_known_ = true;
            sighting->options.resize(menu_options_.size());
            std::copy(menu_options_.begin(), menu_options_.end(), sighting->options.begin());
            sighting->menu_top = menu_top_;
            sighting->menu_column = menu_column_;
        }
        sighting->highlighted = highlighted_;
    }
    sighting->box_serial = box_serial_;
    if (hook_ == WaitHook::report_box) {
        sighting->box = rt_.life.box.current();
    } else if (sighting->box) {
        sighting->box.reset();
    }

    if (!queue_) {
        teller_.look(*sighting);
        return;
    }
    const std::uint32_t waiting = queue_->filled();
    if (telling_ == Telling::when_asked) return;
    // Sequentially consistent, as the thread's side (it says it rests, then looks at the queue
    // once more): either it sees this sighting, or this sees it rest.
    if (waiting >= SightingQueue::kSlots / 2 || resting_.load(std::memory_order_seq_cst)) {
        {
            std::lock_guard lock(mutex_);
            nudged_ = true;
        }
        wake_.notify_one();
    }
}

bool Narrator::tell_waiting() {
    // With a thread of its own, that thread is the queue's one reader.
    if (telling_ != Telling::when_asked || queue_->to_read() == nullptr) return false;
    tell_queued();
    return true;
}

void Narrator::tell_queued() {
    while (const Sighting* sighting = queue_->to_read()) {
        teller_.look(*sighting);
        queue_->read();
    }
}

// The narration's own thread. While the game is played it is not woken at each wait (waking a
// thread costs the waker a system call, more than the copy of the screen): it looks every few
// milliseconds, and at once when the game thread nudges it or the narrator ends. Once the game
// has been quiet for a while it rests until the game thread nudges it.
void Narrator::tell_on_own_thread() {
    using Steady = std::chrono::steady_clock;
    auto last_sighting = Steady::now();
    std::unique_lock lock(mutex_);
    for (;;) {
        const bool ending = ending_;
        nudged_ = false;
        lock.unlock();
        if (queue_->to_read() != nullptr) {
            tell_queued();
            last_sighting = Steady::now();
        }
        lock.lock();
        if (ending) return;
        if (Steady::now() - last_sighting < std::chrono::milliseconds(kRestAfterMs)) {
            wake_.wait_for(lock, std::chrono::milliseconds(kLookEveryMs),
                           [&] { return ending_ || nudged_; });
            continue;
        }
        resting_.store(true, std::memory_order_seq_cst);
        if (queue_->seen_empty()) wake_.wait(lock, [&] { return ending_ || nudged_; });
        resting_.store(false, std::memory_order_release);
    }
}

}  // namespace newcomer
