// SPDX-License-Identifier: GPL-2.0-or-later
#include "narration/screen_reading.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "console/text_screen/box_characters.h"
#include "narration/screen_words.h"

namespace newcomer {
namespace {

using namespace double_line;

// Turns a page of characters into blocks of words and a list of prompts, reading again only what
// it must. A full read finds the frames, marks the role of each cell, finds the prompts, lays the
// blocks out in reading order and records where every line stands. A later read checks the frames
// on the changed rows and, if they stand, refreshes those rows through the recorded places. A
// row's prompts must be found before its lines are read, because the cells they cover are left out
// of the words. The page's change flags must be relative to the page read last, or old words
// remain.
constexpr std::uint8_t kInFrame = 1;  // bits of a cell's role
constexpr std::uint8_t kCovered = 2;

// Blanks at the ends of a text belong to the match: they must be on the page too, and they are
// covered with the rest.
struct PromptText {
    PromptKind kind;
    std::string_view text;  // as the game prints it
};

// "Press any key to continue" and "PRESS ANY KEY" differ in case.
constexpr std::array<PromptText, 3> kPrompts{{
    {PromptKind::quit, " QUIT (Y/N) "},
    {PromptKind::closing, "Press any key to continue"},
    {PromptKind::any_key, "PRESS ANY KEY"},
}};

// An empty range counts as whole. A cell off the page reads as 0, so a run that leaves the page
// fails.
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
    // No bounds check is needed: at() gives 0 past the last column, which ends the walk.
    int right = column + 1;
    while (page.at(row, right) == kHorizontal)
        ++right;
    // At least one edge cell must lie between the corners; with the same rule for the height, the
    // smallest frame is 3 by 3.
    if (right == column + 1 || page.at(row, right) != kTopRight) return false;
    int bottom = row + 1;
    while (page.at(bottom, column) == kVertical)
        ++bottom;
    if (bottom == row + 1 || page.at(bottom, column) != kBottomLeft) return false;
    // The walks above proved the top and left edges, so the bottom and right ones are left to
    // check.
    if (page.at(bottom, right) != kBottomRight ||
        !run_of(page, bottom, column + 1, right - 1, kHorizontal) ||
        !column_of(page, right, row + 1, bottom - 1, kVertical)) {
        return false;
    }
    frame = {row, column, bottom, right, {}};
    return true;
}

// The columns (1-based) where a row holds the top left corner of a frame.
template <class Each>
void each_corner(const PageSnapshot& page, int row, Each each) {
    const auto codes = page.row(row);
    const auto* const start = codes.data();
    const auto* const end = start + codes.size();
    // Each search resumes one cell after the last hit. After a hit in the last cell the length
    // left is 0, and memchr returns null.
    for (const auto* at =
             static_cast<const std::uint8_t*>(std::memchr(start, kTopLeft, codes.size()));
         at != nullptr; at = static_cast<const std::uint8_t*>(std::memchr(
                            at + 1, kTopLeft, static_cast<std::size_t>(end - at - 1)))) {
        each(static_cast<int>(at - start) + 1);
    }
}

// Scanning from the top left meets an outer frame before those inside it, so a corner within a
// known frame is skipped and nested frames are not listed. The result is ordered by top, then
// left, which read_all() relies on.
void find_frames(const PageSnapshot& page, std::vector<FrameShape>& frames) {
    frames.clear();
    for (int row = 1; row <= page.rows(); ++row) {
        each_corner(page, row, [&](int column) {
            FrameShape frame;
            const bool inside_another =
                std::any_of(frames.begin(), frames.end(),
                            [&](const FrameShape& f) { return f.contains(row, column); });
            if (!inside_another && frame_at(page, row, column, frame)) frames.push_back(frame);
        });
    }
}

// The bar must lie above the bottom edge. In a frame from row 5 to row 7, row 7 is a horizontal
// run too, but it is the edge and not a bar.
bool titled(const PageSnapshot& page, const FrameShape& frame) {
    return frame.top + 2 < frame.bottom &&
           run_of(page, frame.top + 2, frame.left + 1, frame.right - 1, kHorizontal);
}

// The words of a frame's title: the row under its top edge, when a bar underlines it.
std::string title_of(const PageSnapshot& page, const FrameShape& frame) {
    if (!titled(page, frame)) return {};
    // The 1-based left edge serves as the 0-based offset of the cell after it: edges at 10 and 20
    // give offset 10 and 9 cells, columns 11 to 19.
    return words_of(page.row(frame.top + 1)
                        .subspan(static_cast<std::size_t>(frame.left),
                                 static_cast<std::size_t>(frame.right - frame.left - 1)));
}

// The first row of a frame's inside under its title.
int first_inside_row(const PageSnapshot& page, const FrameShape& frame) {
    // With a title and the top edge on row 4, the title is on 5, the bar on 6 and the inside
    // starts on 7.
    return frame.top + (titled(page, frame) ? 3 : 1);
}

// Whether the frame's edges on `row` are as a frame's are.
bool edges_stand(const PageSnapshot& page, const FrameShape& frame, int row) {
    // `row` must lie within the frame. Between top and bottom only the two side cells are checked,
    // so the words inside may change freely.
    if (row == frame.top) {
        return page.at(row, frame.left) == kTopLeft && page.at(row, frame.right) == kTopRight &&
               run_of(page, row, frame.left + 1, frame.right - 1, kHorizontal);
    }
    if (row == frame.bottom) {
        return page.at(row, frame.left) == kBottomLeft &&
               page.at(row, frame.right) == kBottomRight &&
               run_of(page, row, frame.left + 1, frame.right - 1, kHorizontal);
    }
    return page.at(row, frame.left) == kVertical && page.at(row, frame.right) == kVertical;
}

// The words of cells `first` to `last` of a row: those whose role has none of the `unread`
// bits; the others count as blanks.
void words_of_cells(std::span<const std::uint8_t> chars, std::span<const std::uint8_t> roles,
                    std::uint8_t unread, std::string& words) {
    if (std::none_of(roles.begin(), roles.end(),
                     [&](std::uint8_t role) { return (role & unread) != 0; })) {
        words_of(chars, words);
        return;
    }
    // The unread cells are blanked in a copy, as the page is read-only here. Blanks, rather than
    // removal, keep the words on either side of a prompt or frame apart.
    std::array<std::uint8_t, 256> codes{};
    const std::size_t count = std::min(chars.size(), codes.size());
    for (std::size_t i = 0; i < count; ++i)
        codes[i] = (roles[i] & unread) == 0 ? chars[i] : std::uint8_t{' '};
    words_of(std::span(codes.data(), count), words);
}

}  // namespace

