// The settings store as one text file (see registry_format.h), shared by the
// platform backends. Reads parse the file once and keep the parse for as long
// as stat shows the same file; every write (one value or a whole save) locks
// the file's folder, reads the file again, changes its values and replaces the
// file atomically, so that two copies of the program never lose each other's
// values and a kill leaves the old file or the new one. A file that cannot be
// read or parsed is never overwritten: the first write moves it aside and
// says so on standard error.
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/common/registry_format.h"
#include "platform/registry.h"

namespace velmora::platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPathVariable = "VELMORA_REGISTRY";
constexpr const char* kConfigHomeVariable = "XDG_CONFIG_HOME";
constexpr const char* kHomeVariable = "HOME";
constexpr const char* kConfigFolder = ".config";
constexpr const char* kVendorFolder = "Quorvane";
constexpr const char* kFileName = "velmora.reg";
constexpr const char* kDamagedSuffix = ".damaged";
constexpr const char* kTempSuffix = ".tmp.";
constexpr int kMaxTempAttempts = 100;
constexpr int kMaxDamagedCopies = 1000;
constexpr int kMaxLinks = 40;
constexpr std::size_t kReadChunk = 64 * 1024;
// A new file gets the usual permissions less the umask, like any file.
constexpr mode_t kNewFileMode = 0666;
// File times tick coarsely (a few milliseconds, two seconds on some file
// systems): a file written this recently before it was read could be written
// again within the same tick, size and inode, without a new stamp, so its
// parse answers only while the file holds the same bytes. (A replaced file
// has another inode or change time.)
constexpr time_t kSettleSeconds = 3;

// $VELMORA_REGISTRY, else $XDG_CONFIG_HOME/Quorvane/velmora.reg with the
// usual fallback to ~/.config. Read at every access. Empty when no home
// folder can be found.
fs::path StorePath() {
  if (const char* path = std::getenv(kPathVariable); path != nullptr && *path != '\0') {
    return path;
  }
  fs::path config;
  if (const char* xdg = std::getenv(kConfigHomeVariable);
      xdg != nullptr && fs::path(xdg).is_absolute()) {
    config = xdg;
  } else if (const char* home = std::getenv(kHomeVariable); home != nullptr && *home != '\0') {
    config = fs::path(home) / kConfigFolder;
  } else if (const passwd* user = ::getpwuid(::getuid());
             user != nullptr && user->pw_dir != nullptr) {
    config = fs::path(user->pw_dir) / kConfigFolder;
  } else {
    return {};
  }
  return config / kVendorFolder / kFileName;
}

fs::path FolderOf(const fs::path& path) {
  return path.parent_path().empty() ? fs::path(".") : path.parent_path();
}

std::string SystemReason(int error) { return std::strerror(error); }

// The same file as stat sees it: a file replaced, or changed in place, has
// another stamp.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  timespec changed{};

  FileStamp() = default;
  explicit FileStamp(const struct stat& info)
      : device(info.st_dev),
        inode(info.st_ino),
        size(info.st_size),
        modified(info.st_mtim),
        changed(info.st_ctim) {}

  bool operator==(const FileStamp& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
           changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
  }
};

enum class FileState {
  kAbsent,    // nothing there: an empty store
  kSettings,  // a regular file that parses
  kDamaged,   // a regular file that cannot be read or parsed, or a link loop
  kRefused,   // a directory, FIFO, device or socket
};

struct LoadedFile {
  FileState state = FileState::kAbsent;
  RegistryModel model;              // kSettings
  std::string problem;              // kDamaged, kRefused: what is wrong
  std::optional<mode_t> mode;       // kSettings: the permissions to keep
  std::optional<FileStamp> stamp;   // kSettings, kDamaged: the file read
  bool settled = false;             // the stamp alone tells that the file is unchanged
  std::vector<std::uint8_t> bytes;  // kSettings not settled: the bytes parsed
};

bool Settled(const struct stat& info) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return info.st_mtim.tv_sec + kSettleSeconds < now.tv_sec;
}

