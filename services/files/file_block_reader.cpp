// SPDX-License-Identifier: GPL-2.0-or-later
#include "services/files/file_block_reader.h"

namespace newcomer {

// Serves file bytes from one block, refilled from exactly the position asked for when that byte is
// not held. A returned span points into the block, so a later refill overwrites what it shows.
std::span<const std::uint8_t> FileBlockReader::buffered_at(std::uint64_t position) const {
    if (position < block_start_ || position - block_start_ >= block_length_) return {};
    const auto offset = static_cast<std::size_t>(position - block_start_);
    return {block_.data() + offset, block_length_ - offset};
}

std::variant<std::span<const std::uint8_t>, platform::ReadFailure> FileBlockReader::bytes_at(
    std::uint64_t position) {
    if (const auto held = buffered_at(position); !held.empty()) return held;
    if (block_.empty()) block_.resize(kReadBlockBytes);
    // Emptied before the read, which may overwrite the block: after a failure no stale bytes are
    // served under the old block_start_.
    block_length_ = 0;
    const platform::ReadResult got = file_.read_at(position, block_);
    if (const auto* failure = std::get_if<platform::ReadFailure>(&got)) return *failure;
    block_start_ = position;
    block_length_ = std::get<std::size_t>(got);
    return std::span<const std::uint8_t>(block_.data(), block_length_);
}

std::optional<std::uint64_t> FileBlockReader::length() {
    const std::optional<std::uint64_t> bytes = file_.length();
    if (bytes && block_start_ + block_length_ > *bytes) {
        // With a block of 50 bytes from 100, a file cut to 120 keeps 20; cut to 100 or less, none.
        block_length_ = *bytes > block_start_ ? static_cast<std::size_t>(*bytes - block_start_) : 0;
    }
    return bytes;
}

}  // namespace newcomer
