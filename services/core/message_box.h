// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The slot through which the game thread asks the player a question in a modal box.
//
// The game thread posts a request and waits; the event thread draws the box over the text screen
// and, when the player answers, stores the answer. Only one box is open at a time.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "services/core/give_way.h"
#include "services/core/wait_observer.h"

namespace newcomer {

enum class BoxButtons { yes_no, ok };
enum class BoxAnswer { yes, no, ok };

struct BoxRequest {
    std::string caption;
    std::string text;  // lines separated by '\n'
    BoxButtons buttons = BoxButtons::yes_no;
};

class MessageBoxSlot {
  public:
    // Game thread: shows the box and waits for the answer. Returns nothing when `stop` becomes
    // true while waiting: the program is being shut down and nobody will answer.
    std::optional<BoxAnswer> ask(BoxRequest request, const std::atomic<bool>& stop);

    // Event thread: the box to show, if one is open, and a serial number that changes with every
    // new box, so the drawing side knows when to reset its focus.
    std::optional<BoxRequest> current() const;
    std::uint64_t serial() const;
    bool is_open() const { return open_.load(std::memory_order_acquire); }

    // Event thread (or a test): answers the open box. Ignored when no box is open.
    void answer(BoxAnswer answer);

    // Wakes a waiting ask() so that it looks at its stop flag again.
    void interrupt();

    // Start-up, before anything asks: ask() waits through `give_way` (see give_way.h).
    void set_give_way(GiveWay give_way) { give_way_ = std::move(give_way); }
    // Start-up, before anything asks: told on each pass of ask()'s wait, the lock not held (the
    // lifecycle sets it with its own, see Lifecycle::set_wait_observer).
    void set_wait_observer(WaitObserver* observer) { wait_observer_ = observer; }

  private:
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::atomic<bool> open_{false};
    std::optional<BoxRequest> request_;
    std::optional<BoxAnswer> answer_;
    std::uint64_t serial_ = 0;
    GiveWay give_way_;  // empty: ask() sleeps on cv_
    WaitObserver* wait_observer_ = nullptr;
};

}  // namespace newcomer
