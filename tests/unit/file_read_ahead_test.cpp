// SPDX-License-Identifier: GPL-2.0-or-later
// The read-ahead of the numbered files: lines across block edges read exactly as byte by byte,
// files that change while open, and a very long line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "services/files/file_block_reader.h"
#include "tests/support/file_table_fixture.h"
#include "tests/support/line_reader_model.h"

namespace newcomer::testing {
namespace {

namespace fs = std::filesystem;
// Case sizes are built from the reader's own block size, so the bytes under test stay on the block
// edges if that size changes.
constexpr std::size_t kBlock = kReadBlockBytes;

// The filler holds no line end and no Ctrl-Z, so the terminators a case adds are the only ones
// there, at a known distance from the edge.
std::string filler(std::size_t count) {
    return std::string(count, 'x');
}

TEST(ReadAhead, BlockEdgesReadAsByteByByte) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"CR LF split by the edge", filler(kBlock - 1) + "\r\nB\r\n"},
        {"LF CR split by the edge", filler(kBlock - 1) + "\n\rB"},
        {"CR CR split by the edge", filler(kBlock - 1) + "\r\rB"},
        {"terminator last in the block", filler(kBlock - 2) + "\r\n" + "B"},
        {"lone CR last in the block", filler(kBlock - 1) + "\r" + "B\n"},
        {"Ctrl-Z first in the next block", filler(kBlock) + "\x1a" + "after\r\n"},
        {"Ctrl-Z last in the block", filler(kBlock - 1) + "\x1a" + "after\r\n"},
        {"Ctrl-Z after a split line end", filler(kBlock - 1) + "\r\x1a"},
        {"file exactly one block", filler(kBlock - 2) + "\r\n"},
        {"line over three blocks", "a\r\n" + filler(2 * kBlock + 5) + "\r\nz"},
        {"many short lines",
         [] {
             std::string s;
             // A round adds nine bytes and three lines: "line" ended by CR LF, an empty line ended
             // by LF CR, and an empty line ended by a lone CR. The text runs past two block edges.
             while (s.size() < 2 * kBlock + 100)
                 s += "line\r\n\n\r\r";
             return s;
         }()},
    };
    const TempFolder dir;
    for (const auto& c : cases) {
        // The same bytes are read under three patterns of end tests (no bit set, all bits set,
        // every second bit set), because an end test between two reads must not change what the
        // next read returns.
        for (const std::uint32_t eof_tests : {0u, 0xFFFFFFFFu, 0x55555555u}) {
            EXPECT_EQ(compare_line_reader_with_model(dir.file("edge.txt"), c.bytes, eof_tests), "")
                << c.what << ", end tests " << std::hex << eof_tests;
        }
    }
}