// Reads the rest of `fd` into `bytes`, stopping once it holds more than the
// largest file read; the error number when a read fails.
std::optional<int> ReadAll(int fd, std::vector<std::uint8_t>& bytes) {
  std::size_t used = bytes.size();
  while (used <= kMaxRegistryFileBytes) {
    bytes.resize(used + kReadChunk);
    const ssize_t n = ::read(fd, bytes.data() + used, kReadChunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      bytes.resize(used);
      if (n < 0) return errno;
      return std::nullopt;
    }
    used += static_cast<std::size_t>(n);
  }
  bytes.resize(used);
  return std::nullopt;
}

// Reads and parses `path` without ever blocking on it: only a regular file
// is read, opened without waiting (a FIFO would wait for a writer).
LoadedFile Load(const fs::path& path) {
  LoadedFile file;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return file;
    file.state = error == ENXIO ? FileState::kRefused : FileState::kDamaged;
    file.problem = error == ENXIO ? "not a regular file" : SystemReason(error);
    return file;
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    file.state = FileState::kDamaged;
    file.problem = SystemReason(errno);
    return file;
  }
  if (!S_ISREG(info.st_mode)) {
    file.state = FileState::kRefused;
    file.problem = S_ISDIR(info.st_mode) ? "a folder, not a file" : "not a regular file";
    return file;
  }
  file.stamp.emplace(info);
  file.settled = Settled(info);
  file.state = FileState::kDamaged;
  if (static_cast<std::uintmax_t>(info.st_size) > kMaxRegistryFileBytes) {
    file.problem = kRegistryFileTooLarge;
    return file;
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(info.st_size));
  if (std::optional<int> error = ReadAll(fd, bytes)) {
    file.problem = SystemReason(*error);
    return file;
  }
  RegistryParseResult parsed = ParseRegistryFile(bytes);
  if (!parsed.model) {
    file.problem = parsed.errorLine == 0
                       ? parsed.error
                       : "line " + std::to_string(parsed.errorLine) + ": " + parsed.error;
    return file;
  }
  file.state = FileState::kSettings;
  file.model = std::move(*parsed.model);
  file.mode = info.st_mode & 07777;
  if (!file.settled) file.bytes = std::move(bytes);
  return file;
}

// Whether `path` holds exactly `bytes` now.
bool Holds(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  std::vector<std::uint8_t> now;
  now.reserve(bytes.size());
  const bool read = !ReadAll(fd, now);
  ::close(fd);
  return read && now == bytes;
}

// What this process has read (kept while the file keeps its stamp), and what
// it has said on standard error.
struct StoreMemory {
  std::string path;  // as named
  FileStamp stamp;
  LoadedFile file;
};
std::optional<StoreMemory> memory;
std::set<std::string> reported_damaged;
std::set<std::string> reported_unmovable;

// The writes of the open save.
struct Change {
  std::string keyPath;  // full, from the root
  std::string name;
  RegistryValue value;
};
struct OpenSave {
  std::vector<Change> changes;
  bool outOfMemory = false;
};
std::optional<OpenSave> open_save;

// Says once per process and file that the file is not read.
void ReportUnread(const std::string& path, const LoadedFile& file) {
  if (!reported_damaged.insert(path).second) return;
  const char* what = file.state == FileState::kRefused ? "cannot be used" : "is damaged";
  std::fprintf(stderr, "velmora: the settings file %s %s (%s); using the default settings\n",
               path.c_str(), what, file.problem.c_str());
}

// Whether the parse in memory is still that of `file` (the store as named,
// or the file its link leads to): the same stamp, and for a file written
// moments ago the same bytes too.
bool MemoryHolds(const fs::path& named, const fs::path& file) {
  struct stat info {};
  if (!memory || memory->path != named.native() || ::stat(file.c_str(), &info) != 0 ||
      !S_ISREG(info.st_mode) || !(memory->stamp == FileStamp(info))) {
    return false;
  }
  return memory->file.settled ||
         (memory->file.state == FileState::kSettings && Holds(file, memory->file.bytes));
}

