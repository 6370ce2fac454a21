// SPDX-License-Identifier: GPL-2.0-or-later
#include "services/files/files.h"

#include <algorithm>
#include <string>
#include <vector>

#include "services/files/file_block_reader.h"
#include "services/files/read_only_file.h"

namespace newcomer {
namespace {

// Failure codes of gfs_open.
constexpr int kOpenNotFound = -5;
constexpr int kOpenPathNotFound = -6;
constexpr int kOpenAccessDenied = -7;
constexpr int kOpenDeviceNotReady = -8;
constexpr int kOpenTooManyOrIo = -9;
constexpr int kOpenBadDeviceName = -11;

// The file-number table grows to the largest number used. Numbers above this are refused as
// bad numbers rather than letting one absurd number claim gigabytes for the table.
constexpr std::int64_t kLargestFileNumber = std::int64_t{1} << 20;

constexpr std::uint8_t kCtrlZ = 26;
constexpr int kCr = 13;
constexpr int kLf = 10;
// Results of file_input_chr besides a byte.
constexpr int kEnd = -1;
constexpr int kFailed = -2;

// The modes a mode letter can name, by their record numbers. Only input is built (the game reads
// its text files and writes none): an open in any of the other three is refused with error 73,
// "Feature unavailable" (an unknown letter is error 54), so every open record is an input record.
enum class FileMode { random = 1, binary = 2, input = 3, output = 4 };

struct gfs_file_struct {
    FileMode mode = FileMode::input;
    bool may_read = false;
    bool open = false;        // the record is in use
    std::uint64_t pos = 0;    // read position, bytes from the start of the file
    bool eof_passed = false;  // a read ran into the end or met a Ctrl-Z
    std::int64_t fileno = 0;  // the number the record is open under
    FileBlockReader handle;   // the open file and its read-ahead
    std::string name;         // as the game gave it, for the report of an error in the file
};

int open_code_of(platform::OpenFailure failure) {
    switch (failure) {
        case platform::OpenFailure::not_found:
            return kOpenNotFound;
        case platform::OpenFailure::path_not_found:
            return kOpenPathNotFound;
        case platform::OpenFailure::access_denied:
            return kOpenAccessDenied;
        case platform::OpenFailure::device_not_ready:
            return kOpenDeviceNotReady;
        case platform::OpenFailure::too_many_or_io:
            return kOpenTooManyOrIo;
    }
    return kOpenNotFound;
}

ErrorNumber open_error_of(int code) {
    switch (code) {
        case kOpenPathNotFound:
            return ErrorNumber::path_not_found;
        case kOpenAccessDenied:
            return ErrorNumber::permission_denied;
        case kOpenDeviceNotReady:
            return ErrorNumber::device_unavailable;
        case kOpenBadDeviceName:
            return ErrorNumber::bad_file_name;
        default:
            return ErrorNumber::file_not_found;
    }
}

ErrorNumber read_error_of(platform::ReadFailure failure) {
    return failure == platform::ReadFailure::access_denied ? ErrorNumber::permission_denied
                                                           : ErrorNumber::path_file_access_error;
}

// "COM" in any case, then digits and a colon: the syntax of a serial-port name.
bool is_serial_port_name(std::string_view name) {
    if (name.size() < 5) return false;
    for (std::size_t i = 0; i < 3; ++i) {
        if ((name[i] & ~0x20) != "COM"[i]) return false;
    }
    std::size_t i = 3;
    while (i < name.size() && name[i] >= '0' && name[i] <= '9')
        ++i;
    return i > 3 && i < name.size() && name[i] == ':';
}

}  // namespace

struct FileTable::Impl {
    explicit Impl(Lifecycle& lifecycle) : life(lifecycle) {}

    Lifecycle& life;
    std::vector<std::int32_t> gfs_fileno;  // record index of number n at n - 1; -1 not open
    std::vector<gfs_file_struct> gfs_file;
    std::vector<std::int32_t> free_records;

    // -2 for a number below 1, 1 when it is open, 0 when not.
    int gfs_fileno_valid(std::int64_t number) const {
        if (number < 1) return -2;
        // A number beyond the end of the table is not open; the table grows only when a number
        // is bound, so that a test of a huge number costs nothing.
        if (number > static_cast<std::int64_t>(gfs_fileno.size())) return 0;
        return gfs_fileno[static_cast<std::size_t>(number - 1)] >= 0 ? 1 : 0;
    }

    std::int32_t record_of(std::int64_t number) const {
        return gfs_fileno[static_cast<std::size_t>(number - 1)];
    }

