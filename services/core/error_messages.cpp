// SPDX-License-Identifier: GPL-2.0-or-later
#include "services/core/error_messages.h"

#include <string>

namespace newcomer {
namespace {

// Turns runtime error numbers into the words shown to the player, along two separate paths.
// Ordinary numbers are looked up in a constant table, with a fixed fallback text for a number that
// has no row. Critical numbers are recognised by is_critical_error(), and a caller must ask it
// first, because the functions for the critical text and caption do not check their argument.
// Nothing here changes at run time, and the returned views point at string literals, so they stay
// valid for the whole run.
struct MessageRow {
    ErrorNumber number;
    std::string_view message;
};

// The search takes the first matching row, so the order of the rows does not matter as long as no
// number appears twice. A number added to the enum without a row here gets the fallback text. 256
// and 257 have no row, since their text comes from critical_error_text().
constexpr MessageRow kMessages[] = {
    {ErrorNumber::next_without_for, "NEXT without FOR"},
    {ErrorNumber::syntax_error, "Syntax error"},
    {ErrorNumber::return_without_gosub, "RETURN without GOSUB"},
    {ErrorNumber::out_of_data, "Out of DATA"},
    {ErrorNumber::illegal_function_call, "Illegal function call"},
    {ErrorNumber::overflow, "Overflow"},
    {ErrorNumber::out_of_memory, "Out of memory"},
    {ErrorNumber::label_not_defined, "Label not defined"},
    {ErrorNumber::subscript_out_of_range, "Subscript out of range"},
    {ErrorNumber::duplicate_definition, "Duplicate definition"},
    {ErrorNumber::division_by_zero, "Division by zero"},
    {ErrorNumber::illegal_in_direct_mode, "Illegal in direct mode"},
    {ErrorNumber::type_mismatch, "Type mismatch"},
    {ErrorNumber::out_of_string_space, "Out of string space"},
    {ErrorNumber::string_formula_too_complex, "String formula too complex"},
    {ErrorNumber::cannot_continue, "Cannot continue"},
    {ErrorNumber::function_not_defined, "Function not defined"},
    {ErrorNumber::no_resume, "No RESUME"},
    {ErrorNumber::resume_without_error, "RESUME without error"},
    {ErrorNumber::device_timeout, "Device timeout"},
    {ErrorNumber::device_fault, "Device fault"},
    {ErrorNumber::for_without_next, "FOR without NEXT"},
    {ErrorNumber::out_of_paper, "Out of paper"},
    {ErrorNumber::while_without_wend, "WHILE without WEND"},
    {ErrorNumber::wend_without_while, "WEND without WHILE"},
    {ErrorNumber::duplicate_label, "Duplicate label"},
    {ErrorNumber::subprogram_not_defined, "Subprogram not defined"},
    {ErrorNumber::argument_count_mismatch, "Argument-count mismatch"},
    {ErrorNumber::array_not_defined, "Array not defined"},
    {ErrorNumber::variable_required, "Variable required"},
    {ErrorNumber::field_overflow, "FIELD overflow"},
    {ErrorNumber::internal_error, "Internal error"},
    {ErrorNumber::bad_file_name_or_number, "Bad file name or number"},
    {ErrorNumber::file_not_found, "File not found"},
    {ErrorNumber::bad_file_mode, "Bad file mode"},
    {ErrorNumber::file_already_open, "File already open"},
    {ErrorNumber::field_statement_active, "FIELD statement active"},
    {ErrorNumber::device_io_error, "Device I/O error"},
    {ErrorNumber::file_already_exists, "File already exists"},
    {ErrorNumber::bad_record_length, "Bad record length"},
    {ErrorNumber::disk_full, "Disk full"},
    {ErrorNumber::input_past_end_of_file, "Input past end of file"},
    {ErrorNumber::bad_record_number, "Bad record number"},
    {ErrorNumber::bad_file_name, "Bad file name"},
    {ErrorNumber::too_many_files, "Too many files"},
    {ErrorNumber::device_unavailable, "Device unavailable"},
    {ErrorNumber::communication_buffer_overflow, "Communication-buffer overflow"},
    {ErrorNumber::permission_denied, "Permission denied"},
    {ErrorNumber::disk_not_ready, "Disk not ready"},
    {ErrorNumber::disk_media_error, "Disk-media error"},
    {ErrorNumber::feature_unavailable, "Feature unavailable"},
    {ErrorNumber::rename_across_disks, "Rename across disks"},
    {ErrorNumber::path_file_access_error, "Path/File access error"},
    {ErrorNumber::path_not_found, "Path not found"},
    {ErrorNumber::invalid_handle, "Invalid handle"},
};

// 502 to 517 are numbered on from 257 ("Critical Error #1"): #2 to #17.
constexpr int kFurtherCriticalFirst = 502;
constexpr int kFurtherCriticalLast = 517;
// Subtracted to get the number in the caption: 502 - 500 gives #2 and 517 - 500 gives #17.
constexpr int kFurtherCriticalBase = 500;

// Compares as plain integers, so a number that has no enumerator, such as 510, can be tested too.
bool is(int number, ErrorNumber error) {
    return number == static_cast<int>(error);
}

}  // namespace

// Walks the table from the top: 53 gives "File not found", while 15, a gap in the numbering, falls
// through to the last line.
std::string_view error_message(int number) {
    for (const MessageRow& row : kMessages) {
        if (static_cast<int>(row.number) == number) return row.message;
    }
    return "Unprintable error";
}

bool is_critical_error(int number) {
    return is(number, ErrorNumber::out_of_stack_space) ||
           is(number, ErrorNumber::critical_out_of_memory) ||
           (number >= kFurtherCriticalFirst && number <= kFurtherCriticalLast);
}

// Everything except 256 gets the memory text, so an ordinary number passed by mistake would get it
// as well.
std::string_view critical_error_text(int number) {
    return is(number, ErrorNumber::out_of_stack_space) ? "Out of stack space" : "Out of memory";
}

// 256 and 257 need their own branches because subtracting the base from them would give a negative
// number.
std::string critical_error_caption(int number) {
    if (is(number, ErrorNumber::out_of_stack_space)) return "Critical Error";
    if (is(number, ErrorNumber::critical_out_of_memory)) return "Critical Error #1";
    return "Critical Error #" + std::to_string(number - kFurtherCriticalBase);
}

}  // namespace newcomer
