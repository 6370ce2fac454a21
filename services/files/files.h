// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Numbered files for sequential input: open under a file number, read line by line, test for
// the end, close. Game thread only (and the shutdown, after the game thread has ended).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "services/core/lifecycle.h"

namespace newcomer {

class FileTable {
  public:
    explicit FileTable(Lifecycle& life);
    ~FileTable();
    FileTable(const FileTable&) = delete;
    FileTable& operator=(const FileTable&) = delete;

    // Opens `name` under `file_number` in the mode of the mode string's first letter ("I" input).
    // Only sequential input is built, so a record length would have nothing to apply to.
    void sub_open_mode_letter(std::string_view mode, std::int64_t file_number,
                              std::string_view name);
    // Reads one line of the file into `variable`.
    void sub_file_line_input_string(std::int64_t file_number, std::string& variable);
    // -1 when the file is at its end, else 0.
    std::int32_t func_eof(std::int64_t file_number);
    // Closes one number (`passed` true) or every open file. Like every file operation of the
    // game, does nothing while an error is pending.
    void sub_close(std::int64_t file_number, bool passed);

    // The shutdown, once the game has ended: closes every open file, also while an error is
    // pending (one stays pending after the report is answered No, or when the window is closed
    // while the report is open).
    void close_all();

  private:
    struct Impl;
    Lifecycle& life_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace newcomer
