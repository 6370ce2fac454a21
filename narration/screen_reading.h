// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How the narration reads a page: its titled double-line frames one by one (not rows across two
// panes), the text outside them row by row, in the order a reader's eye takes them (top to
// bottom, then left to right by where each starts), and the prompts the game shows.
//
// A frame narrower than half the page (the inventory, the credits, the options) holds one entry
// per row; a wider one (the text box, a story page, the instruction box) holds prose, lines
// wrapped at its edge, paragraphs apart by blank rows.

#include <cstdint>
#include <string>
#include <vector>

#include "narration/page_snapshot.h"

namespace newcomer {

// A double-line frame: its edges (1-based, inclusive) and its title.
struct FrameShape {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    std::string title;  // words of the row under the top edge when a bar underlines it, else ""

    bool contains(int row, int column) const {
        return row >= top && row <= bottom && column >= left && column <= right;
    }
    bool operator==(const FrameShape&) const = default;
};

// What makes a screen the same screen: its size, its re-creation count and its frames. The
// words inside may change (a new place, new lines); when the layout changes the screen is new.
struct ScreenLayout {
    int cols = 0;
    int rows = 0;
    std::uint32_t generation = 0;
    std::vector<FrameShape> frames;

    bool operator==(const ScreenLayout&) const = default;
};

// One row of a block: its words, and whether a prompt hides part of it.
struct BlockLine {
    int row = 0;
    std::string words;
    bool covered = false;
};

enum class BlockForm : std::uint8_t {
    list,   // a narrow frame: one entry per row
    prose,  // a wide frame: wrapped lines, paragraphs apart by blank rows
    line,   // the text outside the frames on one row
};

struct ScreenBlock {
    BlockForm form = BlockForm::line;
    int frame = -1;     // index into the layout's frames; -1 for a row outside them
    std::string title;  // the frame's title, "" for a row outside the frames
    int top = 0;        // where the block starts, for the reading order
    int left = 0;
    std::vector<BlockLine> lines;  // the rows inside the frame under its title, or the row
};

// The prompts the game shows, told when the game waits for them and never read as text.
enum class PromptKind : std::uint8_t {
    quit,     // " QUIT (Y/N) " over the place title
    closing,  // "Press any key to continue" on the last row of the 80-column screen
    any_key,  // "PRESS ANY KEY" under a story page or in the text box
};

struct ScreenPrompt {
    PromptKind kind = PromptKind::any_key;
    int row = 0;
    int column = 0;
    std::string words;  // "QUIT (Y/N)"
};

struct ScreenReading {
    ScreenLayout layout;
    std::vector<ScreenBlock> blocks;  // in reading order
    std::vector<ScreenPrompt> prompts;

    // The first prompt of `kind` on the page, if any.
    const ScreenPrompt* prompt(PromptKind kind) const;
    // The index of the frame block holding the cell, or -1.
    int frame_block_at(int row, int column) const;
};

ScreenReading read_screen(const PageSnapshot& page);

}  // namespace newcomer
