// SPDX-License-Identifier: GPL-2.0-or-later
// The numbered files' line reader and end test over arbitrary file contents, compared byte for
// byte with a reading that has no read-ahead. The input's layout is described with
// compare_fuzz_input_with_model.

#include <stdlib.h>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "tests/support/line_reader_model.h"

namespace {

// A private folder for this process's input file, made on first use and removed at exit.
class InputFolder {
  public:
    InputFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "line-reader-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) abort();
        folder_ = pattern;
    }
    ~InputFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    InputFolder(const InputFolder&) = delete;
    InputFolder& operator=(const InputFolder&) = delete;
    std::string input() const { return (folder_ / "input").string(); }

  private:
    std::filesystem::path folder_;
};

const std::string& input_path() {
    static const InputFolder folder;
    static const std::string path = folder.input();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string diff = newcomer::testing::compare_fuzz_input_with_model(input_path(), input);
    if (!diff.empty()) {
        std::fprintf(stderr, "line reader differs: %s\n", diff.c_str());
        abort();
    }
    return 0;
}
