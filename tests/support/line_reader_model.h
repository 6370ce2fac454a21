// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The line rules of the numbered files played out byte by byte over a string, without any
// read-ahead: the yardstick that the buffered reader must match exactly. Header-only, so that
// the fuzz targets can use it as well as the unit tests.

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "services/core/lifecycle.h"
#include "services/files/file_block_reader.h"
#include "services/files/files.h"

namespace newcomer::testing {

class LineReaderModel {
  public:
    explicit LineReaderModel(std::string bytes) : bytes_(std::move(bytes)) {
        eof_passed_ = !bytes_.empty() && bytes_[0] == kCtrlZ;
    }

    // The next line, or nothing when nothing is left (input past end).
    std::optional<std::string> read_line() {
        int c = next();
        if (c < 0) return std::nullopt;
        std::string line;
        for (;;) {
            if (c == '\r' || c == '\n') {
                const int after = next();
                const bool pair = (c == '\r' && after == '\n') || (c == '\n' && after == '\r');
                if (after >= 0 && !pair) --pos_;
                return line;
            }
            line.push_back(static_cast<char>(c));
            c = next();
            if (c < 0) return line;
        }
    }

    bool eof() const { return pos_ >= bytes_.size() || eof_passed_; }

  private:
    static constexpr char kCtrlZ = 26;

    int next() {
        if (pos_ >= bytes_.size() || bytes_[pos_] == kCtrlZ) {
            eof_passed_ = true;
            return -1;
        }
        return static_cast<std::uint8_t>(bytes_[pos_++]);
    }

    std::string bytes_;
    std::size_t pos_ = 0;
    bool eof_passed_ = false;
};

// Writes `bytes` to the file `path`, opens it as file 1 of a fresh file table and reads it line
// by line as the game's loaders do, comparing every line, every error and every end test with
// the model. Bit i of `eof_tests` (taken cyclically) adds an end test after read i; an end test
// is always made before the first read. Returns a description of the first difference, or an
// empty string when there is none.
inline std::string compare_line_reader_with_model(const std::string& path, const std::string& bytes,
                                                  std::uint32_t eof_tests) {
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) return "cannot write " + path;
    }
    Lifecycle life;
    FileTable files(life);
    LineReaderModel model(bytes);
    const auto take_error = [&life] {
        const int error = life.pending_error();
        life.clear_error();
        return error;
    };

    files.sub_open_mode_letter("I", 1, path);
    if (const int e = take_error()) return "open raised error " + std::to_string(e);

    std::ostringstream diff;
    const auto compare_eof = [&](std::size_t read) {
        const std::int32_t got = files.func_eof(1);
        const std::int32_t want = model.eof() ? -1 : 0;
        if (const int e = take_error()) {
            diff << "end test after read " << read << " raised error " << e;
        } else if (got != want) {
            diff << "end test after read " << read << " gave " << got << ", expected " << want;
        }
        return diff.tellp() == 0;
    };
    if (!compare_eof(0)) return diff.str();

    // Every line takes at least one byte, so this many reads reach past the end twice.
    const std::size_t reads = bytes.size() + 2;
    int past_end = 0;
    for (std::size_t read = 1; read <= reads && past_end < 2; ++read) {
        std::string line = "unchanged";
        files.sub_file_line_input_string(1, line);
        const int error = take_error();
        const std::optional<std::string> want = model.read_line();
        if (!want) {
            ++past_end;
            if (error != 62 || !line.empty()) {
                diff << "read " << read << " past the end gave error " << error << " and "
                     << line.size() << " bytes";
                return diff.str();
            }
        } else if (error != 0) {
            diff << "read " << read << " raised error " << error;
            return diff.str();
        } else if (line != *want) {
            diff << "read " << read << " gave " << line.size() << " bytes, expected "
                 << want->size();
            return diff.str();
        }
        const bool test_eof = ((eof_tests >> (read % 32)) & 1u) != 0 || !want;
        if (test_eof && !compare_eof(read)) return diff.str();
    }
    if (past_end < 2) return "the reads never reached the end";
    files.sub_close(1, true);
    if (const int e = take_error()) return "close raised error " + std::to_string(e);
    return {};
}

// One input of the line-reader fuzz target: a control byte, then the file's bytes. The control
// byte's low 7 bits, when not 0, put that many bytes less than a read-ahead block of filler in
// front of the file's bytes, so that they straddle the edge between two blocks; its top bit
// chooses an end test after every read (the story loader's loop) or none (the text table
// loader's loop). Returns the first difference from the model, or an empty string.
inline std::string compare_fuzz_input_with_model(const std::string& path, std::string_view input) {
    if (input.empty()) return {};
    const auto control = static_cast<std::uint8_t>(input[0]);
    std::string bytes;
    if (const std::size_t before_edge = control & 0x7Fu; before_edge != 0) {
        bytes.assign(kReadBlockBytes - before_edge, 'x');
    }
    bytes.append(input.substr(1));
    const std::uint32_t eof_tests = (control & 0x80u) != 0 ? 0xFFFFFFFFu : 0u;
    return compare_line_reader_with_model(path, bytes, eof_tests);
}

}  // namespace newcomer::testing
