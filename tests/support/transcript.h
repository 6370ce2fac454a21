// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Transcripts of the narration, kept in tests/data/narration/*.txt: what the program tells for a
// key sequence, one message per line, the same whichever front end carries it.
//
// Format (UTF-8, lines ended by LF):
//   - a line starting with "#" is a comment and an empty line is ignored (both only before the
//     first message);
//   - every other line is one message: "! " and its text when the message cuts short speech
//     still going (the first after each key), two blanks and its text when it follows the
//     messages before it.
// Run the tests with NEWCOMER_UPDATE_TRANSCRIPTS=1 to rewrite the files from what the program
// tells now (keeping their comments at the top), after reviewing the change.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "narration/narration_sink.h"

namespace newcomer::testing {

// One transcript line per message.
std::vector<std::string> transcript_lines(const std::vector<Message>& messages);

// Whether no message repeats the one told just before it.
::testing::AssertionResult nothing_twice_in_a_row(const std::vector<Message>& messages);

// The transcript kept as tests/data/narration/<name>.txt: its message lines, without comments.
std::vector<std::string> read_transcript(const std::string& name);

// Where a transcript's keys fall: a line marked "!" is the first message after a key (and the
// very first message of all), so the lines before the k-th mark after the first are what is told
// before key k; the last entry is the number of lines (what is told after the last key).
std::vector<std::size_t> lines_before_each_key(const std::vector<std::string>& lines);

// Whether `told` is the transcript kept as `name`; with NEWCOMER_UPDATE_TRANSCRIPTS set, the
// file is rewritten from `told` instead (and the test succeeds).
::testing::AssertionResult matches_transcript(const std::vector<std::string>& told,
                                              const std::string& name);

}  // namespace newcomer::testing