// The pointer leads into `prompts`, so it must not be kept across a change to that vector.
const ScreenPrompt* ScreenReading::prompt(PromptKind kind) const {
    const auto found = std::find_if(prompts.begin(), prompts.end(),
                                    [&](const ScreenPrompt& p) { return p.kind == kind; });
    return found == prompts.end() ? nullptr : &*found;
}

// The result indexes `blocks`, not the layout's frames. A frame's edges count as part of it, and
// blocks of outside text are passed over.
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

// The first call has no earlier layout to compare with, so it reads everything. The reference
// returned is to the reader's own reading, which the next call overwrites.
const ScreenReading& ScreenReader::read(const PageSnapshot& page) {
    if (!read_once_ || !frames_stand(page)) {
        read_all(page);
        read_once_ = true;
        return reading_;
    }
    for (int row = 1; row <= page.rows(); ++row) {
        if (page.row_changed(row)) read_row(page, row);
    }
    // read_row() drops a row's prompts and appends the new ones at the end, so the order must be
    // restored.
    sort_prompts();
    return reading_;
}

// Whether the page has the frames it had, with the same titles: every row that changed still
// holds their edges and no new corner.
bool ScreenReader::frames_stand(const PageSnapshot& page) const {
    const ScreenLayout& layout = reading_.layout;
    if (page.cols() != layout.cols || page.rows() != layout.rows ||
        page.generation() != layout.generation) {
        return false;
    }
    for (int row = 1; row <= page.rows(); ++row) {
        if (!page.row_changed(row)) continue;
        bool known_corners = true;
        each_corner(page, row, [&](int column) {
            // A corner inside a known frame is ignored, as in find_frames(), except on the frame's
            // top row, where only its own left corner passes. A corner outside every known frame
            // forces a full read, even if it completes no frame.
            known_corners =
                known_corners &&
                std::any_of(layout.frames.begin(), layout.frames.end(), [&](const FrameShape& f) {
                    return f.contains(row, column) && (f.top != row || f.left == column);
                });
        });
        if (!known_corners) return false;
        for (const FrameShape& frame : layout.frames) {
            if (row < frame.top || row > frame.bottom) continue;
            if (!edges_stand(page, frame, row)) return false;
            // Either row can alter the title: the first holds its words, and without the bar in
            // the second there is none. The comparison is with the title add_frame() stored.
            if (row == frame.top + 1 || row == frame.top + 2) {
                // The title, and the bar under it.
                if (title_of(page, frame) != frame.title) return false;
            }
        }
    }
    return true;
}

