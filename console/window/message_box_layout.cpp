// SPDX-License-Identifier: GPL-2.0-or-later
#include "console/window/message_box_layout.h"

#include <algorithm>

namespace newcomer {
namespace {

// Turns a box request and a grid size into cell positions and clipped strings, and draws nothing.
// The buttons, caption and text lines each propose an inner width; the widest wins, unless the
// grid is too narrow for it. The outer size, the centring and each column then follow from that
// one width, so it has to be settled first.
constexpr int kMargin = 2;  // blank cells inside the frame
constexpr int kButtonGap = 3;
constexpr int kMinInnerWidth = 28;

constexpr std::array<std::string_view, 2> kYesNo{"< Yes >", "< No >"};
constexpr std::array<std::string_view, 1> kOk{"< OK >"};

// The result holds at least one entry: empty text gives a single empty line, and a newline at the
// end adds an empty last line.
std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (;;) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) return lines;
        text.remove_prefix(end + 1);
    }
}

// On a very narrow grid the cell count can be negative; cast unchanged it would become a huge
// length and nothing would be cut.
std::string_view clip(std::string_view s, int cells) {
    return s.substr(0, static_cast<std::size_t>(std::max(cells, 0)));
}

}  // namespace

MessageBoxLayout lay_out_message_box(const BoxRequest& request, int grid_columns, int grid_rows) {
    MessageBoxLayout box;
    if (request.buttons == BoxButtons::ok) {
        box.labels.assign(kOk.begin(), kOk.end());
    } else {
        box.labels.assign(kYesNo.begin(), kYesNo.end());
    }
    // Gaps lie only between buttons: Yes and No take 7 + 3 + 6 = 16 cells.
    int buttons_width = static_cast<int>(box.labels.size() - 1) * kButtonGap;
    for (const std::string_view label : box.labels)
        buttons_width += static_cast<int>(label.size());

    const std::vector<std::string_view> lines = split_lines(request.text);
    int inner = std::max(kMinInnerWidth, buttons_width + 2 * kMargin);
    inner = std::max(inner, static_cast<int>(request.caption.size()) + 2 * kMargin);
    for (const std::string_view line : lines)
        inner = std::max(inner, static_cast<int>(line.size()) + 2 * kMargin);
    // The cap comes last so that it overrides the minimum too. On 80 columns, 2 for the frame and
    // 2 for the shadow leave 76 inside, and so 72 for text.
    inner = std::min(inner, grid_columns - 2 - MessageBoxLayout::kShadowWidth);

    box.columns = inner + 2;
    // The six extra rows are the two frame edges, a blank above the text, a blank below it, the
    // buttons and a blank under them.
    box.rows = static_cast<int>(lines.size()) + 6;
    box.left = std::max(0, (grid_columns - box.columns) / 2);
    box.top = std::max(0, (grid_rows - box.rows) / 2);

    const std::string_view title = clip(request.caption, inner - 2 * kMargin);
    box.caption.reserve(title.size() + 2);
    box.caption.push_back(' ');
    box.caption.append(title);
    box.caption.push_back(' ');
    box.caption_column = box.left + (box.columns - static_cast<int>(box.caption.size())) / 2;

    box.text_column = box.left + 1 + kMargin;
    for (const std::string_view line : lines)
        box.lines.push_back(clip(line, inner - 2 * kMargin));

    box.buttons_row = box.bottom() - 2;
    int column = box.left + (box.columns - buttons_width) / 2;
    for (const std::string_view label : box.labels) {
        box.label_columns.push_back(column);
        column += static_cast<int>(label.size()) + kButtonGap;
    }
    return box;
}

}  // namespace newcomer
