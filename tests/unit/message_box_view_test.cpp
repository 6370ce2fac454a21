// SPDX-License-Identifier: GPL-2.0-or-later
// The modal error box drawn in front of the page: its picture, its keys and mouse clicks, and
// the page shown again unchanged when it closes.

#include "console/window/message_box_view.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <vector>

#include "console/window/frame_composer.h"
#include "services/core/message_box.h"
#include "tests/support/poll_until.h"
#include "tests/support/render_fixture.h"
#include "tests/support/text_colours.h"

namespace newcomer {
namespace {

using testing::PixelBuffer;
using testing::TestPage;

// SDL 1.2 key numbers.
constexpr std::uint32_t kTab = 9, kEnter = 13, kEscape = 27, kSpace = 32, kRight = 275, kLeft = 276,
                        kKeypadEnter = 271;

constexpr std::uint32_t kFrame = 1;  // cursor and blink phases off

// The two line breaks make three lines of text, and yes_no gives two buttons, so a moved focus
// changes the answer.
BoxRequest file_not_found() {
    return {"Unhandled Error #53", "Line:198\nFile not found\nContinue?", BoxButtons::yes_no};
}

// With its single button this box takes Escape as an answer, which the yes/no box does not.
BoxRequest out_of_memory() {
    return {"Critical Error #2", "Out of memory", BoxButtons::ok};
}

// The game thread's side: asks the question on a thread of its own and waits for the answer.
class AskedBox {
  public:
    AskedBox(MessageBoxSlot& slot, BoxRequest request) : slot_(slot) {
        // launch::async forces a thread of its own. A deferred call would not run before get(),
        // and the poll below would wait for a box that never opens.
        answer_ =
            std::async(std::launch::async, [this, request] { return slot_.ask(request, stop_); });
        // Keys and clicks given while no box is open are lost, so the constructor returns only
        // after polling for the open box.
        testing::poll_until([this] { return slot_.is_open(); });
    }
    // The flag is set before interrupt(), so a thread roused by it already finds the flag set. If
    // the answer was fetched earlier, the thread has finished and both calls concern nobody.
    ~AskedBox() {
        stop_.store(true);
        slot_.interrupt();
    }
    // The running thread holds `this` and uses stop_, so the object must stay where it was built.
    AskedBox(const AskedBox&) = delete;
    AskedBox& operator=(const AskedBox&) = delete;

    // Waits for the answer; nothing when the box was given up.
    std::optional<BoxAnswer> answer() { return answer_.get(); }

  private:
    MessageBoxSlot& slot_;
    std::atomic<bool> stop_{false};
    // Declared last and therefore destroyed first: the destructor of a future from std::async
    // waits for the thread to end, and until then the thread may still read stop_.
    std::future<std::optional<BoxAnswer>> answer_;
};

// The page's picture read back as rows of 8 x 16 cells.
std::vector<std::string> picture_rows(const PixelBuffer& picture, int width, int height) {
    std::vector<std::string> rows;
    // Only whole cell rows are read: a height of 400 gives 25 rows, and a width of 640 gives 80
    // characters in each. The picture's offset is added, so results count from the page's corner,
    // not the window's.
    for (int y = 0; y + 16 <= height; y += 16) {
        rows.push_back(
            testing::read_text(picture, picture.offset_x, picture.offset_y + y, width / 8));
    }
    return rows;
}

// Where `text` is in the rows: {column, row} of its first character, or {-1, -1}.
std::pair<int, int> find(const std::vector<std::string>& rows, const std::string& text) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::size_t at = rows[r].find(text);
        if (at != std::string::npos) return {static_cast<int>(at), static_cast<int>(r)};
    }
    return {-1, -1};
}

// A 40-column play screen with text everywhere the box may cover.
void write_known_text(TestPage& page) {
    for (int row = 1; row <= 25; ++row) {
        // The colour runs from 1 to 7 and never reaches 0: row 6 gives 7, and row 7 starts again
        // at 1.
        page.print(row, 1, "ROW " + std::to_string(row) + " OF THE HALLWAY TEXT......",
                   static_cast<std::uint8_t>(row % 7 + 1));
    }
    page.put(13, 20, 'Q', 0x84);  // blinking, under the box
}

