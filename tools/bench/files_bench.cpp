// SPDX-License-Identifier: GPL-2.0-or-later
// The numbered files: loading a text table the way the game does, and reading one very long
// line.

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "services/core/lifecycle.h"
#include "services/files/files.h"

namespace {

namespace fs = std::filesystem;

// A file in a fresh temporary folder, removed with the folder.
class BenchFile {
  public:
    explicit BenchFile(const std::string& bytes) {
        std::string pattern = (fs::temp_directory_path() / "newcomer-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) abort();
        folder_ = pattern;
        std::ofstream(path(), std::ios::binary) << bytes;
    }
    ~BenchFile() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    BenchFile(const BenchFile&) = delete;
    BenchFile& operator=(const BenchFile&) = delete;
    std::string path() const { return (folder_ / "file.txt").string(); }

  private:
    fs::path folder_;
};

// Open, 245 line reads into a table, close: what every start of a game costs.
void BM_LoadTextTable(benchmark::State& state) {
    std::string bytes;
    for (int i = 1; i <= 245; ++i) {
        bytes += "SCENE LINE " + std::to_string(i) + std::string(20, '.') + "\r\n";
    }
    const BenchFile file(bytes);
    const std::string path = file.path();
    newcomer::Lifecycle life;
    newcomer::FileTable files(life);
    std::string table[246];
    for (auto _ : state) {
        files.sub_open_mode_letter("I", 1, path);
        for (int i = 1; i <= 245; ++i)
            files.sub_file_line_input_string(1, table[i]);
        files.sub_close(1, true);
        benchmark::DoNotOptimize(table[245].data());
    }
    if (life.error_pending()) state.SkipWithError("a file statement failed");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_LoadTextTable);

// One line of state.range(0) bytes, read with the end test after it.
void BM_LongLine(benchmark::State& state) {
    const auto length = static_cast<std::size_t>(state.range(0));
    const BenchFile file(std::string(length, 'a') + "\r\n");
    const std::string path = file.path();
    newcomer::Lifecycle life;
    newcomer::FileTable files(life);
    std::string line;
    for (auto _ : state) {
        files.sub_open_mode_letter("I", 1, path);
        files.sub_file_line_input_string(1, line);
        benchmark::DoNotOptimize(files.func_eof(1));
        files.sub_close(1, true);
    }
    if (life.error_pending() || line.size() != length) state.SkipWithError("the line was not read");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(length));
}
BENCHMARK(BM_LongLine)
    ->Arg(1 << 20)
    ->Arg(10'000'000)
    ->Arg(50'000'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
