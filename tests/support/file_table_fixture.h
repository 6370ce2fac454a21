// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A file table on its own lifecycle, with a temporary folder for fixture files and helpers that
// run one file statement and take the error it raised, as a player answering "Yes" would.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

#include "services/core/lifecycle.h"
#include "services/files/files.h"
#include "tests/support/temp_folder.h"

namespace newcomer::testing {

// A test name made of the letters and digits of a case's `what`.
template <class Case>
std::string name_from_what(const ::testing::TestParamInfo<Case>& case_info) {
    std::string name;
    for (const char* p = case_info.param.what; *p != 0; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    }
    return name;
}

class FileTableTest : public ::testing::Test {
  protected:
    struct LineRead {
        std::string line;
        int error = 0;
    };

    // The pending error number, cleared.
    int take_error() {
        const int error = life.pending_error();
        life.clear_error();
        return error;
    }

    // Opens `path` under `number`; the error raised, 0 for none.
    int open(const std::string& path, std::int64_t number = 1, std::string_view mode = "I") {
        files.sub_open_mode_letter(mode, number, path);
        return take_error();
    }

    // Reads one line into a variable that held `before`.
    LineRead read(std::int64_t number = 1, std::string before = "unchanged") {
        files.sub_file_line_input_string(number, before);
        const int error = take_error();
        return {before, error};
    }

    // The end test; `error` receives the error it raised.
    std::int32_t eof(std::int64_t number, int& error) {
        const std::int32_t result = files.func_eof(number);
        error = take_error();
        return result;
    }
    std::int32_t eof(std::int64_t number = 1) {
        int error = 0;
        const std::int32_t result = eof(number, error);
        EXPECT_EQ(error, 0) << "end test of file " << number;
        return result;
    }

    TempFolder dir;
    Lifecycle life;
    FileTable files{life};
};

}  // namespace newcomer::testing