struct Placement {
    const char* name;
    int width, height, offset_x, offset_y;
};
// The page's picture is 640 x 400 in both. On 800 x 600 it is centred, with (800 - 640) / 2 = 80
// and (600 - 400) / 2 = 100 pixels before it.
const Placement kPlacements[] = {{"window", 640, 400, 0, 0},
                                 {"full screen 800 x 600", 800, 600, 80, 100}};

// The page is composed once without the box and that picture kept. The box is then opened, read
// back as text and answered, and the final picture must equal the kept one pixel for pixel.
TEST(MessageBoxView, DrawsCaptionTextAndButtonsOverThePageAndRestoresItExactly) {
    for (const Placement& place : kPlacements) {
        SCOPED_TRACE(place.name);
        TestPage page(40, 25, 17);
        write_known_text(page);
        MessageBoxSlot slot;
        MessageBoxView view(slot);
        FrameComposer composer(view);
        PixelBuffer picture(place.width, place.height, place.offset_x, place.offset_y);
        composer.compose(page.page, kFrame, picture.target());
        const PixelBuffer before = picture;
        const std::vector<std::uint8_t> cells = page.cell_bytes();

        // Declared after the slot and the view, so it is destroyed before them and its thread has
        // ended by the time the slot goes.
        AskedBox asked(slot, file_not_found());
        // Neither the page nor the frame number has changed since the last call, so the true
        // result comes from the box alone.
        EXPECT_TRUE(composer.compose(page.page, kFrame, picture.target()));
        const std::vector<std::string> rows = picture_rows(picture, 640, 400);
        const auto caption = find(rows, " Unhandled Error #53 ");
        const auto line = find(rows, "Line:198");
        const auto message = find(rows, "File not found");
        const auto question = find(rows, "Continue?");
        const auto yes = find(rows, "< Yes >");
        const auto no = find(rows, "< No >");
        // A text that is not found has row -1. The failure then prints all the rows, to show what
        // was drawn instead.
        for (const auto& found : {caption, line, message, question, yes, no}) {
            EXPECT_GE(found.second, 0) << ::testing::PrintToString(rows);
        }
        // Top to bottom: caption in the frame, the three lines in order, the buttons.
        EXPECT_LT(caption.second, line.second);
        EXPECT_EQ(message.second, line.second + 1);
        EXPECT_EQ(question.second, line.second + 2);
        EXPECT_GT(yes.second, question.second);
        EXPECT_EQ(yes.second, no.second);
        EXPECT_LT(yes.first, no.first);
        // The caption sits in the top edge of the double-line frame.
        const std::string& top = rows[static_cast<std::size_t>(caption.second)];
        const auto caption_at = static_cast<std::size_t>(caption.first);
        // In code page 437 0xCD is the double horizontal line, 0xC9 the upper left corner and 0xBB
        // the upper right one. The searched caption includes its leading space, so the cell before
        // it must already be frame.
        EXPECT_EQ(top[caption_at - 1], '\xCD') << top;
        EXPECT_LT(top.find('\xC9'), caption_at) << top;
        EXPECT_GT(top.find('\xBB'), caption_at) << top;

        // Outside the box and its shadow, the page's picture is untouched; no cell changed.
        const PixelRect box = view.drawn_area();
        // Every third pixel keeps this quick and still meets each column and row of a cell, as 3
        // shares no factor with 8 or 16. The border around the page is compared too. drawn_area()
        // counts from the page's corner, hence the offsets taken off.
        for (int y = 0; y < place.height; y += 3) {
            for (int x = 0; x < place.width; x += 3) {
                if (box.contains(x - place.offset_x, y - place.offset_y)) continue;
                ASSERT_EQ(picture.at(x, y), before.at(x, y)) << x << "," << y;
            }
        }
        EXPECT_EQ(page.cell_bytes(), cells);

        // Idle frames with the box open draw nothing new.
        EXPECT_FALSE(composer.compose(page.page, kFrame + 1, picture.target()));

        view.key('y', 'y');
        // answer() returns only once ask() has, so the next compose comes after the question is
        // settled.
        EXPECT_EQ(asked.answer(), BoxAnswer::yes);
        EXPECT_TRUE(composer.compose(page.page, kFrame + 2, picture.target()));
        EXPECT_EQ(picture, before);
    }
}

