// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Reads an open file through a block of read-ahead, so that a line read byte by byte costs one
// system call per block instead of one per byte.
//
// The block is a copy of part of the file taken when it was read. If the file shrinks, the
// copy is cut at the new length the next time the length is asked for; bytes changed in place
// may be seen as they were when the block was read. Either way every result is one the file
// held at some moment, and nothing is read outside the block.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "services/files/read_only_file.h"

namespace newcomer {

inline constexpr std::size_t kReadBlockBytes = 64 * 1024;

class FileBlockReader {
  public:
    FileBlockReader() = default;
    explicit FileBlockReader(platform::ReadOnlyFile file) : file_(std::move(file)) {}

    // The bytes of the file from `position` on as far as the block holds them, reading a new
    // block when `position` lies outside it. Empty at the end of the file.
    std::variant<std::span<const std::uint8_t>, platform::ReadFailure> bytes_at(
        std::uint64_t position);

    // The bytes from `position` on that the block already holds, without reading; may be empty.
    std::span<const std::uint8_t> buffered_at(std::uint64_t position) const;

    // The file's current length, or nothing when the system cannot tell. Forgets block bytes
    // beyond it.
    std::optional<std::uint64_t> length();

    bool is_open() const { return file_.is_open(); }

  private:
    platform::ReadOnlyFile file_;
    std::vector<std::uint8_t> block_;  // allocated on the first read
    std::uint64_t block_start_ = 0;    // file offset of block_[0]
    std::size_t block_length_ = 0;     // bytes of block_ that hold file data
};

}  // namespace newcomer
