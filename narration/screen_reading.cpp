// SPDX-License-Identifier: GPL-2.0-or-later
#include "narration/screen_reading.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "console/text_screen/box_characters.h"
#include "narration/screen_words.h"

namespace newcomer {
namespace {

using namespace double_line;

struct PromptText {
    PromptKind kind;
    std::string_view text;  // as the game prints it
};

// Tried in this order; "Press any key to continue" and "PRESS ANY KEY" differ in case.
constexpr std::array<PromptText, 3> kPrompts{{
    {PromptKind::quit, " QUIT (Y/N) "},
    {PromptKind::closing, "Press any key to continue"},
    {PromptKind::any_key, "PRESS ANY KEY"},
}};

bool run_of(const PageSnapshot& page, int row, int first, int last, std::uint8_t code) {
    for (int column = first; column <= last; ++column) {
        if (page.at(row, column) != code) return false;
    }
    return true;
}

bool column_of(const PageSnapshot& page, int column, int first, int last, std::uint8_t code) {
    for (int row = first; row <= last; ++row) {
        if (page.at(row, column) != code) return false;
    }
    return true;
}

// The frame whose top left corner is at (row, column), if its four edges are whole.
bool frame_at(const PageSnapshot& page, int row, int column, FrameShape& frame) {
    int right = column + 1;
    while (page.at(row, right) == kHorizontal)
        ++right;
    if (right == column + 1 || page.at(row, right) != kTopRight) return false;
    int bottom = row + 1;
    while (page.at(bottom, column) == kVertical)
        ++bottom;
    if (bottom == row + 1 || page.at(bottom, column) != kBottomLeft) return false;
    if (page.at(bottom, right) != kBottomRight ||
        !run_of(page, bottom, column + 1, right - 1, kHorizontal) ||
        !column_of(page, right, row + 1, bottom - 1, kVertical)) {
        return false;
    }
    frame = {row, column, bottom, right, {}};
    return true;
}

std::vector<FrameShape> find_frames(const PageSnapshot& page) {
    std::vector<FrameShape> frames;
    for (int row = 1; row <= page.rows(); ++row) {
        for (int column = 1; column <= page.cols(); ++column) {
            if (page.at(row, column) != kTopLeft) continue;
            FrameShape frame;
            const bool inside_another = std::ranges::any_of(
                frames, [&](const FrameShape& f) { return f.contains(row, column); });
            if (!inside_another && frame_at(page, row, column, frame)) frames.push_back(frame);
        }
    }
    return frames;
}

bool titled(const PageSnapshot& page, const FrameShape& frame) {
    return frame.top + 2 < frame.bottom &&
           run_of(page, frame.top + 2, frame.left + 1, frame.right - 1, kHorizontal);
}

// Which cells a prompt covers, so that no block reads them as text.
class PromptCells {
  public:
    explicit PromptCells(const PageSnapshot& page)
        : cols_(page.cols()),
          covered_(static_cast<std::size_t>(page.cols() * page.rows()), false) {}

    void cover(int row, int column, int length) {
        for (int c = column; c < column + length; ++c)
            covered_[index(row, c)] = true;
    }
    bool covered(int row, int column) const { return covered_[index(row, column)]; }

  private:
    std::size_t index(int row, int column) const {
        return static_cast<std::size_t>((row - 1) * cols_ + column - 1);
    }
    int cols_;
    std::vector<bool> covered_;
};

std::vector<ScreenPrompt> find_prompts(const PageSnapshot& page, PromptCells& cells) {
    std::vector<ScreenPrompt> prompts;
    for (int row = 1; row <= page.rows(); ++row) {
        const auto codes = page.row(row);
        const std::string_view text(reinterpret_cast<const char*>(codes.data()), codes.size());
        for (const PromptText& prompt : kPrompts) {
            for (auto at = text.find(prompt.text); at != std::string_view::npos;
                 at = text.find(prompt.text, at + prompt.text.size())) {
                const int column = static_cast<int>(at) + 1;
                const auto length = static_cast<int>(prompt.text.size());
                cells.cover(row, column, length);
                const auto* first = reinterpret_cast<const std::uint8_t*>(prompt.text.data());
                prompts.push_back(
                    {prompt.kind, row, column, words_of(std::span(first, prompt.text.size()))});
            }
        }
    }
    return prompts;
}

// The words of the cells of `row` from `first` to `last` that `keep` accepts; the others count
// as blanks. Marks the line covered when a prompt hides one of them.
template <class Keep>
BlockLine line_of(const PageSnapshot& page, const PromptCells& cells, int row, int first, int last,
                  Keep keep) {
    BlockLine line{row, {}, false};
    std::vector<std::uint8_t> codes;
    codes.reserve(static_cast<std::size_t>(last - first + 1));
    for (int column = first; column <= last; ++column) {
        const bool hidden = cells.covered(row, column);
        line.covered = line.covered || hidden;
        codes.push_back(!hidden && keep(column) ? page.at(row, column) : std::uint8_t{' '});
    }
    line.words = words_of(codes);
    return line;
}

}  // namespace

const ScreenPrompt* ScreenReading::prompt(PromptKind kind) const {
    const auto found =
        std::ranges::find_if(prompts, [&](const ScreenPrompt& p) { return p.kind == kind; });
    return found == prompts.end() ? nullptr : &*found;
}

int ScreenReading::frame_block_at(int row, int column) const {
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const ScreenBlock& block = blocks[i];
        if (block.frame >= 0 &&
            layout.frames[static_cast<std::size_t>(block.frame)].contains(row, column)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

ScreenReading read_screen(const PageSnapshot& page) {
    ScreenReading reading;
    reading.layout = {page.cols(), page.rows(), page.generation(), find_frames(page)};
    PromptCells cells(page);
    reading.prompts = find_prompts(page, cells);
    const auto always = [](int) { return true; };

    auto& frames = reading.layout.frames;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        FrameShape& frame = frames[f];
        const bool has_title = titled(page, frame);
        ScreenBlock block;
        // A frame narrower than half the page lists entries; a wider one holds prose.
        block.form =
            (frame.right - frame.left + 1) * 2 <= page.cols() ? BlockForm::list : BlockForm::prose;
        block.frame = static_cast<int>(f);
        block.top = frame.top;
        block.left = frame.left;
        if (has_title) {
            frame.title =
                line_of(page, cells, frame.top + 1, frame.left + 1, frame.right - 1, always).words;
            block.title = frame.title;
        }
        for (int row = frame.top + (has_title ? 3 : 1); row < frame.bottom; ++row)
            block.lines.push_back(
                line_of(page, cells, row, frame.left + 1, frame.right - 1, always));
        reading.blocks.push_back(std::move(block));
    }

    // The text outside the frames, one block per row that has cells outside them.
    for (int row = 1; row <= page.rows(); ++row) {
        const auto outside = [&](int column) {
            return std::ranges::none_of(
                frames, [&](const FrameShape& frame) { return frame.contains(row, column); });
        };
        int first = 0;
        for (int column = 1; column <= page.cols() && first == 0; ++column) {
            if (outside(column)) first = column;
        }
        if (first == 0) continue;
        ScreenBlock block;
        block.top = row;
        block.left = first;
        block.lines.push_back(line_of(page, cells, row, 1, page.cols(), outside));
        reading.blocks.push_back(std::move(block));
    }

    std::ranges::stable_sort(reading.blocks, [](const ScreenBlock& a, const ScreenBlock& b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });
    return reading;
}

}  // namespace newcomer