TEST(MessageBoxView, TheBoxStaysInFrontOfCellsThatChangeUnderIt) {
    TestPage page(40, 25, 17);
    write_known_text(page);
    MessageBoxSlot slot;
    MessageBoxView view(slot);
    FrameComposer composer(view);
    PixelBuffer picture(640, 400);
    composer.compose(page.page, kFrame, picture.target());
    AskedBox asked(slot, file_not_found());
    composer.compose(page.page, kFrame, picture.target());
    const PixelBuffer with_box = picture;

    // A cell under the box changes, and the blinking one turns: the box still covers them.
    const auto [col, row] = find(picture_rows(picture, 640, 400), "File not found");
    // The text was found in 8-pixel columns from 0, while this page has 16-pixel columns from 1.
    // Column 28 starts at pixel 224, which is page column 28 / 2 + 1 = 15.
    page.put(row + 1, col / 2 + 1, '#', 0x4E);
    // Each frame is compared, because a cell repainted over the box and covered one frame later
    // would otherwise go unnoticed.
    for (std::uint32_t frame = kFrame; frame < kFrame + 16; ++frame) {
        composer.compose(page.page, frame, picture.target());
        EXPECT_EQ(picture, with_box) << frame;
    }
    view.key(kEnter, 0);
    EXPECT_EQ(asked.answer(), BoxAnswer::yes);
    composer.compose(page.page, kFrame + 16, picture.target());

    // Once closed, the page shows as it is now.
    PixelBuffer fresh(640, 400);
    // A separate painter, which knows nothing of the box, gives the picture to compare with. It
    // uses the same frame number, so that the blinking cell is in the same phase.
    CellPainter painter;
    painter.paint(page.page, kFrame + 16, fresh.target());
    EXPECT_EQ(picture, fresh);
}

TEST(MessageBoxView, KeysAnswerOrMoveTheFocus) {
    struct Case {
        const char* name;
        BoxRequest request;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> keys;  // SDL key, character
        BoxAnswer expected;
    };
    // The last key of each case must give an answer, or answer() would go on waiting. A key that
    // should do nothing is followed by one whose answer is known: Escape before `y` and before `n`
    // together rule out that Escape means either. Left from the first button and Tab pressed twice
    // show that the focus wraps around.
    const Case cases[] = {
        {"y", file_not_found(), {{'y', 'y'}}, BoxAnswer::yes},
        {"Y", file_not_found(), {{'y', 'Y'}}, BoxAnswer::yes},
        {"n", file_not_found(), {{'n', 'n'}}, BoxAnswer::no},
        {"N", file_not_found(), {{'n', 'N'}}, BoxAnswer::no},
        {"y without its character", file_not_found(), {{'y', 0}}, BoxAnswer::yes},
        {"Enter on the first button", file_not_found(), {{kEnter, 13}}, BoxAnswer::yes},
        {"Right, Enter", file_not_found(), {{kRight, 0}, {kEnter, 13}}, BoxAnswer::no},
        {"Left, keypad Enter", file_not_found(), {{kLeft, 0}, {kKeypadEnter, 13}}, BoxAnswer::no},
        {"Tab twice, Enter",
         file_not_found(),
         {{kTab, 9}, {kTab, 9}, {kEnter, 13}},
         BoxAnswer::yes},
        {"Right, Space", file_not_found(), {{kRight, 0}, {kSpace, ' '}}, BoxAnswer::no},
        {"Escape is no answer, then y",
         file_not_found(),
         {{kEscape, 27}, {'y', 'y'}},
         BoxAnswer::yes},
        {"Escape is no answer, then n",
         file_not_found(),
         {{kEscape, 27}, {'n', 'n'}},
         BoxAnswer::no},
        {"other keys are no answer",
         file_not_found(),
         {{'x', 'x'}, {'1', '1'}, {'n', 'n'}},
         BoxAnswer::no},
        {"OK box: y is no answer, Enter is",
         out_of_memory(),
         {{'y', 'y'}, {kEnter, 13}},
         BoxAnswer::ok},
        {"OK box: Escape", out_of_memory(), {{kEscape, 27}}, BoxAnswer::ok},
        {"OK box: Space", out_of_memory(), {{kSpace, ' '}}, BoxAnswer::ok},
    };
    for (const Case& c : cases) {
        // A new slot and view for each case, so no focus or answer carries over.
        MessageBoxSlot slot;
        MessageBoxView view(slot);
        AskedBox asked(slot, c.request);
        for (const auto& [key, character] : c.keys)
            view.key(key, character);
        EXPECT_EQ(asked.answer(), c.expected) << c.name;
    }
}

