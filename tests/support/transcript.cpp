// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/transcript.h"

#include <cstdlib>
#include <fstream>

namespace newcomer::testing {
namespace {

// Turns narration messages into transcript lines and compares them with the files kept in the
// source tree, or rewrites those files when the environment asks for it. Reading drops comments
// and empty lines, so a comparison sees message lines only, while rewriting carries the leading
// comments over. The marks that transcript_lines puts at the start of a line are what
// lines_before_each_key later searches for.
std::string transcript_path(const std::string& name) {
    return std::string(NEWCOMER_SOURCE_DIR) + "/tests/data/narration/" + name + ".txt";
}

bool updating() {
    const char* update = std::getenv("NEWCOMER_UPDATE_TRANSCRIPTS");
    // Unset, empty and "0" all leave the files alone; other values rewrite them.
    return update != nullptr && *update != '\0' && std::string(update) != "0";
}

// The lines of a file, without their line ends.
std::vector<std::string> file_lines(const std::string& path) {
    std::vector<std::string> lines;
    // Binary mode leaves line ends untranslated, so a carriage return would stay in the line and
    // count as a difference.
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool is_comment(const std::string& line) {
    return line.empty() || line.starts_with("#");
}

}  // namespace

std::vector<std::string> transcript_lines(const std::vector<Message>& messages) {
    std::vector<std::string> lines;
    for (const Message& message : messages)
        lines.push_back((message.cut_short ? "! " : "  ") + message.text);
    return lines;
}

::testing::AssertionResult nothing_twice_in_a_row(const std::vector<Message>& messages) {
    for (std::size_t i = 1; i < messages.size(); ++i) {
        // Only the text is compared, so a repeat is found even when one of the two cuts speech
        // short. Lists of no or one message pass.
        if (messages[i].text == messages[i - 1].text) {
            return ::testing::AssertionFailure()
                   << "message " << i + 1 << " repeats the one before: " << messages[i].text;
        }
    }
    return ::testing::AssertionSuccess();
}

std::vector<std::string> read_transcript(const std::string& name) {
    std::vector<std::string> lines;
    for (std::string& line : file_lines(transcript_path(name))) {
        if (!is_comment(line)) lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::size_t> lines_before_each_key(const std::vector<std::string>& lines) {
    std::vector<std::size_t> before_key;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].starts_with("!")) before_key.push_back(i);
    }
    before_key.push_back(lines.size());
    return before_key;
}

::testing::AssertionResult matches_transcript(const std::vector<std::string>& told,
                                              const std::string& name) {
    const std::string path = transcript_path(name);
    if (updating()) {
        // The leading comments must be read before the file is opened for writing, which empties
        // it.
        std::vector<std::string> kept;
        for (const std::string& line : file_lines(path)) {
            if (!is_comment(line)) break;
            kept.push_back(line);
        }
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (const std::string& line : kept)
            out << line << '\n';
        for (const std::string& line : told)
            out << line << '\n';
        if (!out) return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionSuccess();
    }
    const std::vector<std::string> kept = read_transcript(name);
    if (told == kept) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    failure << "the narration differs from " << path
            << " (NEWCOMER_UPDATE_TRANSCRIPTS=1 rewrites it)\n";
    // Running to the longer length reports missing or extra lines at the end too, against
    // "(nothing)".
    const std::size_t lines = std::max(told.size(), kept.size());
    for (std::size_t i = 0; i < lines; ++i) {
        const std::string a = i < kept.size() ? kept[i] : "(nothing)";
        const std::string b = i < told.size() ? told[i] : "(nothing)";
        if (a != b)
            failure << "line " << i + 1 << ": kept   " << a << "\n        told   " << b << "\n";
    }
    return failure;
}

}  // namespace newcomer::testing
