// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The runtime's error numbers and the messages the error report shows for them.

#include <string>
#include <string_view>

namespace newcomer {

// An error number as the report shows it ("Unhandled Error #53"). The list is the PC runtime's
// whole table, so that any number the program may raise has its message; the critical errors
// end the program at once instead of being reported at a statement check.
enum class ErrorNumber : int {
    next_without_for = 1,
    syntax_error = 2,
    return_without_gosub = 3,
    out_of_data = 4,
    illegal_function_call = 5,
    overflow = 6,
    out_of_memory = 7,
    label_not_defined = 8,
    subscript_out_of_range = 9,
    duplicate_definition = 10,
    division_by_zero = 11,
    illegal_in_direct_mode = 12,
    type_mismatch = 13,
    out_of_string_space = 14,
    string_formula_too_complex = 16,
    cannot_continue = 17,
    function_not_defined = 18,
    no_resume = 19,
    resume_without_error = 20,
    device_timeout = 24,
    device_fault = 25,
    for_without_next = 26,
    out_of_paper = 27,
    while_without_wend = 29,
    wend_without_while = 30,
    duplicate_label = 33,
    subprogram_not_defined = 35,
    argument_count_mismatch = 37,
    array_not_defined = 38,
    variable_required = 40,
    field_overflow = 50,
    internal_error = 51,
    bad_file_name_or_number = 52,
    file_not_found = 53,
    bad_file_mode = 54,
    file_already_open = 55,
    field_statement_active = 56,
    device_io_error = 57,
    file_already_exists = 58,
    bad_record_length = 59,
    disk_full = 61,
    input_past_end_of_file = 62,
    bad_record_number = 63,
    bad_file_name = 64,
    too_many_files = 67,
    device_unavailable = 68,
    communication_buffer_overflow = 69,
    permission_denied = 70,
    disk_not_ready = 71,
    disk_media_error = 72,
    feature_unavailable = 73,
    rename_across_disks = 74,
    path_file_access_error = 75,
    path_not_found = 76,
    // Critical: the program ends at once.
    out_of_stack_space = 256,
    critical_out_of_memory = 257,  // 502 to 517 are further critical "Out of memory" errors
    invalid_handle = 258,
};

// The message for an error number, or "Unprintable error" when the number has none.
std::string_view error_message(int number);

// Critical errors end the program at once instead of being reported at a statement check.
bool is_critical_error(int number);
std::string_view critical_error_text(int number);
std::string critical_error_caption(int number);

}  // namespace newcomer
