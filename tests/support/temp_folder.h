// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when the
// owner goes. Tests write their fixture files into it.

#include <filesystem>
#include <string>
#include <string_view>

namespace newcomer::testing {

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // The full name of `name` inside the folder, as a string for the file operations.
    std::string file(std::string_view name) const;

    // Writes `bytes` (any bytes, NUL included) to `name` inside the folder, replacing it, and
    // returns its full name.
    std::string write(std::string_view name, std::string_view bytes) const;

  private:
    std::filesystem::path path_;
};

}  // namespace newcomer::testing
