// SPDX-License-Identifier: GPL-2.0-or-later
#include "tests/support/temp_folder.h"

#include <stdlib.h>
#include <cerrno>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace newcomer::testing {

// Makes a uniquely named folder for a test's files and deletes it when the object goes. mkdtemp
// fills in the name within the string itself, so path_ is set only after it succeeds.
TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "newcomer-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp");
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error is dropped because a destructor must not throw.
    std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::file(std::string_view name) const {
    return (path_ / name).string();
}

std::string TempFolder::write(std::string_view name, std::string_view bytes) const {
    const std::string full = file(name);
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Closing first flushes the data, so a late write error shows here too.
    if (!out) throw std::runtime_error("cannot write " + full);
    return full;
}

}  // namespace newcomer::testing