    void gfs_fileno_use(std::int64_t number, std::int32_t record) {
        const auto place = static_cast<std::size_t>(number - 1);
        if (place >= gfs_fileno.size()) gfs_fileno.resize(place + 1, -1);
        gfs_fileno[place] = record;
        gfs_file[static_cast<std::size_t>(record)].fileno = number;
    }

    std::int32_t take_record() {
        std::int32_t record;
        if (!free_records.empty()) {
            record = free_records.back();
            free_records.pop_back();
            gfs_file[static_cast<std::size_t>(record)] = gfs_file_struct{};
        } else {
            record = static_cast<std::int32_t>(gfs_file.size());
            gfs_file.emplace_back();
        }
        gfs_file[static_cast<std::size_t>(record)].open = true;
        return record;
    }

    void free_record(std::int32_t record) {
        gfs_file_struct& f = gfs_file[static_cast<std::size_t>(record)];
        if (f.fileno > 0 && gfs_fileno_valid(f.fileno) == 1 && record_of(f.fileno) == record) {
            gfs_fileno[static_cast<std::size_t>(f.fileno - 1)] = -1;
        }
        f = gfs_file_struct{};  // closes the file and releases its block
        free_records.push_back(record);
    }

    // Opens an existing file for reading, others may read and write it meanwhile. Returns the
    // record index or a negative failure code.
    int gfs_open(std::string_view name) {
        const std::int32_t record = take_record();
        gfs_file[static_cast<std::size_t>(record)].may_read = true;
        // This program has no serial ports, so every serial-port name is a bad device name. A
        // name with a NUL byte would reach the system cut short and open some other file.
        if (is_serial_port_name(name) || name.find('\0') != std::string_view::npos) {
            free_record(record);
            return kOpenBadDeviceName;
        }
        auto opened = platform::ReadOnlyFile::open(std::string(name));
        if (const auto* failure = std::get_if<platform::OpenFailure>(&opened)) {
            free_record(record);
            return open_code_of(*failure);
        }
        gfs_file[static_cast<std::size_t>(record)].handle =
            FileBlockReader(std::move(std::get<platform::ReadOnlyFile>(opened)));
        return record;
    }

    void gfs_close(std::int32_t record) { free_record(record); }

    std::optional<std::uint64_t> gfs_lof(gfs_file_struct& f) { return f.handle.length(); }

    bool gfs_eof_reached(gfs_file_struct& f) {
        const std::optional<std::uint64_t> length = gfs_lof(f);
        return length && f.pos >= *length;
    }

    static bool gfs_eof_passed(const gfs_file_struct& f) { return f.eof_passed; }

    // The next byte 0-255, kEnd at the end of the file or at a Ctrl-Z, kFailed after raising an
    // error.
    int file_input_chr(gfs_file_struct& f) {
        if (!f.open) {
            life.error(ErrorNumber::invalid_handle);
            return kFailed;
        }
        if (!f.may_read) {
            life.error(ErrorNumber::bad_file_mode);
            return kFailed;
        }
        const auto got = f.handle.bytes_at(f.pos);
        if (const auto* failure = std::get_if<platform::ReadFailure>(&got)) {
            life.error(read_error_of(*failure), platform::where_looked_up(f.name));
            return kFailed;
        }
        const auto bytes = std::get<std::span<const std::uint8_t>>(got);
        if (bytes.empty() || bytes[0] == kCtrlZ) {
            // The position stays on a Ctrl-Z, so every later read stops at the same place.
            f.eof_passed = true;
            return kEnd;
        }
        ++f.pos;
        return bytes[0];
    }

    // After the terminator `c`, consumes the other half of a CR LF or LF CR pair and puts any
    // other byte back. False when a read failed (the error is raised).
    bool file_input_skip1310(gfs_file_struct& f, int c) {
        const int next = file_input_chr(f);
        if (next == kFailed) return false;
        if (next == kEnd) return true;
        if ((c == kCr && next == kLf) || (c == kLf && next == kCr)) return true;
        --f.pos;
        return true;
    }

    // Opens `name` for `mode` under `file_number`, with the default access and sharing.
    void sub_open(std::string_view name, FileMode mode, std::int64_t file_number) {
        if (life.error_pending()) return;
        const int valid = gfs_fileno_valid(file_number);
        if (valid == -2 || file_number > kLargestFileNumber) {
            life.error(ErrorNumber::bad_file_name_or_number);
            return;
        }
        if (valid == 1) {
            life.error(ErrorNumber::file_already_open);
            return;
        }
        // Only sequential input is built: the game reads its text files and writes none.
        if (mode != FileMode::input) {
            life.error(ErrorNumber::feature_unavailable);
            return;
        }

        const int record = gfs_open(name);
        if (record < 0) {
            life.error(open_error_of(record), platform::where_looked_up(std::string(name)));
            return;
        }
        gfs_fileno_use(file_number, record);
        gfs_file_struct& f = gfs_file[static_cast<std::size_t>(record)];
        f.mode = FileMode::input;
        f.name = name;

        // A file that starts with Ctrl-Z is at its end at once.
        if (const auto length = gfs_lof(f); !length || *length > 0) {
            const auto got = f.handle.bytes_at(0);
            if (const auto* failure = std::get_if<platform::ReadFailure>(&got)) {
                life.error(read_error_of(*failure), platform::where_looked_up(f.name));
                return;
            }
            const auto bytes = std::get<std::span<const std::uint8_t>>(got);
            if (!bytes.empty() && bytes[0] == kCtrlZ) f.eof_passed = true;
        }
        f.pos = 0;
    }