// Keeps the parse of the store as named, with the stamp it has now.
void Remember(const fs::path& named, LoadedFile file) {
  struct stat info {};
  if (::stat(named.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
  memory.emplace(StoreMemory{named.native(), FileStamp(info), std::move(file)});
}

// The file as reads see it: the parse in memory while it holds, else a fresh
// one.
const LoadedFile& Current() {
  static const LoadedFile kNothing;
  const fs::path path = StorePath();
  if (path.empty()) return kNothing;
  if (MemoryHolds(path, path)) return memory->file;
  memory.reset();
  LoadedFile file = Load(path);
  if (file.state == FileState::kAbsent) return kNothing;
  if (file.state == FileState::kDamaged || file.state == FileState::kRefused) {
    ReportUnread(path.native(), file);
  }
  const FileStamp stamp = file.stamp.value_or(FileStamp{});
  memory.emplace(StoreMemory{path.native(), stamp, std::move(file)});
  return memory->file;
}

// The file to change, under its folder's lock: the parse in memory when it
// still holds (taken out of memory, which the change makes stale), else a
// fresh one.
LoadedFile LoadLocked(const fs::path& named, const fs::path& target) {
  if (MemoryHolds(named, target)) {
    LoadedFile file = std::move(memory->file);
    memory.reset();
    return file;
  }
  memory.reset();
  return Load(target);
}

std::string FullKeyPath(std::string_view keyPath) {
  std::string full(kCurrentUserRoot);
  full += '\\';
  full += keyPath;
  return full;
}

// Holds an exclusive lock on a folder while it lives.
class FolderLock {
 public:
  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }

  // Takes the lock, waiting for another copy that holds it; the reason when
  // it cannot be taken.
  std::optional<std::string> Take(const fs::path& folder) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int error = errno;
    if (fd_ >= 0) {
      while (::flock(fd_, LOCK_EX) != 0) {
        error = errno;
        if (error == EINTR) continue;
        ::close(fd_);
        fd_ = -1;
        break;
      }
    }
    if (fd_ >= 0) return std::nullopt;
    return "the folder " + folder.native() + " could not be locked (" + SystemReason(error) + ")";
  }

  // True when `other` holds the same folder (a second flock of it from this
  // process would wait for ever).
  bool SameFolder(const fs::path& folder) const {
    struct stat mine {
    }, theirs{};
    return fd_ >= 0 && ::fstat(fd_, &mine) == 0 && ::stat(folder.c_str(), &theirs) == 0 &&
           mine.st_dev == theirs.st_dev && mine.st_ino == theirs.st_ino;
  }

 private:
  int fd_ = -1;
};

// The file a link points at, through every link in turn; `path` itself when
// it is no link or cannot be followed.
fs::path FollowLinks(const fs::path& path) {
  fs::path current = path;
  for (int i = 0; i < kMaxLinks; ++i) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(current, error)) || error) break;
    fs::path target = fs::read_symlink(current, error);
    if (error) return path;
    current = target.is_absolute() ? target : FolderOf(current) / target;
  }
  return current;
}

bool IsLink(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Renames `path` itself (a link is not followed) to the first free
// "<name>.damaged[.N]"; the name it got, or the reason it could not.
struct AsideOutcome {
  std::optional<std::string> keptAs;
  std::string reason;
};
AsideOutcome SetAside(const fs::path& path, const std::string& problem) {
  int error = EEXIST;
  for (int i = 0; i < kMaxDamagedCopies; ++i) {
    std::string aside = path.native() + kDamagedSuffix;
    if (i > 0) aside.append(".").append(std::to_string(i));
    struct stat info {};
    if (::lstat(aside.c_str(), &info) == 0 || errno != ENOENT) continue;
    if (::rename(path.c_str(), aside.c_str()) != 0) {
      error = errno;
      break;
    }
    std::fprintf(stderr,
                 "velmora: the settings file %s was damaged (%s); it is kept as %s and a new "
                 "one is started\n",
                 path.c_str(), problem.c_str(), aside.c_str());
    reported_damaged.insert(path.native());
    return {aside, {}};
  }
  if (reported_unmovable.insert(path.native()).second) {
    std::fprintf(stderr,
                 "velmora: the settings file %s is damaged and could not be moved aside (%s); "
                 "settings are not saved\n",
                 path.c_str(), std::strerror(error));
  }
  return {std::nullopt, "the damaged settings file " + path.native() +
                            " could not be moved aside (" + SystemReason(error) + ")"};
}

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Removes the temporary files that writers of `path` left when they died
// before their rename. Called under the folder lock, so no live writer of
// this process's kind is between its create and its rename; the pid check
// spares a writer that did not take the lock.
void RemoveStaleTemporaryFiles(const fs::path& path) {
  const std::string prefix = path.filename().native() + kTempSuffix;
  DIR* folder = ::opendir(FolderOf(path).c_str());
  if (folder == nullptr) return;
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(prefix)) continue;
    const char* digits = entry->d_name + prefix.size();
    char* end = nullptr;
    const long pid = std::strtol(digits, &end, 10);
    if (end == digits || *end != '.' || pid <= 0) continue;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) stale.emplace_back(name);
  }
  ::closedir(folder);
  for (const std::string& name : stale) ::unlink((FolderOf(path) / name).c_str());
}

