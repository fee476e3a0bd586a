// The settings store: typed values per key path and value name, kept between
// runs. Key paths (relative to the current user's root) and value names are
// compared without regard to case; the first spelling stored is kept.
//
// The store is the file $VELMORA_REGISTRY, else
// $XDG_CONFIG_HOME/Quorvane/velmora.reg (~/.config when unset), looked up at
// every call. Reads parse the file once and answer from memory for as long as
// the file stays the same one (device, inode, size and times); a file that
// another copy of the program replaced meanwhile is read again. Every write
// (one value, or all the values of a save) takes a lock on the file's folder,
// reads the file again, changes the values written and replaces the whole
// file atomically (temporary file, flush, rename), so that values another
// copy wrote are kept and a kill leaves the old file or the new one.
//
// Only a regular file is read. A file that cannot be read or parsed, or is
// larger than 16 MiB or has a line longer than 1 MiB, reads as empty
// (reported once on standard error) and is moved aside to
// "<file>.damaged[.N]" before the first write over it, never overwritten. A
// directory, FIFO, device or socket where the file should be reads as empty
// and is never written over or moved: writes fail. A symbolic link stays a
// link: the file it points at is replaced in its own folder; a link to
// anything that is not a settings file is itself moved aside (its target is
// left alone).
//
// No call throws: a heap that runs dry inside the store is the outcome
// kOutOfMemory, with the file as it was.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {

// Value types, numbered as the registry numbers them.
inline constexpr std::uint32_t kRegSz = 1;      // UTF-16LE text, terminator included
inline constexpr std::uint32_t kRegBinary = 3;  // bytes
inline constexpr std::uint32_t kRegDword = 4;   // 32-bit little-endian number

struct RegistryValue {
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
};

enum class RegistryStatus {
  kOk,           // a read found its value; a write was stored (or kept for the save)
  kAbsent,       // a read found no such value, or no readable store
  kFailed,       // a write stored nothing; the reason says why
  kOutOfMemory,  // the heap ran dry inside the store; the file is as it was
};

struct RegistryReadResult {
  RegistryStatus status = RegistryStatus::kAbsent;
  std::optional<RegistryValue> value;  // set exactly when status is kOk
};

struct RegistryWriteResult {
  RegistryStatus status = RegistryStatus::kOk;
  std::string reason;  // kFailed: what went wrong, naming the file or folder

  explicit operator bool() const { return status == RegistryStatus::kOk; }
};

// The file the store uses now, as named ($VELMORA_REGISTRY or the default);
// empty when no home folder can be found.
std::string RegistryFilePath();

// True when the key exists (it was written once and not removed).
bool RegistryKeyExists(std::string_view keyPath);

// The value `name` under `keyPath`.
RegistryReadResult RegistryRead(std::string_view keyPath, std::string_view name);

// Stores `data` as value `name` of `type` under `keyPath`, creating the key:
// at once, or, between RegistryBeginSave and RegistryEndSave, with the other
// values of that save. kFailed when the path or name holds a line break, a
// NUL or bytes that are not UTF-8, or when the file could not be written (it
// is then as it was). Storing the value already stored rewrites nothing.
RegistryWriteResult RegistryWrite(std::string_view keyPath, std::string_view name,
                                  std::uint32_t type, std::span<const std::uint8_t> data);

// Opens a save: the writes up to RegistryEndSave are kept in memory and then
// stored together with one replacement of the file, or not at all. A save
// already open stays open.
void RegistryBeginSave();

// Stores the writes of the open save, all or none, and closes it. kOutOfMemory
// when a write of the save or the save itself ran out of memory; kFailed
// (with the reason) when the file could not be written. Nothing open, or
// nothing to change: kOk, and the file is left alone.
RegistryWriteResult RegistryEndSave();

// Closes the open save and drops its writes (a save cut short): the file is
// left as it was, and later writes are stored at once again.
void RegistryAbandonSave();

struct RegistryAsideResult {
  RegistryStatus status = RegistryStatus::kAbsent;  // kOk: moved aside
  std::string keptAs;                               // kOk: the kept copy's name
};

// When the store's file cannot be read or parsed, moves it aside now (a link:
// the link itself), as the first write over it would. kAbsent when the file
// reads, is absent, or could not be moved (said on standard error, once).
RegistryAsideResult KeepDamagedRegistryAside();

}  // namespace velmora::platform
