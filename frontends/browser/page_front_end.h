// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The game in a browser page (front_end.h): the window's picture in the page's canvas, keys
// from the page, and one thread: the game runs on the page's thread and every wait of it runs
// the main loop's passes (cooperative_loop.h). The narration always watches, for screen readers
// (page_narration.h).

#include <chrono>
#include <functional>
#include <optional>

#include "frontends/browser/cooperative_loop.h"
#include "frontends/browser/page_narration.h"
#include "frontends/common/front_end.h"
#include "frontends/common/program_window.h"
#include "runtime/runtime_sides.h"

namespace newcomer {

class PageFrontEnd final : public FrontEnd {
  public:
    // A key poll that finds nothing waits longer than on the desktop: a stored key, a raised
    // statement check or a stop ends the wait at once all the same, and a menu that waits for
    // the player then wakes the page twice a second instead of sixty times.
    static constexpr std::chrono::milliseconds kEmptyKeyPoll{500};

    explicit PageFrontEnd(EventSide rt);

    std::uint32_t sdl_subsystems() const override;
    std::optional<int> start() override;
    NarrationSink* narration_sink() override { return &page_narration_; }
    // Told once the page is idle (page_narration.h).
    bool tells_when_asked() const override { return true; }
    void watch(Narrator& narrator) override { narrator_ = &narrator; }
    KeyRouting& key_routing() override { return window_.events().routing(); }

    bool show() override { return window_.show(); }
    bool read() override { return window_.read(); }
    // The game on the page's thread, each wait giving way to the main loop.
    GiveWay give_way() override;

    // The pointer hidden and freed.
    void end() override { window_.stop(); }

  private:
    void wait_in_page(std::chrono::milliseconds timeout, const std::function<bool()>& woken);

    EventSide rt_;
    ProgramWindow window_;
    PageNarration page_narration_;
    Narrator* narrator_ = nullptr;
    std::optional<CooperativeLoop> loop_;  // from start(), once the window is set up
};

}  // namespace newcomer