// A writable view into roles_, with `row` 1-based. It relies on cols_, which read_all() sets
// before the first use, and ends when roles_ is assigned anew.
std::span<std::uint8_t> ScreenReader::roles_of(int row) {
    return std::span(roles_).subspan(static_cast<std::size_t>((row - 1) * cols_),
                                     static_cast<std::size_t>(cols_));
}

void ScreenReader::read_all(const PageSnapshot& page) {
    ScreenLayout& layout = reading_.layout;
    layout.cols = page.cols();
    layout.rows = page.rows();
    layout.generation = page.generation();
    find_frames(page, layout.frames);
    cols_ = page.cols();
    roles_.assign(static_cast<std::size_t>(page.cols() * page.rows()), 0);
    for (const FrameShape& frame : layout.frames) {
        for (int row = frame.top; row <= frame.bottom; ++row) {
            // The edges are marked along with the inside, so they never count as outside text.
            // Edges at 10 and 20 give offset 9 and 11 cells.
            std::fill_n(roles_of(row).begin() + (frame.left - 1), frame.right - frame.left + 1,
                        kInFrame);
        }
    }
    reading_.prompts.clear();
    // This has to come before any read_line(), which looks at the covered bits set here.
    for (int row = 1; row <= page.rows(); ++row)
        find_prompts(page, row);
    sort_prompts();

    // The blocks: the frames in the order of their top left corners, row by row. Each row's
    // text outside them (if it has cells outside them) goes among the frames that start on that
    // row, by where it starts. Blocks and strings keep their room from the last reading.
    std::vector<ScreenBlock>& blocks = reading_.blocks;
    places_.clear();
    std::size_t used = 0;
    // A reused block still holds its old contents, so the callers set every field. The reference
    // lasts only until the next call, which may move the blocks; places_ therefore keeps indices.
    const auto next_block = [&]() -> ScreenBlock& {
        if (used == blocks.size()) blocks.emplace_back();
        return blocks[used++];
    };
    // The place spans the whole row, so text on both sides of a frame becomes one line. `first`
    // serves only to order the block.
    const auto add_outside = [&](int row, int first) {
        ScreenBlock& block = next_block();
        block.form = BlockForm::line;
        block.frame = -1;
        block.title.clear();
        block.top = row;
        block.left = first;
        block.bottom = row;
        block.lines.resize(1);
        places_.push_back({used - 1, 0, row, 1, page.cols(), true});
    };
    // Exactly half the page still makes a list: on 80 columns, a width of 40 is a list and 41 is
    // prose. The title is also stored in the layout, since find_frames() leaves it empty and
    // frames_stand() needs it.
    const auto add_frame = [&](std::size_t index) {
        FrameShape& frame = layout.frames[index];
        ScreenBlock& block = next_block();
        // A frame narrower than half the page lists entries; a wider one holds prose.
        block.form =
            (frame.right - frame.left + 1) * 2 <= page.cols() ? BlockForm::list : BlockForm::prose;
        block.frame = static_cast<int>(index);
        block.top = frame.top;
        block.left = frame.left;
        block.bottom = frame.bottom;
        block.title = title_of(page, frame);
        frame.title = block.title;
        const int first = first_inside_row(page, frame);
        // A bar right above the bottom edge leaves no lines: with top 4 and bottom 7, the inside
        // would start on row 7.
        block.lines.resize(static_cast<std::size_t>(std::max(frame.bottom - first, 0)));
        for (int row = first; row < frame.bottom; ++row) {
            places_.push_back({used - 1, static_cast<std::size_t>(row - first), row, frame.left + 1,
                               frame.right - 1, false});
        }
    };
    // The frames are already in order of top, then left, so one index moving forward serves all
    // rows.
    std::size_t next_frame = 0;
    for (int row = 1; row <= page.rows(); ++row) {
        const auto roles = roles_of(row);
        const auto outside = std::find_if(roles.begin(), roles.end(),
                                          [](std::uint8_t role) { return (role & kInFrame) == 0; });
        // Columns count from 1, so 0 is free to mean that no outside text is left to add.
        int first_outside =
            outside == roles.end() ? 0 : static_cast<int>(outside - roles.begin()) + 1;
        for (; next_frame < layout.frames.size() && layout.frames[next_frame].top == row;
             ++next_frame) {
            // With frames at columns 1 to 30 and 50 to 80, outside text starts at 31: it goes
            // after the first frame and before the second. Setting 0 keeps it from being added
            // twice.
            if (first_outside != 0 && first_outside < layout.frames[next_frame].left) {
                add_outside(row, first_outside);
                first_outside = 0;
            }
            add_frame(next_frame);
        }
        // Reached when no frame starting on this row lies to the right of the text, which includes
        // rows where no frame starts.
        if (first_outside != 0) add_outside(row, first_outside);
    }
    // Blocks left over from a longer earlier reading are dropped.
    blocks.resize(used);
    // The lines by row, and where each row's lines start among them.
    std::stable_sort(places_.begin(), places_.end(),
                     [](const LinePlace& a, const LinePlace& b) { return a.row < b.row; });
    // Every entry begins at the end; the backward pass leaves each row its lowest index, and the
    // last pass gives a row without lines the start of the next. Lines on rows 1, 3 and 3 of a
    // three-row page give 0, 1, 1, 3, so row 2 has an empty range.
    first_place_.assign(static_cast<std::size_t>(page.rows()) + 1, places_.size());
    for (std::size_t i = places_.size(); i-- > 0;)
        first_place_[static_cast<std::size_t>(places_[i].row - 1)] = i;
    for (std::size_t row = first_place_.size() - 1; row-- > 0;)
        first_place_[row] = std::min(first_place_[row], first_place_[row + 1]);
    for (const LinePlace& place : places_)
        read_line(page, place);
}

