// A folder of ready-made records: taken unchanged when every record is
// sound, the ids run without a gap and the index lists exactly the articles;
// refused, naming the file, otherwise.
#include "tools/mkbook/records_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "temp_folder.h"
#include "tools/mkbook/file_io.h"
#include "tools/mkbook/record_writer.h"

namespace velmora::mkbook {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// kArticle and kHeading are bits ORed onto a number to form an index id word; an entry with both
// set, as in the BothKinds case below, carries 0x4000 | 0x8000 | 1 = 49153.
constexpr unsigned kArticle = 0x4000;
constexpr unsigned kHeading = 0x8000;

// Index content: an entry per id word, then the end mark.
Bytes IndexListing(const std::vector<unsigned>& ids) {
  Bytes index;
  for (unsigned id : ids) {
    // Only the heading bit picks the style byte, so ids with neither or both kind bits still give
    // well-formed entries, and refusing them is left to the reader under test.
    const std::uint8_t style = (id & kHeading) != 0 ? 0x8C : 0x01;
    // Each entry is six bytes: the id low byte first, the style, then 2, 'b' and 0. The error
    // offsets below step by 6 for this reason: the second entry starts at byte 6, the third at
    // byte 12.
    index.insert(index.end(), {static_cast<std::uint8_t>(id & 0xFF),
                               static_cast<std::uint8_t>(id >> 8), style, 2, 'b', 0});
  }
  // The end mark is five zero bytes. IndexOf(3) is therefore 4 entries of 6 plus 5, or 29 bytes.
  index.insert(index.end(), 5, 0);
  return index;
}

// A section heading, then articles 1 to `articles`.
Bytes IndexOf(unsigned articles) {
  // The heading entry comes first, so the entry for article n starts at byte 6 * n; in
  // IndexOf(929), article 3 sits at byte 18.
  std::vector<unsigned> ids = {kHeading | 16382};
  for (unsigned n = 1; n <= articles; ++n) ids.push_back(kArticle | n);
  return IndexListing(ids);
}

// Each test gets a fresh folder_. The helpers write sound records into it, so a test adds only the
// one fault it checks.
class RecordsFolder : public testing::Test {
 protected:
  // A sound record for `id`: an article's content names it, the index lists
  // articles 1 to `articles`.
  static Bytes RecordFor(unsigned id, unsigned articles = 3) {
    // Id 32767 is the index record, built from IndexOf. Every other id gets a short text naming
    // it, so each record's bytes differ and the unchanged-bytes check can tell records apart.
    if (id == 32767) return MakeBookRecord(IndexOf(articles), 1, 255);
    const std::string text = "record " + std::to_string(id);
    return MakeBookRecord(Bytes(text.begin(), text.end()), 1, 1);
  }
  void Write(const std::string& name, const Bytes& bytes) {
    // A failed ASSERT here returns only from Write; the calling test goes on and reports its own
    // failures.
    ASSERT_TRUE(WriteFileBytes(folder_.path() / name, bytes).ok());
  }
  void WriteRecords(std::initializer_list<unsigned> ids, unsigned articles = 3) {
    for (unsigned id : ids) Write(std::to_string(id) + ".rec", RecordFor(id, articles));
  }
  std::string Path(const std::string& name) const { return (folder_.path() / name).string(); }
  // Only the error string is kept, and tests expecting a refusal compare it in full.
  std::string ErrorOfRead() const { return ReadRecordsFolder(folder_.path()).error; }

