// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The page played as on a phone: opened with the phone's size and touch, every action of the
// player a tap (touch events), never a key. GameScript and Walkthrough play it as they play the
// keyboard's harnesses: a choice is one tap on the option, a prompt for any key a tap on the
// picture. A key asked of it fails the test.

#include <string_view>

#include "tests/browser/browser_harness.h"

namespace newcomer::testing {

class TouchPage : public BrowserHarness {
  public:
    // A phone upright unless `options` says otherwise.
    explicit TouchPage(PageOptions options = upright());

    static PageOptions upright();

    bool plays_by_touch() const override { return true; }
    void touch_cell(int row, int col, int columns) override;
    // A prompt that shows no change when it takes its key: a tap, then the wait until the
    // game has taken it and waits again (the page lets one tap answer one wait).
    void pass_prompt() override;

  private:
    void send_keys(std::string_view names) override;
};

}  // namespace newcomer::testing