// Writes `text` to a temporary file beside `path`, makes it durable and
// renames it over `path`; on failure `path` is untouched, no temporary file
// is left, and the reason is given.
std::optional<std::string> ReplaceFile(const fs::path& path, const std::string& text,
                                       std::optional<mode_t> mode) {
  const std::string stem = path.native() + kTempSuffix + std::to_string(::getpid()) + ".";
  const fs::path folder = FolderOf(path);
  std::string temp;
  int fd = -1;
  int error = EEXIST;
  for (int i = 0; i < kMaxTempAttempts && fd < 0; ++i) {
    temp = stem + std::to_string(i);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    error = errno;
    if (fd < 0 && error != EEXIST) break;
  }
  if (fd < 0) return path.native() + " could not be written (" + SystemReason(error) + ")";
  bool ok = WriteAll(fd, text) && (!mode || ::fchmod(fd, *mode) == 0) && ::fsync(fd) == 0;
  error = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) == 0) {
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
      ::fsync(folderFd);
      ::close(folderFd);
    }
    return std::nullopt;
  }
  if (ok) error = errno;
  ::unlink(temp.c_str());
  return path.native() + " could not be written (" + SystemReason(error) + ")";
}

bool SameValue(const RegistryValue& a, const RegistryValue& b) {
  return a.type == b.type && a.data == b.data;
}

// Puts the changes into `model`; true when any of them changes it.
bool Apply(RegistryModel& model, const std::vector<Change>& changes) {
  bool changed = false;
  for (const Change& change : changes) {
    const RegistryKey* key = FindRegistryKey(model, change.keyPath);
    const RegistryEntry* entry = key != nullptr ? FindRegistryEntry(*key, change.name) : nullptr;
    if (entry != nullptr && SameValue(entry->value, change.value)) continue;
    SetRegistryValue(model, change.keyPath, change.name, change.value);
    changed = true;
  }
  return changed;
}

RegistryWriteResult Failed(std::string reason) {
  return {RegistryStatus::kFailed, std::move(reason)};
}

// Stores `changes` in the file, all or none: under the folder lock (and the
// lock of the folder a link leads to) the file is read again, the changes
// put in and the file replaced once.
RegistryWriteResult Commit(const std::vector<Change>& changes) {
  const fs::path named = StorePath();
  if (named.empty()) return Failed("no home folder is known for the settings file");
  const fs::path namedFolder = FolderOf(named);
  std::error_code error;
  fs::create_directories(namedFolder, error);
  if (error)
    return Failed("the folder " + namedFolder.native() + " could not be made (" + error.message() +
                  ")");
  FolderLock namedLock;
  if (std::optional<std::string> reason = namedLock.Take(namedFolder)) return Failed(*reason);

  fs::path target = FollowLinks(named);
  FolderLock targetLock;
  std::optional<std::string> targetLockFailure;
  if (target != named && !namedLock.SameFolder(FolderOf(target))) {
    fs::create_directories(FolderOf(target), error);
    targetLockFailure = targetLock.Take(FolderOf(target));
  }
  LoadedFile file = LoadLocked(named, target);
  if (file.state == FileState::kDamaged || file.state == FileState::kRefused) {
    if (file.state == FileState::kRefused && !IsLink(named)) {
      return Failed(named.native() + " is " + file.problem);
    }
    // A damaged file, or a link to something that holds no settings: the
    // named entry itself is kept aside, and a new file takes its place.
    AsideOutcome aside = SetAside(named, file.problem);
    if (!aside.keptAs) return Failed(aside.reason);
    target = named;
    targetLockFailure.reset();
    file = LoadedFile{};
  } else if (targetLockFailure) {
    return Failed(*targetLockFailure);
  }
  if (!Apply(file.model, changes)) {
    Remember(named, std::move(file));
    return {};
  }
  RemoveStaleTemporaryFiles(target);
  if (std::optional<std::string> reason =
          ReplaceFile(target, SerializeRegistryFile(file.model), file.mode)) {
    return Failed(*reason);
  }
  // Under the lock the file just written is known whatever its age.
  file.state = FileState::kSettings;
  file.settled = true;
  file.bytes.clear();
  Remember(named, std::move(file));
  return {};
}