  test::TempFolder folder_;
};

TEST_F(RecordsFolder, TakesSoundRecordsUnchangedInIdOrder) {
  // The records are written out of id order, next to a stray non-.rec file and a subfolder. The
  // read must still succeed, ignoring both, and return the records sorted with the index last.
  WriteRecords({32767, 1002, 1001, 1003});
  Write("notes.txt", {'x'});
  fs::create_directory(folder_.path() / "more");
  const Result<CompiledBook> book = ReadRecordsFolder(folder_.path());
  ASSERT_TRUE(book.ok()) << book.error;
  // articleCount is 3 because the index lists articles 1 to 3, matching records 1001 to 1003.
  EXPECT_EQ(book.value.articleCount, 3);
  const unsigned ids[] = {1001, 1002, 1003, 32767};
  ASSERT_EQ(book.value.records.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(book.value.records[i].resourceId, ids[i]);
    EXPECT_EQ(book.value.records[i].bytes, RecordFor(ids[i]));
  }
  // decompressedSize is the payload before MakeBookRecord wraps it: 11 bytes for "record 1001",
  // and the 29 bytes of IndexOf(3) for the index.
  EXPECT_EQ(book.value.records[0].decompressedSize, std::string("record 1001").size());
  EXPECT_EQ(book.value.records[3].decompressedSize, IndexOf(3).size());
}

TEST_F(RecordsFolder, RefusesAMissingIndex) {
  WriteRecords({1001});
  // A missing index is reported against the folder, not against a file.
  EXPECT_EQ(ErrorOfRead(), folder_.path().string() + ": 32767.rec, the index record, is missing");
}

TEST_F(RecordsFolder, RefusesAGapInTheArticles) {
  // With 1001 and 1003 present, the gap is named by the first absent id.
  WriteRecords({1001, 1003, 32767});
  EXPECT_EQ(ErrorOfRead(), folder_.path().string() +
                               ": 1002.rec is missing: article records must run "
                               "from 1001.rec without a gap");
}

TEST_F(RecordsFolder, RefusesAnIndexWithoutArticles) {
  // An index listing zero articles holds only the heading entry and the end mark; it is refused
  // although every record in the folder is sound.
  WriteRecords({32767}, 0);
  EXPECT_EQ(ErrorOfRead(), folder_.path().string() + ": the book has no articles");
}

TEST_F(RecordsFolder, RefusesFilesNotNamedAfterABookId) {
  const std::string badName = ": not named after a resource id (like 1001.rec)";
  const struct {
    std::string name;
    std::string shown;  // the name as the message shows it
    std::string message;
  } cases[] = {
      {"abc.rec", "abc.rec", badName},
      {"01001.rec", "01001.rec", badName},
      {"1001 .rec", "1001 .rec", badName},
      // Controls and bytes that are not UTF-8 never reach the terminal.
      {"\x1b]0;x\x07\xff.rec", "<U+001B>]0;x<U+0007><0xFF>.rec", badName},
      {"999.rec", "999.rec",
       ": resource id 999 is neither an article record (1001 to 17383) nor the index (32767)"},
      {"17384.rec", "17384.rec",
       ": resource id 17384 is neither an article record (1001 to 17383) nor the index (32767)"},
  };
  // The base folder is valid: one article plus an index listing it. Each case adds one extra file
  // holding a sound record, so only its name can cause the refusal, and the file is removed before
  // the next case.
  WriteRecords({1001, 32767}, 1);
  for (const auto& row : cases) {
    SCOPED_TRACE(row.shown);
    Write(row.name, RecordFor(1002));
    EXPECT_EQ(ErrorOfRead(), Path(row.shown) + row.message);
    fs::remove(folder_.path() / row.name);
  }
}

TEST_F(RecordsFolder, RefusesRecordFilesThatAreNotFilesOrTooLarge) {
  const struct {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; an ASSERT inside one
    // returns only from that lambda.
    void (*make)(const fs::path&);
    std::string message;
  } cases[] = {
      {"Directory", [](const fs::path& p) { fs::create_directory(p); },
       ": is a directory, not a file"},
      {"Fifo", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       ": is a FIFO, not a file"},
      {"Device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       ": is a device, not a file"},
      {"TooLarge", [](const fs::path& p) { ASSERT_TRUE(WriteFileBytes(p, Bytes(65542, 0)).ok()); },
       ": larger than the limit of 65541 bytes"},
  };
  // The index lists 3 articles, so 1003.rec is required. Each case makes that name a non-file or
  // an oversized file (65542 bytes, one past the limit); the symlink to /dev/zero is expected to
  // be judged by the device it points at.
  WriteRecords({1001, 1002, 32767});
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    row.make(folder_.path() / "1003.rec");
    EXPECT_EQ(ErrorOfRead(), Path("1003.rec") + row.message);
    // fs::remove deletes the empty directory, the FIFO, the file or the link itself, which leaves
    // the name free for the next case.
    fs::remove(folder_.path() / "1003.rec");
  }
}

TEST_F(RecordsFolder, RefusesAnIndexThatDoesNotListTheArticles) {
  Bytes truncated = IndexOf(2);
  // IndexOf(2) is 3 entries plus the end mark, 23 bytes. Cutting 6 leaves 17, so the entry at byte
  // 12 has only 5 of its 6 bytes.
  truncated.resize(truncated.size() - 6);  // the end mark and the last NUL
  const struct {
    const char* name;
    Bytes index;
    std::string message;
  } cases[] = {
      {"MoreArticles", IndexOf(929),
       "the index entry at byte 18 lists article 3, but there are records for 2 articles only"},
      {"FewerArticles", IndexOf(1), "the index does not list article 2"},
      {"NoEntries", IndexListing({}), "the index does not list article 1"},
      {"OutOfOrder", IndexListing({kArticle | 2, kArticle | 1}),
       "the index entry at byte 0 lists article 2 where article 1 is due: every article once, in "
       "order"},
      {"Twice", IndexListing({kArticle | 1, kArticle | 1, kArticle | 2}),
       "the index entry at byte 6 lists article 1 where article 2 is due: every article once, in "
       "order"},
      {"BothKinds", IndexListing({kArticle | kHeading | 1}),
       "the index entry at byte 0 is marked as both a section heading and an article entry (id "
       "49153)"},
      {"NeitherKind", IndexListing({1}),
       "the index entry at byte 0 is marked as neither a section heading nor an article entry "
       "(id 1)"},
      {"NoEndMark", truncated,
       "the index entry at byte 12 runs past the end of the record: the end mark is missing"},
  };
  // Records exist for two articles only. Each case overwrites 32767.rec, so no cleanup is needed
  // between cases; MoreArticles fails at byte 18, where article 3's entry begins.
  WriteRecords({1001, 1002});
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    Write("32767.rec", MakeBookRecord(row.index, 1, 255));
    EXPECT_EQ(ErrorOfRead(), Path("32767.rec") + ": " + row.message);
  }
}

TEST_F(RecordsFolder, NamesTheDamagedRecord) {
  WriteRecords({1001, 1002, 32767}, 2);
  Bytes damaged = RecordFor(1002);
  // Dropping the last byte leaves the header claiming damaged.size() - 5 payload bytes while one
  // fewer follows, which fits a six-byte header.
  damaged.pop_back();
  Write("1002.rec", damaged);
  EXPECT_EQ(ErrorOfRead(), Path("1002.rec") + ": header gives a payload length of " +
                               std::to_string(damaged.size() - 5) + " bytes but " +
                               std::to_string(damaged.size() - 6) + " follow the header");
}

TEST_F(RecordsFolder, NamesAFolderThatCannotBeRead) {
  const fs::path missing = folder_.path() / "missing";
  const std::string error = ReadRecordsFolder(missing).error;
  // rfind at position 0 checks only the prefix, so whatever reason the system adds after it is not
  // fixed by the test.
  EXPECT_EQ(error.rfind(missing.string() + ": cannot read the folder", 0), 0u) << error;
}

}  // namespace
}  // namespace velmora::mkbook
