#include "tools/mkbook/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>

namespace velmora::mkbook {
namespace {

using Bytes = std::vector<std::uint8_t>;

// What a file that is not a regular one is, for messages.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

Result<Bytes> NotRegular(const std::filesystem::path& path, mode_t mode) {
  return Failure<Bytes>(path.string() + ": is " + KindOf(mode) + ", not a file");
}

Result<Bytes> SystemFailure(const std::filesystem::path& path, const char* what) {
  return Failure<Bytes>(path.string() + ": " + what + ": " + std::strerror(errno));
}

Result<Bytes> TooLarge(const std::filesystem::path& path, std::uint64_t maxBytes) {
  return Failure<Bytes>(path.string() + ": larger than the limit of " + std::to_string(maxBytes) +
                        " bytes");
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

Result<Bytes> ReadFileBytes(const std::filesystem::path& path, std::uint64_t maxBytes) {
  // Looked at before opening: opening a device may act on it, and opening a
  // FIFO waits for a writer.
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return SystemFailure(path, "cannot open for reading");
  if (!S_ISREG(status.st_mode)) return NotRegular(path, status.st_mode);
  const FileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) return SystemFailure(path, "cannot open for reading");
  // Looked at again: the name may have been given to something else since.
  if (fstat(file.get(), &status) != 0) return SystemFailure(path, "cannot open for reading");
  if (!S_ISREG(status.st_mode)) return NotRegular(path, status.st_mode);
  if (static_cast<std::uint64_t>(status.st_size) > maxBytes) return TooLarge(path, maxBytes);
  // Read to the end rather than to the size seen: the file may change while
  // it is read. One byte more than the size seen shows where the end is.
  Bytes bytes(static_cast<std::size_t>(status.st_size) + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      if (filled > maxBytes) return TooLarge(path, maxBytes);
      bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(filled * 2, maxBytes + 1)));
    }
    const ssize_t got = read(file.get(), bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return SystemFailure(path, "read error");
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return {std::move(bytes), {}};
}

Status WriteFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return {path.string() + ": cannot open for writing"};
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  file.close();
  if (!file) return {path.string() + ": write error"};
  return {};
}

}  // namespace velmora::mkbook
