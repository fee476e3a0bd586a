/*
 * Reads every ".rec" file of one folder into a RecordFiles map, then hands the map to
 * BookFromRecordFiles, which does all the checks on the book itself.
 */
#include "tools/mkbook/records_folder.h"

#include <string>
#include <system_error>
#include <utility>

#include "tools/mkbook/file_io.h"
#include "tools/mkbook/record_files.h"

namespace velmora::mkbook {

namespace fs = std::filesystem;

Result<CompiledBook> ReadRecordsFolder(const fs::path& folder) {
  RecordFiles files;
  std::error_code error;
  fs::directory_iterator it(folder, error);
  // The iterator reports failures through error, which ends the loop and becomes a folder error
  // below; the first bad name or unreadable file stops the scan at once.
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    const fs::path& path = it->path();
    const Result<std::optional<std::uint16_t>> id =
        RecordIdOfFile(folder, path.filename().native());
    if (!id.ok()) return Failure<CompiledBook>(id.error);
    if (!id.value) continue;
    Result<std::vector<std::uint8_t>> bytes = ReadFileBytes(path, kMaxRecordFileBytes);
    if (!bytes.ok()) return Failure<CompiledBook>(bytes.error);
    files.emplace(*id.value, std::move(bytes.value));
  }
  if (error) {
    return Failure<CompiledBook>(folder.string() + ": cannot read the folder: " + error.message());
  }
  return BookFromRecordFiles(std::move(files), folder);
}

}  // namespace velmora::mkbook
