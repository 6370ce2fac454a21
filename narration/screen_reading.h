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
#include <span>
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

    bool operator==(const BlockLine&) const = default;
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
    int bottom = 0;                // its last row (a frame's bottom edge)
    std::vector<BlockLine> lines;  // the rows inside the frame under its title, or the row

    bool operator==(const ScreenBlock&) const = default;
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

    bool operator==(const ScreenPrompt&) const = default;
};

struct ScreenReading {
    ScreenLayout layout;
    std::vector<ScreenBlock> blocks;  // in reading order
    std::vector<ScreenPrompt> prompts;

    // The first prompt of `kind` on the page, if any.
    const ScreenPrompt* prompt(PromptKind kind) const;
    // The index of the frame block holding the cell, or -1.
    int frame_block_at(int row, int column) const;

    bool operator==(const ScreenReading&) const = default;
};

// Reads a page as it changes, at every wait of the game: while the frames stand as they stood,
// only the rows that changed since the last reading are read again (a move of the highlight
// changes none, a new scene a dozen); otherwise the whole page.
class ScreenReader {
  public:
    // Reads `page`; its row_changed() says which rows changed since the page read last.
    const ScreenReading& read(const PageSnapshot& page);
    const ScreenReading& reading() const { return reading_; }

  private:
    // Where a line of a block stands: the block and line it is, the columns it reads and
    // whether only the cells outside the frames count.
    struct LinePlace {
        std::size_t block = 0;
        std::size_t line = 0;
        int row = 0;
        int first = 0;
        int last = 0;
        bool outside_only = false;
    };

    bool frames_stand(const PageSnapshot& page) const;
    void read_all(const PageSnapshot& page);
    void read_row(const PageSnapshot& page, int row);
    void read_line(const PageSnapshot& page, const LinePlace& place);
    void find_prompts(const PageSnapshot& page, int row);
    void sort_prompts();
    std::span<std::uint8_t> roles_of(int row);

    ScreenReading reading_;
    int cols_ = 0;
    std::vector<std::uint8_t> roles_;  // per cell: in a frame, hidden by a prompt (bits)
    std::vector<LinePlace> places_;    // every line of every block, by row
    std::vector<std::size_t>
        first_place_;  // per row, where its lines start in places_; then the end
    bool read_once_ = false;
};

// The whole page read at once.
ScreenReading read_screen(const PageSnapshot& page);

}  // namespace newcomer
