// Whole-file reads and writes for the book compiler, failures as messages.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "tools/mkbook/result.h"

namespace velmora::mkbook {

// The bytes of `path`, a regular file (or a link to one) of at most
// `maxBytes` bytes. A directory, FIFO, device or socket is refused without
// being read (a FIFO without a writer never blocks the read); the message
// names the file and says what it is.
Result<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                std::uint64_t maxBytes);

// Replaces `path` with `bytes`; the message names the file on failure.
Status WriteFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace velmora::mkbook