// Every input the line-reader fuzz target keeps, and every input that once failed it.
TEST(ReadAhead, FuzzCorpusAndRegressions) {
    const fs::path root = fs::path(NEWCOMER_SOURCE_DIR) / "tests" / "fuzz";
    const TempFolder dir;
    int checked = 0;
    for (const char* folder : {"corpus", "regressions"}) {
        const fs::path inputs = root / folder / "line_reader_fuzz";
        // Either folder may be absent; the count after the loop catches the case where both are.
        if (!fs::is_directory(inputs)) continue;
        for (const auto& entry : fs::directory_iterator(inputs)) {
            // Binary mode and stream-buffer iterators keep each byte, white space included. The
            // extra parentheses around the first iterator stop the line from being parsed as a
            // function declaration.
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string data((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
            EXPECT_EQ(compare_fuzz_input_with_model(dir.file("input"), data), "") << entry.path();
            ++checked;
        }
    }
    // With a wrong source folder both loops would find nothing and the test would pass without
    // having compared anything.
    EXPECT_GT(checked, 0) << "no inputs under " << root;
}

using ChangingFile = FileTableTest;

// B and C may already be read ahead when the file shrinks. They must not be served: the end test
// and the read go by the file's present length.
TEST_F(ChangingFile, TruncatedToNothingWhileOpen) {
    const std::string path = dir.write("t.txt", "A\r\nB\r\nC\r\n");
    ASSERT_EQ(open(path), 0);
    EXPECT_EQ(read().line, "A");
    fs::resize_file(path, 0);
    EXPECT_EQ(eof(), -1);
    const LineRead past = read();
    EXPECT_EQ(past.error, 62);
    EXPECT_EQ(past.line, "");
}

TEST_F(ChangingFile, TruncatedMidLineWhileReading) {
    std::vector<std::string> lines;
    std::string bytes;
    for (int i = 0; bytes.size() < 3 * kBlock; ++i) {
        lines.push_back("line " + std::to_string(i) +
                        std::string(static_cast<std::size_t>(i % 50), '.'));
        bytes += lines.back() + "\r\n";
    }
    const std::string path = dir.write("t.txt", bytes);
    ASSERT_EQ(open(path), 0);
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(read().line, lines[static_cast<std::size_t>(i)]);

    // The cut lies inside the second block, away from both of its edges; with blocks of 4096 bytes
    // it would be at 6147.
    const std::uintmax_t cut = kBlock + kBlock / 2 + 3;
    fs::resize_file(path, cut);

    // The game's loop: read, then test for the end. Every line is the file's line as it was, or
    // its start where the cut fell; the loop ends, and reading on gives error 62.
    std::size_t next = 10;
    for (;; ++next) {
        const LineRead got = read();
        ASSERT_EQ(got.error, 0) << "line " << next;
        // Guards the index below, and ends the loop if the end test never reports the end.
        ASSERT_LT(next, lines.size());
        // Compares just as many characters of the original as were read, so a line shortened by
        // the cut passes while foreign bytes fail.
        EXPECT_EQ(lines[next].compare(0, got.line.size(), got.line), 0) << "line " << next;
        if (eof() != 0) break;
    }
    // The break skips the increment, so next is still the index of the last line read.
    EXPECT_LT(next, lines.size() - 1) << "reading stopped near the cut";
    EXPECT_EQ(read().error, 62);
    EXPECT_EQ(eof(), -1);
}

// An end that comes from the file's length must not be remembered: the same end test gives -1
// before the append and 0 after it.
TEST_F(ChangingFile, GrowsWhileOpen) {
    const std::string path = dir.write("g.txt", "A\r\n");
    ASSERT_EQ(open(path), 0);
    EXPECT_EQ(read().line, "A");
    EXPECT_EQ(eof(), -1);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes it,
    // so the new line is in the file before the next end test.
    std::ofstream(path, std::ios::binary | std::ios::app) << "B\r\n";
    EXPECT_EQ(eof(), 0) << "the end moved";
    EXPECT_EQ(read().line, "B");
    EXPECT_EQ(eof(), -1);
}

TEST_F(ChangingFile, ReplacedByAnotherFileWhileOpen) {
    const std::string path = dir.write("r.txt", "old 1\r\nold 2\r\n");
    ASSERT_EQ(open(path), 0);
    EXPECT_EQ(read().line, "old 1");
    // The name now leads elsewhere; the open file is still the old one.
    fs::remove(path);
    // The old name has to be removed first; writing over it could change the very file that is
    // open.
    dir.write("r.txt", "new\r\n");
    EXPECT_EQ(read().line, "old 2");
    EXPECT_EQ(eof(), -1);
}

TEST_F(ChangingFile, FiftyMegabyteLine) {
    constexpr std::size_t kLength = 50u * 1000u * 1000u;
    std::string bytes(kLength, '\0');
    // The letters run from a to w and start again, so a block lost, repeated or out of place
    // shifts the pattern, which a single repeated letter would hide.
    for (std::size_t i = 0; i < kLength; ++i) {
        bytes[i] = static_cast<char>('a' + static_cast<char>(i % 23));
    }
    bytes[kLength / 2] = '\0';  // a NUL midway is kept like any byte
    const std::string path = dir.write("long.txt", bytes + "\r\nend");
    ASSERT_EQ(open(path), 0);
    const LineRead got = read();
    ASSERT_EQ(got.error, 0);
    EXPECT_EQ(got.line.size(), kLength);
    // Compared as a truth value, since EXPECT_EQ would print both 50 MB strings on a failure.
    EXPECT_TRUE(got.line == bytes) << "the long line differs";
    EXPECT_EQ(eof(), 0);
    EXPECT_EQ(read().line, "end");
    EXPECT_EQ(eof(), -1);
}

}  // namespace
}  // namespace newcomer::testing
