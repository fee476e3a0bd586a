// A book given as a folder of ready-made records (see record_files.h).
#pragma once

#include <filesystem>

#include "tools/mkbook/compiled_book.h"
#include "tools/mkbook/result.h"

namespace velmora::mkbook {

// Reads every file of `folder` whose name ends in ".rec" and makes the book
// of them (BookFromRecordFiles). Other files are ignored. A ".rec" that is
// not a regular file (a directory, a FIFO, ...) or is larger than a record
// can be is refused. Errors name the file.
Result<CompiledBook> ReadRecordsFolder(const std::filesystem::path& folder);

}  // namespace velmora::mkbook