    // Moves the bytes that the read-ahead already holds up to the next CR, LF or Ctrl-Z into
    // `line`: the same bytes file_input_chr would deliver one by one.
    static void take_plain_run(gfs_file_struct& f, std::string& line) {
        const auto held = f.handle.buffered_at(f.pos);
        const auto stop = std::find_if(held.begin(), held.end(), [](std::uint8_t b) {
            return b == kCr || b == kLf || b == kCtrlZ;
        });
        const auto count = static_cast<std::size_t>(stop - held.begin());
        line.append(reinterpret_cast<const char*>(held.data()), count);
        f.pos += count;
    }
};

FileTable::FileTable(Lifecycle& life) : life_(life), impl_(std::make_unique<Impl>(life)) {}

FileTable::~FileTable() = default;

void FileTable::sub_open_mode_letter(std::string_view mode, std::int64_t file_number,
                                     std::string_view name) {
    if (life_.error_pending()) return;
    if (mode.empty()) {
        life_.error(ErrorNumber::bad_file_mode);
        return;
    }
    FileMode chosen;
    switch (mode[0] & ~0x20) {
        case 'R':
            chosen = FileMode::random;
            break;
        case 'B':
            chosen = FileMode::binary;
            break;
        case 'I':
            chosen = FileMode::input;
            break;
        case 'O':
        case 'A':  // append opens as output
            chosen = FileMode::output;
            break;
        default:
            life_.error(ErrorNumber::bad_file_mode);
            return;
    }
    impl_->sub_open(name, chosen, file_number);
}

void FileTable::sub_file_line_input_string(std::int64_t file_number, std::string& variable) {
    if (life_.error_pending()) return;
    Impl& t = *impl_;
    if (t.gfs_fileno_valid(file_number) != 1) {
        life_.error(ErrorNumber::bad_file_name_or_number);
        return;
    }
    gfs_file_struct& f = t.gfs_file[static_cast<std::size_t>(t.record_of(file_number))];
    if (f.mode != FileMode::input) {
        life_.error(ErrorNumber::bad_file_mode);
        return;
    }
    if (!f.may_read) {
        life_.error(ErrorNumber::path_file_access_error);
        return;
    }

    int c = t.file_input_chr(f);
    if (c == kFailed) return;
    if (c == kEnd) {
        variable.clear();
        life_.error(ErrorNumber::input_past_end_of_file, platform::where_looked_up(f.name));
        return;
    }
    std::string line;
    for (;;) {
        if (c == kCr || c == kLf) {
            if (!t.file_input_skip1310(f, c)) return;
            break;
        }
        line.push_back(static_cast<char>(c));
        Impl::take_plain_run(f, line);
        c = t.file_input_chr(f);
        if (c == kFailed) return;  // a failed read leaves the variable as it was
        if (c == kEnd) break;      // a last line without terminator
    }
    variable = std::move(line);
}

std::int32_t FileTable::func_eof(std::int64_t file_number) {
    if (life_.error_pending()) return 0;
    Impl& t = *impl_;
    if (t.gfs_fileno_valid(file_number) != 1) {
        life_.error(ErrorNumber::bad_file_name_or_number);
        return 0;
    }
    gfs_file_struct& f = t.gfs_file[static_cast<std::size_t>(t.record_of(file_number))];
    if (f.mode != FileMode::input) return 0;
    return t.gfs_eof_reached(f) || Impl::gfs_eof_passed(f) ? -1 : 0;
}

void FileTable::sub_close(std::int64_t file_number, bool passed) {
    if (life_.error_pending()) return;
    Impl& t = *impl_;
    if (passed) {
        if (t.gfs_fileno_valid(file_number) == 1) t.gfs_close(t.record_of(file_number));
        return;
    }
    close_all();
}

void FileTable::close_all() {
    Impl& t = *impl_;
    for (const std::int32_t record : t.gfs_fileno) {
        if (record >= 0) t.gfs_close(record);
    }
}

}  // namespace newcomer
