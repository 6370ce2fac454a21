// SPDX-License-Identifier: GPL-2.0-or-later
// Numbered files: line ends, the Ctrl-Z end mark, the end test, file numbers and mode letters,
// and how the file statements behave while an error is pending.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/file_table_fixture.h"
#include "tests/support/open_files.h"

namespace newcomer::testing {
namespace {

using namespace std::string_literals;

// One file's bytes and what reading them must give. The end test's value is 0 while there is more
// to read and -1 at the end. The bytes are a std::string so that they can hold NULs, but a literal
// with a NUL needs the s suffix, or it is cut there.
struct LineCase {
    const char* what;
    std::string bytes;
    std::vector<std::pair<std::string, std::int32_t>> lines;  // each line and the end test after
};

// After the listed lines every case is at its end: the next read raises error 62.
const LineCase kLineCases[] = {
    {"CR LF after each line", "A\r\nB\r\n", {{"A", 0}, {"B", -1}}},
    {"no final terminator", "A\r\nB", {{"A", 0}, {"B", -1}}},
    {"empty file", "", {}},
    {"LF CR is one line end", "A\n\rB", {{"A", 0}, {"B", -1}}},
    {"CR CR ends two lines", "A\r\rB", {{"A", 0}, {"", 0}, {"B", -1}}},
    {"LF LF ends two lines", "A\n\nB", {{"A", 0}, {"", 0}, {"B", -1}}},
    {"lone CR", "A\rB\r", {{"A", 0}, {"B", -1}}},
    {"lone LF", "A\nB\n", {{"A", 0}, {"B", -1}}},
    {"CR LF CR is a pair and a lone CR", "\r\n\r", {{"", 0}, {"", -1}}},
    {"LF CR LF is a pair and a lone LF", "\n\r\n", {{"", 0}, {"", -1}}},
    {"a terminator alone", "\r", {{"", -1}}},
    {"Ctrl-Z mid-line ends line and file",
     "AB\x1a"
     "CD\r\nEF\r\n",
     {{"AB", -1}}},
    {"Ctrl-Z right after a CR",
     "A\r\x1a"
     "B",
     {{"A", -1}}},
    // The Ctrl-Z is only met by the next read.
    {"Ctrl-Z after a full line", "A\r\n\x1a\r\n", {{"A", 0}}},
    {"Ctrl-Z first",
     "\x1a"
     "ABC\r\n",
     {}},
    {"NUL bytes are kept", "A\0B\r\n\0\r\n"s, {{"A\0B"s, 0}, {"\0"s, -1}}},
    {"every other byte is kept", "\x01\x7f\x80\xff\x1b\r\n", {{"\x01\x7f\x80\xff\x1b", -1}}},
};

// FileTableTest is already a fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second ::testing::Test base.
class LineReading : public FileTableTest, public ::testing::WithParamInterface<LineCase> {};

// Alternates reads and end tests through the whole file. For "A\r\rB" that is: 0 after opening,
// "A" then 0, an empty line then 0, "B" then -1, and after that error 62 on both further reads.
TEST_P(LineReading, LinesEndTestsAndReadPastEnd) {
    const LineCase& c = GetParam();
    ASSERT_EQ(open(dir.write("case.txt", c.bytes)), 0);
    // No listed lines means an empty file or one that starts with Ctrl-Z; both must be at their
    // end before the first read.
    const bool at_end_at_once = c.lines.empty();
    EXPECT_EQ(eof(), at_end_at_once ? -1 : 0) << "right after opening";

    for (std::size_t i = 0; i < c.lines.size(); ++i) {
        const LineRead got = read();
        EXPECT_EQ(got.error, 0) << "line " << i + 1;
        EXPECT_EQ(got.line, c.lines[i].first) << "line " << i + 1;
        EXPECT_EQ(eof(), c.lines[i].second) << "after line " << i + 1;
    }
    // Reading past the end is tried twice to show that the failed read leaves the file at its end.
    // In the case with Ctrl-Z after a full line, the end test before this loop still gave 0, and
    // the first read here is what meets the mark.
    for (int again = 0; again < 2; ++again) {
        const LineRead past = read();
        EXPECT_EQ(past.error, 62);
        EXPECT_EQ(past.line, "") << "the variable is emptied";
        EXPECT_EQ(eof(), -1);
    }
}

// GoogleTest requires distinct test names within a suite, so two cases must not yield the same
// name.
INSTANTIATE_TEST_SUITE_P(Files, LineReading, ::testing::ValuesIn(kLineCases),
                         name_from_what<LineCase>);

using FileNumbers = FileTableTest;

TEST_F(FileNumbers, NumberBelowOneIsBad) {
    const std::string path = dir.write("a.txt", "A\r\n");
    for (const std::int64_t number : {0, -1, -1000}) {
        EXPECT_EQ(open(path, number), 52) << number;
        int error = 0;
        // The end test has no value to give for a bad number: it returns 0, and the error alone
        // tells the failure.
        EXPECT_EQ(eof(number, error), 0);
        EXPECT_EQ(error, 52) << number;
        EXPECT_EQ(read(number).error, 52) << number;
    }
}

TEST_F(FileNumbers, OpeningAnOpenNumberKeepsTheFirstFile) {
    ASSERT_EQ(open(dir.write("first.txt", "first\r\nsecond\r\n")), 0);
    EXPECT_EQ(read().line, "first");
    // The refusal must come before the number's record is touched, or the next read would not
    // continue with the second line.
    EXPECT_EQ(open(dir.write("other.txt", "other\r\n")), 55);
    EXPECT_EQ(read().line, "second") << "the first file stays open where it was";
}

TEST_F(FileNumbers, NumbersNotOpen) {
    int error = 0;
    // The last number, 2 to the power 40, does not fit in 32 bits; cut to 32 bits it would become
    // 0.
    for (const std::int64_t number : {std::int64_t{1}, std::int64_t{7}, std::int64_t{1} << 40}) {
        const LineRead got = read(number);
        EXPECT_EQ(got.error, 52) << number;
        // A bad number leaves the caller's variable alone, unlike a read past the end, which
        // empties it.
        EXPECT_EQ(got.line, "unchanged") << number;
        EXPECT_EQ(eof(number, error), 0);
        EXPECT_EQ(error, 52) << number;
        files.sub_close(number, true);  // ignored without error
        EXPECT_EQ(take_error(), 0) << number;
    }
}

TEST_F(FileNumbers, AbsurdlyLargeNumberIsRefused) {
    const std::string path = dir.write("a.txt", "A\r\n");
    // A number this large has to be refused with an error, not met with an attempt to make room
    // for it.
    EXPECT_EQ(open(path, std::int64_t{1} << 40), 52);
    EXPECT_EQ(open(path, 1000), 0) << "a large but sensible number works";
    EXPECT_EQ(read(1000).line, "A");
}

// The reads switch between the two numbers, so a position or buffer shared by them would show up
// as a wrong line or a wrong end test.
TEST_F(FileNumbers, SeveralFilesAreIndependent) {
    ASSERT_EQ(open(dir.write("a.txt", "a1\r\na2\r\n"), 1), 0);
    ASSERT_EQ(open(dir.write("b.txt", "b1\r\n"), 2), 0);
    EXPECT_EQ(read(2).line, "b1");
    EXPECT_EQ(read(1).line, "a1");
    EXPECT_EQ(eof(2), -1);
    EXPECT_EQ(eof(1), 0);
    files.sub_close(2, true);
    EXPECT_EQ(read(1).line, "a2");
    EXPECT_EQ(read(2).error, 52);
}

// Number 1 is left stopped at a Ctrl-Z before everything is closed, so its old end mark would make
// the first end test on c.txt give -1 if it survived.
TEST_F(FileNumbers, CloseAllAndReopenStartsAfresh) {
    const std::string stopped = dir.write("stopped.txt",
                                          "x\x1a"
                                          "y");
    ASSERT_EQ(open(stopped, 1), 0);
    ASSERT_EQ(open(dir.write("b.txt", "b\r\n"), 3), 0);
    EXPECT_EQ(read(1).line, "x");
    EXPECT_EQ(eof(1), -1);

    // With false as its second argument the close applies to all files, here 1 and 3; with true it
    // applies to the number given.
    files.sub_close(0, false);
    EXPECT_EQ(take_error(), 0);
    EXPECT_EQ(read(1).error, 52);
    EXPECT_EQ(read(3).error, 52);

    // The freed records are reused: nothing of the old file's position, end mark or read-ahead
    // may show through.
    ASSERT_EQ(open(dir.write("c.txt", "c1\r\nc2\r\n"), 1), 0);
    EXPECT_EQ(eof(1), 0);
    EXPECT_EQ(read(1).line, "c1");
    // The stopped file comes back under another number while c.txt is in use. It must start at "x"
    // again, and c.txt must still go on to its second line.
    ASSERT_EQ(open(stopped, 3), 0);
    EXPECT_EQ(read(3).line, "x");
    EXPECT_EQ(read(1).line, "c2");
}

struct ModeCase {
    std::string mode;
    int error;
};

using ModeLetters = FileTableTest;

TEST_F(ModeLetters, InputInAnyCaseOthersRefused) {
    const std::string path = dir.write("a.txt", "A\r\n");
    const ModeCase cases[] = {
        {"I", 0},  {"i", 0},  {"Input", 0},                // input
        {"", 54},  {"X", 54}, {"1", 54},    {"\xc9", 54},  // no mode at all
        {"R", 73}, {"b", 73}, {"O", 73},    {"a", 73},
        {"A", 73},  // not built: no file is written
    };
    for (const ModeCase& c : cases) {
        EXPECT_EQ(open(path, 1, c.mode), c.error) << '"' << c.mode << '"';
        const LineRead got = read();
        if (c.error == 0) {
            EXPECT_EQ(got.line, "A") << '"' << c.mode << '"';
            // The number must be freed for the next case, which would otherwise get error 55.
            files.sub_close(1, true);
        } else {
            EXPECT_EQ(got.error, 52) << '"' << c.mode << "\" leaves the number free";
        }
    }
}

using PendingError = FileTableTest;

TEST_F(PendingError, FileStatementsDoNothing) {
    const std::string path = dir.write("a.txt", "A\r\nB\r\n");
    ASSERT_EQ(open(path, 2), 0);

    // From here the table is called directly: the fixture's open and read hand back the error and
    // clear it, which would end the pending state under test.
    life.error(ErrorNumber::division_by_zero);
    files.sub_open_mode_letter("I", 1, path);
    std::string line = "unchanged";
    files.sub_file_line_input_string(2, line);
    EXPECT_EQ(line, "unchanged");
    EXPECT_EQ(files.func_eof(1), 0) << "no error 52 for the number that was not opened";
    files.sub_close(2, true);
    files.sub_close(0, false);
    // Taking the error also clears it, so the two reads below run normally and can show what the
    // skipped statements left behind.
    EXPECT_EQ(take_error(), 11) << "the first error is the one kept";

    EXPECT_EQ(read(1).error, 52) << "the open did nothing";
    EXPECT_EQ(read(2).line, "A") << "the read and the closes did nothing";
}

// The game's close does nothing while an error is pending; the shutdown's closes everything, and
// leaves the error as it was.
TEST_F(PendingError, TheShutdownClosesEveryFileAnyway) {
    ASSERT_EQ(open(dir.write("a.txt", "A\r\n"), 1), 0);
    ASSERT_EQ(open(dir.write("b.txt", "B\r\n"), 7), 0);
    // Both files must be seen as open first; otherwise a count that is always empty would pass the
    // final check. Numbers 1 and 7 leave a gap that the closing has to get across.
    ASSERT_EQ(files_open_in(dir.path()).size(), 2u);

    life.error(ErrorNumber::input_past_end_of_file);
    files.sub_close(0, false);
    EXPECT_EQ(files_open_in(dir.path()).size(), 2u);
    files.close_all();
    EXPECT_TRUE(files_open_in(dir.path()).empty());
    EXPECT_EQ(take_error(), 62);
}

// The read from an unopened number raises 52. The open of a missing file would raise 53, but it is
// skipped while 52 is pending, and so is the end test.
TEST_F(PendingError, FirstFailureOfAStatementIsKept) {
    std::string line;
    files.sub_file_line_input_string(1, line);
    files.sub_open_mode_letter("I", 1, dir.file("missing.txt"));
    EXPECT_EQ(files.func_eof(1), 0);
    EXPECT_EQ(take_error(), 52);
}

}  // namespace
}  // namespace newcomer::testing