// The row's old prompts go first, or those still on the page would be listed twice.
void ScreenReader::read_row(const PageSnapshot& page, int row) {
    std::erase_if(reading_.prompts, [&](const ScreenPrompt& prompt) { return prompt.row == row; });
    // Only the covered bit is cleared: the frames stand, so the in-frame bits remain true.
    for (std::uint8_t& role : roles_of(row))
        role &= static_cast<std::uint8_t>(~kCovered);
    find_prompts(page, row);
    const auto r = static_cast<std::size_t>(row - 1);
    for (std::size_t i = first_place_[r]; i < first_place_[r + 1]; ++i)
        read_line(page, places_[i]);
}

void ScreenReader::read_line(const PageSnapshot& page, const LinePlace& place) {
    BlockLine& line = reading_.blocks[place.block].lines[place.line];
    line.row = place.row;
    const auto first = static_cast<std::size_t>(place.first - 1);
    const auto count = static_cast<std::size_t>(place.last - place.first + 1);
    const auto roles = roles_of(place.row).subspan(first, count);
    line.covered = std::any_of(roles.begin(), roles.end(),
                               [](std::uint8_t role) { return (role & kCovered) != 0; });
    // Covered cells are left out of every line; a line of outside text also leaves out the cells
    // of frames.
    words_of_cells(page.row(place.row).subspan(first, count), roles,
                   kCovered | (place.outside_only ? kInFrame : std::uint8_t{0}), line.words);
}

void ScreenReader::find_prompts(const PageSnapshot& page, int row) {
    const auto codes = page.row(row);
    const std::string_view text(reinterpret_cast<const char*>(codes.data()), codes.size());
    for (const PromptText& prompt : kPrompts) {
        // Found by its words (a blank is everywhere on a screen, a letter is not), then checked
        // whole.
        const std::size_t lead = prompt.text.find_first_not_of(' ');
        // For " QUIT (Y/N) " the lead is 1 and the core is the 10 characters between the outer
        // blanks.
        const std::string_view core =
            prompt.text.substr(lead, prompt.text.find_last_not_of(' ') + 1 - lead);
        for (auto at = text.find(core); at != std::string_view::npos;
             at = text.find(core, at + 1)) {
            // The first test keeps at - lead from wrapping below zero when the core starts the
            // row. At the row's end substr() comes out short and so does not match.
            if (at < lead || text.substr(at - lead, prompt.text.size()) != prompt.text) continue;
            // The column is that of the leading blank, if the text has one: a core at offset 30
            // with a lead of 1 gives column 30.
            const int column = static_cast<int>(at - lead) + 1;
            const auto covered =
                roles_of(row).subspan(static_cast<std::size_t>(column - 1), prompt.text.size());
            for (std::uint8_t& role : covered)
                role |= kCovered;
            const auto* first = reinterpret_cast<const std::uint8_t*>(prompt.text.data());
            reading_.prompts.push_back(
                {prompt.kind, row, column, words_of(std::span(first, prompt.text.size()))});
        }
    }
}

// Prompts in reading order: by row, then column.
void ScreenReader::sort_prompts() {
    std::sort(reading_.prompts.begin(), reading_.prompts.end(),
              [](const ScreenPrompt& a, const ScreenPrompt& b) {
                  return a.row != b.row ? a.row < b.row : a.column < b.column;
              });
}

// The reader is local, so its reading is returned as a copy, not by reference.
ScreenReading read_screen(const PageSnapshot& page) {
    ScreenReader reader;
    return reader.read(page);
}

}  // namespace newcomer