// Runs `operation`, turning a heap that ran dry into `outOfMemory`; the kept
// parse is dropped then, as it may be half changed.
template <class Result, class Operation>
Result Guarded(Operation operation, Result outOfMemory) {
  try {
    return operation();
  } catch (const std::bad_alloc&) {
    memory.reset();
    return outOfMemory;
  }
}

const RegistryWriteResult kWriteOutOfMemory{RegistryStatus::kOutOfMemory, {}};

}  // namespace

std::string RegistryFilePath() { return StorePath().native(); }

bool RegistryKeyExists(std::string_view keyPath) {
  return Guarded([&] { return FindRegistryKey(Current().model, FullKeyPath(keyPath)) != nullptr; },
                 false);
}

RegistryReadResult RegistryRead(std::string_view keyPath, std::string_view name) {
  return Guarded(
      [&] {
        RegistryReadResult result;
        const RegistryKey* key = FindRegistryKey(Current().model, FullKeyPath(keyPath));
        const RegistryEntry* entry = key != nullptr ? FindRegistryEntry(*key, name) : nullptr;
        if (entry != nullptr) {
          result.value = entry->value;
          result.status = RegistryStatus::kOk;
        }
        return result;
      },
      RegistryReadResult{RegistryStatus::kOutOfMemory, std::nullopt});
}

RegistryWriteResult RegistryWrite(std::string_view keyPath, std::string_view name,
                                  std::uint32_t type, std::span<const std::uint8_t> data) {
  if (!IsStorableRegistryName(keyPath) || !IsStorableRegistryName(name)) {
    return Failed({});
  }
  if (open_save && open_save->outOfMemory) return kWriteOutOfMemory;
  const RegistryWriteResult result = Guarded(
      [&] {
        Change change{FullKeyPath(keyPath), std::string(name),
                      RegistryValue{type, std::vector<std::uint8_t>(data.begin(), data.end())}};
        if (open_save) {
          open_save->changes.push_back(std::move(change));
          return RegistryWriteResult{};
        }
        // The value already stored in the file as last read: nothing to do.
        const RegistryKey* key = FindRegistryKey(Current().model, change.keyPath);
        const RegistryEntry* entry = key != nullptr ? FindRegistryEntry(*key, name) : nullptr;
        if (entry != nullptr && SameValue(entry->value, change.value)) return RegistryWriteResult{};
        return Commit({change});
      },
      kWriteOutOfMemory);
  if (open_save && result.status == RegistryStatus::kOutOfMemory) open_save->outOfMemory = true;
  return result;
}

void RegistryBeginSave() {
  if (!open_save) open_save.emplace();
}

RegistryWriteResult RegistryEndSave() {
  if (!open_save) return {};
  OpenSave save = std::move(*open_save);
  open_save.reset();
  if (save.outOfMemory) return kWriteOutOfMemory;
  if (save.changes.empty()) return {};
  return Guarded([&] { return Commit(save.changes); }, kWriteOutOfMemory);
}

void RegistryAbandonSave() { open_save.reset(); }

RegistryAsideResult KeepDamagedRegistryAside() {
  return Guarded(
      [] {
        RegistryAsideResult result;
        const fs::path named = StorePath();
        const FileState state = Current().state;
        if (state == FileState::kAbsent || state == FileState::kSettings) return result;
        FolderLock lock;
        if (lock.Take(FolderOf(named))) return result;
        LoadedFile file = Load(FollowLinks(named));
        memory.reset();
        const bool unusable = file.state == FileState::kDamaged ||
                              (file.state == FileState::kRefused && IsLink(named));
        if (!unusable) return result;
        if (std::optional<std::string> keptAs = SetAside(named, file.problem).keptAs) {
          result.status = RegistryStatus::kOk;
          result.keptAs = std::move(*keptAs);
        }
        return result;
      },
      RegistryAsideResult{RegistryStatus::kOutOfMemory, {}});
}

}  // namespace velmora::platform
