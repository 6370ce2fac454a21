// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How a wait lets the rest of the program run when the program has one thread only.
//
// With two threads a wait of the game sleeps on a condition variable while the event thread
// stores keys, draws the picture and steps the tone queue. Where the game and the event side
// share one thread (a browser page), nothing would do that while the game slept: there the
// front end gives every wait a GiveWay instead. It runs the event side's passes that are due,
// then sleeps (handing the thread to the rest of the page) until `woken()` holds or `timeout`
// has passed; it may return early, as a condition variable may wake early.

#include <chrono>
#include <functional>

namespace newcomer {

using GiveWay =
    std::function<void(std::chrono::milliseconds timeout, const std::function<bool()>& woken)>;

}  // namespace newcomer
