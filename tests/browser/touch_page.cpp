// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/browser/touch_page.h"

#include <stdexcept>
#include <string>

#include "tests/support/poll_until.h"

namespace newcomer::testing {

// Turns the player's actions into taps: a cell becomes a point on the picture, a prompt becomes a
// tap that must change the wait number, and a request for a key throws.
PageOptions TouchPage::upright() {
    PageOptions options;
    options.phone = {390, 844};
    return options;
}

TouchPage::TouchPage(PageOptions options) : BrowserHarness(std::move(options)) {}

void TouchPage::send_keys(std::string_view names) {
    throw std::logic_error("a key (" + std::string(names) + ") asked of a page played by touch");
}

void TouchPage::touch_cell(int row, int col, int columns) {
    // Aims at the cell's middle: row 13, column 20 of 40 gives (312, 200).
    const int cell_width = 640 / columns;
    constexpr int kCellHeight = 16;
    tap_picture((col - 1) * cell_width + cell_width / 2, (row - 1) * kCellHeight + kCellHeight / 2);
}

void TouchPage::pass_prompt() {
    // Read before the tap: afterwards it could already be the new number, and the poll would time
    // out.
    const double before = wait_number();
    touch_cell(13, 20, 40);
    if (!poll_until([&] { return wait_number() != before; }, std::chrono::seconds(30),
                    kPollInterval))
        throw std::runtime_error("the game did not take the tap on its prompt");
}

}  // namespace newcomer::testing