TEST(MessageBoxView, FocusIsDrawnAndStartsOnTheFirstButtonOfEveryBox) {
    MessageBoxSlot slot;
    MessageBoxView view(slot);
    FrameComposer composer(view);
    TestPage page(80, 25, 16);
    PixelBuffer picture(640, 400);
    // The picture has no offset here, so a cell's position times its size is the pixel: column 32,
    // row 14 is at 256, 224.
    const auto button_paper = [&](const std::string& label) {
        const auto [col, row] = find(picture_rows(picture, 640, 400), label);
        return picture.at(col * 8, row * 16);  // the top-left pixel is the cell's paper
    };
    const std::uint32_t blue = testing::text_colours_rgb[1];
    const std::uint32_t grey = testing::text_colours_rgb[7];

    const std::uint64_t closed = view.version();
    {
        AskedBox asked(slot, file_not_found());
        composer.compose(page.page, kFrame, picture.target());
        EXPECT_NE(view.version(), closed);
        EXPECT_EQ(button_paper("< Yes >"), blue);
        EXPECT_EQ(button_paper("< No >"), grey);
        const std::uint64_t open = view.version();
        view.key(kRight, 0);
        EXPECT_NE(view.version(), open);
        // Page and frame number are as before, so moving the focus is enough to cause a redraw.
        EXPECT_TRUE(composer.compose(page.page, kFrame, picture.target()));
        EXPECT_EQ(button_paper("< Yes >"), grey);
        EXPECT_EQ(button_paper("< No >"), blue);
        view.key('n', 'n');
        EXPECT_EQ(asked.answer(), BoxAnswer::no);
    }
    {
        // The box before was left with its focus on No, so a blue Yes here shows that the focus
        // starts afresh on the same view.
        AskedBox asked(slot, file_not_found());
        composer.compose(page.page, kFrame, picture.target());
        EXPECT_EQ(button_paper("< Yes >"), blue);
        view.key(kEnter, 13);
        EXPECT_EQ(asked.answer(), BoxAnswer::yes);
    }
}

TEST(MessageBoxView, ClickOnAButtonChoosesIt) {
    for (const Placement& place : kPlacements) {
        for (const char* label : {"< Yes >", "< No >", "< OK >"}) {
            SCOPED_TRACE(std::string(place.name) + " " + label);
            const bool ok_box = std::string(label) == "< OK >";
            MessageBoxSlot slot;
            MessageBoxView view(slot);
            FrameComposer composer(view);
            TestPage page(40, 25, 17);
            PixelBuffer picture(place.width, place.height, place.offset_x, place.offset_y);
            AskedBox asked(slot, ok_box ? out_of_memory() : file_not_found());
            composer.compose(page.page, kFrame, picture.target());
            const auto [col, row] = find(picture_rows(picture, 640, 400), label);
            // Stops before clicking at a position made from -1; the destructor of `asked` then
            // ends the waiting thread.
            ASSERT_GE(col, 0);
            // Clicks are in pixels of the page's picture: outside a button they do nothing.
            view.click(col * 8 - 1, row * 16 + 8);
            // With a label at column 32, row 14, the click above lands at x = 255, one pixel left
            // of it, and this one at y = 223, one pixel over it. The last, at 276, 232, is inside
            // its third character.
            view.click(col * 8 + 20, row * 16 - 1);
            view.click(col * 8 + 20, row * 16 + 8);
            const BoxAnswer expected = ok_box                            ? BoxAnswer::ok
                                       : std::string(label) == "< Yes >" ? BoxAnswer::yes
                                                                         : BoxAnswer::no;
            EXPECT_EQ(asked.answer(), expected);
        }
    }
}

TEST(MessageBoxView, NothingHappensWithoutABox) {
    MessageBoxSlot slot;
    MessageBoxView view(slot);
    // A plain colour fills the buffer, so a single drawn pixel would break the comparison below.
    PixelBuffer picture(640, 400, 0, 0, 0x123456);
    view.key('y', 'y');
    view.click(320, 200);
    EXPECT_FALSE(view.draw(picture.pixels.data(), 640, 400, 640));
    EXPECT_EQ(picture, PixelBuffer(640, 400, 0, 0, 0x123456));
    EXPECT_FALSE(view.is_open());
}

}  // namespace
}  // namespace newcomer
