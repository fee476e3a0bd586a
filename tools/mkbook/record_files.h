// A book given as ready-made records, one file per record named after its
// resource id: the articles 1001.rec, 1002.rec, ... and the index 32767.rec.
// Here the names and the bytes are checked; records_folder.h finds the files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "book/book_format.h"
#include "tools/mkbook/compiled_book.h"
#include "tools/mkbook/result.h"

namespace velmora::mkbook {

// The bytes of record files by resource id.
using RecordFiles = std::map<std::uint16_t, std::vector<std::uint8_t>>;

// The largest record file: a header and the largest payload.
inline constexpr std::uint64_t kMaxRecordFileBytes =
    book::kRecordHeaderSize + book::kMaxPayloadLength;

// The resource id that the file `name` of `folder` stands for. Nothing for a
// name that does not end in ".rec". Fails, naming the file, for a ".rec" name
// that is not plain decimal digits without a leading zero (so that no two
// files name the same record), or whose id is neither an article record's
// nor the index's.
Result<std::optional<std::uint16_t>> RecordIdOfFile(const std::filesystem::path& folder,
                                                    std::string_view name);

// The book that the record files of `folder` make: the articles must run from
// 1001 without a gap and the index must be there; every record must decode
// and fill its decompressed size exactly with no compressed byte left over;
// the index must list exactly the articles there are (CheckIndexContent).
// The bytes are taken unchanged. Errors name the file.
Result<CompiledBook> BookFromRecordFiles(RecordFiles files, const std::filesystem::path& folder);

}  // namespace velmora::mkbook
