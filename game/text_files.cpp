// SPDX-License-Identifier: GPL-2.0-or-later
// The two text files: the scene lines of 9.TXT and the story of 9.STY, both read into TX
// through file number 1.

#include "game/adventure.h"
#include "runtime/runtime.h"

namespace newcomer {

namespace {
constexpr std::int64_t kFileNumber = 1;
}  // namespace

// Exactly 245 lines into TX 1..245, whatever the file holds.
void Adventure::load_text_table() {
    rt_.files.sub_open_mode_letter("I", kFileNumber, "9.TXT");
    check(198);
    for_next(g.I, 1, 245, 1, 199, 200, [&] {
        if (std::string* line = g.TX.at(life_, g.I)) {
            rt_.files.sub_file_line_input_string(kFileNumber, *line);
        }
        check(200);
    });
    rt_.files.sub_close(kFileNumber, true);
    check(201);
    check(202);
}

// The story's lines into TX 1..N; CNT ends as N - 1, since the last line
// read is stored but not counted.
void Adventure::load_story() {
    g.CNT = 0;
    check(203);
    rt_.files.sub_open_mode_letter("I", kFileNumber, "9.STY");
    check(203);
    for (;;) {
        g.CNT = num(static_cast<double>(g.CNT) + 1);
        check(204);
        // The line is read before it is stored, so that a story longer than the table still
        // moves on through its file: each line past the table is reported once (error 9) and
        // dropped, instead of the same line failing again for ever.
        std::string line = g.TX.value_or_empty(g.CNT);
        rt_.files.sub_file_line_input_string(kFileNumber, line);
        g.TX.set(life_, g.CNT, std::move(line));
        check(205);
        // An end test that fails counts as true: its error is reported first, then the loader
        // takes its end branch, so a missing or unreadable file ends the loop.
        const bool at_end = rt_.files.func_eof(kFileNumber) != 0 || error_pending();
        check(206);
        if (at_end) {
            g.CNT = num(static_cast<double>(g.CNT) - 1);
            check(206);
            break;
        }
        check(207);
    }
    rt_.files.sub_close(kFileNumber, true);
    check(208);
}

}  // namespace newcomer
