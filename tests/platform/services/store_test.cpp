/*
 * Runs one set of typed tests over the SQLite store and the in-memory double, so both must agree
 * on defaults, type conversion, key order and key bytes. The tests after it use SQLite alone on
 * real files: a second connection or a reopened store shows what has reached the disk, and
 * damaged, unreachable, read-only and full files show how the store carries on. The last test
 * forks a writer, kills it and reopens its file. Each TempDir is declared before the stores opened
 * in it, so they close before the folder is removed.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>

#include "platform/doubles/memory_store.h"
#include "platform/sqlite/sqlite_store.h"
#include "support/read_only.h"
#include "temp_dir.h"

using platform::KeyValueStore;
using platform::MemoryStore;
using platform::SqliteStore;

// ---- the same rules for both stores --------------------------------------------------------------------

template <typename T>
struct StoreFactory;
template <>
struct StoreFactory<SqliteStore> {
  niso_test::TempDir dir;
  std::unique_ptr<KeyValueStore> Make() { return std::make_unique<SqliteStore>(dir / "save.db"); }
};
template <>
struct StoreFactory<MemoryStore> {
  std::unique_ptr<KeyValueStore> Make() { return std::make_unique<MemoryStore>(); }
};

template <typename T>
class StoreContract : public ::testing::Test {
 protected:
  StoreFactory<T> factory;
  // Members are built in order and destroyed in reverse: the factory's folder exists before the
  // file is opened, and the store is closed before the folder goes.
  std::unique_ptr<KeyValueStore> store = factory.Make();
};
using StoreTypes = ::testing::Types<SqliteStore, MemoryStore>;
TYPED_TEST_SUITE(StoreContract, StoreTypes);

TYPED_TEST(StoreContract, DefaultsForMissingKeys) {
  auto& s = *this->store;
  EXPECT_EQ(s.GetInt("gjs", 7), 7);
  EXPECT_EQ(s.GetString("gjs", "{ }"), "{ }");
  EXPECT_FALSE(s.HasKey("gjs"));
  EXPECT_TRUE(s.Entries().empty());
}

TYPED_TEST(StoreContract, IntAndTextRoundTrip) {
  auto& s = *this->store;
  s.SetInt("w_coins", 240);
  s.SetInt("neg", -5);
  s.SetString("hWords2", "کتاب دفتر");
  s.SetString("empty", "");
  EXPECT_EQ(s.GetInt("w_coins"), 240);
  EXPECT_EQ(s.GetInt("neg"), -5);
  EXPECT_EQ(s.GetString("hWords2"), "کتاب دفتر");
  EXPECT_TRUE(s.HasKey("empty"));
  EXPECT_EQ(s.GetString("empty", "x"), "");
  EXPECT_EQ(s.GetString("w_coins"), "240");  // an int reads as its text
}

TYPED_TEST(StoreContract, WritingOneTypeOverTheOtherReplaces) {
  auto& s = *this->store;
  s.SetString("k", "hello");
  s.SetInt("k", 3);
  EXPECT_EQ(s.GetInt("k", -1), 3);
  EXPECT_EQ(s.GetString("k"), "3");
  s.SetString("k", "again");
  EXPECT_EQ(s.GetString("k"), "again");
  // The text no longer reads as a number, so the default shows that nothing of the old 3 remains.
  EXPECT_EQ(s.GetInt("k", -1), -1);
  EXPECT_EQ(s.Entries().size(), 1u);
}

TYPED_TEST(StoreContract, TextThatIsNotANumberGivesTheDefault) {
  auto& s = *this->store;
  s.SetString("a", "12");
  // Unlike std::stoi, which skips leading spaces and stops at the first letter, the store takes
  // text as an int only when the whole of it is a number.
  s.SetString("b", "12abc");
  s.SetString("c", " 12");
  // Above 2147483647, the most a 32-bit int can hold: a number out of range gives the default
  // instead of being cut down to fit.
  s.SetString("d", "99999999999");
  s.SetString("e", "");
  EXPECT_EQ(s.GetInt("a", -1), 12);
  EXPECT_EQ(s.GetInt("b", -1), -1);
  EXPECT_EQ(s.GetInt("c", -1), -1);
  EXPECT_EQ(s.GetInt("d", -1), -1);
  EXPECT_EQ(s.GetInt("e", -1), -1);
}

TYPED_TEST(StoreContract, DeleteKey) {
  auto& s = *this->store;
  s.SetInt("x", 1);
  s.DeleteKey("x");
  s.DeleteKey("never-there");
  EXPECT_FALSE(s.HasKey("x"));
  EXPECT_EQ(s.GetInt("x", 9), 9);
}

TYPED_TEST(StoreContract, EntriesSortedByKeyWithTextValues) {
  auto& s = *this->store;
  s.SetString("tut", "x");
  s.SetInt("gjs_e", 4);
  s.SetInt("TermsOfService", 1);
  s.SetString("fhw11", "{}");
  // The order is by byte value, not by alphabet or time of writing: the capital T (0x54) comes
  // before the lower-case letters, so TermsOfService, written third, is first.
  std::vector<std::pair<std::string, std::string>> want{
      {"TermsOfService", "1"}, {"fhw11", "{}"}, {"gjs_e", "4"}, {"tut", "x"}};
  EXPECT_EQ(s.Entries(), want);
}

TYPED_TEST(StoreContract, KeysAreExactBytes) {
  auto& s = *this->store;
  s.SetInt("a", 1);
  s.SetInt("A", 2);
  // The explicit length keeps the zero byte inside the key. Without it the string would end at "a"
  // and overwrite the first key.
  s.SetInt(std::string("a\0b", 3), 3);
  EXPECT_EQ(s.GetInt("a"), 1);
  EXPECT_EQ(s.GetInt("A"), 2);
  EXPECT_EQ(s.GetInt(std::string("a\0b", 3)), 3);
}

// ---- SQLite specifics ----------------------------------------------------------------------------------

TEST(SqliteStore, SurvivesReopenAndCreatesParentFolders) {
  niso_test::TempDir dir;
  auto file = dir / "a/b/c/save.db";
  {
    SqliteStore s(file);
    EXPECT_FALSE(s.InMemory());
    s.SetInt("w_coins", 500);
    s.SetString("gjs", R"({"lalv":12})");
  }
  EXPECT_TRUE(std::filesystem::exists(file));
  SqliteStore again(file);
  EXPECT_EQ(again.GetInt("w_coins"), 500);
  EXPECT_EQ(again.GetString("gjs"), R"({"lalv":12})");
}

TEST(SqliteStore, WritesAreVisibleToASecondConnectionAtOnce) {
  niso_test::TempDir dir;
  SqliteStore writer(dir / "save.db");
  writer.SetInt("n", 1);
  SqliteStore reader(dir / "save.db");
  EXPECT_EQ(reader.GetInt("n"), 1);
  // The reader was opened and has already read the key, so it must look in the file again and not
  // answer from an earlier copy.
  writer.SetInt("n", 2);
  EXPECT_EQ(reader.GetInt("n"), 2);
  writer.DeleteKey("n");
  EXPECT_FALSE(reader.HasKey("n"));
}

// A second connection sees none of a transaction's writes until all of them are committed.
TEST(SqliteStore, ATransactionsWritesLandTogether) {
  niso_test::TempDir dir;
  SqliteStore writer(dir / "save.db");
  SqliteStore reader(dir / "save.db");
  writer.RunTransaction([&] {
    writer.SetInt("coins", 420);
    writer.RunTransaction([&] { writer.SetInt("taken", 1); });  // joins the outer one
    EXPECT_FALSE(reader.HasKey("coins")) << "not before the commit";
    // If the inner transaction committed on its own, this key would already be visible here.
    EXPECT_FALSE(reader.HasKey("taken"));
  });
  EXPECT_EQ(reader.GetInt("coins"), 420);
  EXPECT_EQ(reader.GetInt("taken"), 1);
}

TEST(SqliteStore, CorruptFileFallsBackToMemory) {
  niso_test::TempDir dir;
  auto file = dir / "save.db";
  {
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < 4096; ++i) out << static_cast<char>('A' + i % 26);
  }
  SqliteStore s(file);
  EXPECT_TRUE(s.InMemory());
  s.SetInt("coins", 3);  // still works, for this run
  EXPECT_EQ(s.GetInt("coins"), 3);
}

TEST(SqliteStore, DamagedDatabaseFallsBackToMemory) {
  niso_test::TempDir dir;
  auto file = dir / "save.db";
  {
    SqliteStore s(file);
    for (int i = 0; i < 2000; ++i) s.SetString("key" + std::to_string(i), std::string(100, 'x'));
  }
  // A leftover journal could supply good copies of the pages about to be damaged, so it is removed
  // first.
  std::filesystem::remove(dir / "save.db-wal");
  std::filesystem::remove(dir / "save.db-shm");
  {
    // Keep the header (page 1) but overwrite the pages of the table.
    std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
    // Pages are taken as 4096 bytes, the SQLite default, so the damage starts at page 2 and covers
    // eight pages, 32768 bytes, of a file with about 200 KB of values.
    io.seekp(4096);
    for (int i = 0; i < 4096 * 8; ++i) io.put(static_cast<char>(0xA5));
  }
  SqliteStore s(file);
  EXPECT_TRUE(s.InMemory());
}

TEST(SqliteStore, UnusablePathFallsBackToMemory) {
  niso_test::TempDir dir;
  { std::ofstream(dir / "plainfile") << "x"; }
  SqliteStore s(dir / "plainfile/save.db");  // a folder that cannot exist
  EXPECT_TRUE(s.InMemory());
  s.SetString("k", "v");
  EXPECT_EQ(s.GetString("k"), "v");
}

// A folder where nothing can be added either: not even the journal's shared memory can be made.
TEST(SqliteStore, AReadOnlyFileOrFolderFallsBackToMemoryWithItsKeysAndSaysSoOnce) {
  for (const bool wholeFolder : {false, true}) {
    SCOPED_TRACE(wholeFolder ? "a read-only folder" : "a read-only file");
    niso_test::TempDir dir;
    const auto folder = dir / "data", file = folder / "save.db";
    { SqliteStore s(file); s.SetInt("a", 1); s.SetString("gjs", R"({"lalv":12})"); }
    const auto readOnly = wholeFolder ? folder : file;
    // If the write permission cannot be taken away, the rest would prove nothing. The skip ends
    // the whole test, not just this round.
    if (!niso_test::MakeReadOnly(readOnly)) GTEST_SKIP() << "no way to make a file read-only here";
    {
      SqliteStore s(file);
      EXPECT_TRUE(s.InMemory());
      EXPECT_EQ(s.GetInt("a"), 1) << "the saved game plays on";
      EXPECT_EQ(s.GetString("gjs"), R"({"lalv":12})");
      int told = 0;
      // The failure came while opening, before a callback could be set, so setting one reports it
      // straight away and the later write must not report it again.
      s.OnCannotSave([&told] { ++told; });
      EXPECT_EQ(told, 1) << "at once";
      s.SetInt("a", 2);
      EXPECT_EQ(s.GetInt("a"), 2);
      EXPECT_EQ(told, 1) << "once";
    }
    niso_test::MakeWritable(readOnly);
    EXPECT_EQ(SqliteStore(file).GetInt("a"), 1) << "the file was never written";
  }
}

// The file may grow no further than it is: the writes that would grow it fail as on a full disk.
class FullDisk {
 public:
  // A write past the limit raises SIGXFSZ, which by default ends the process. Once the signal is
  // ignored, the write fails with an error that the store can handle.
  FullDisk() {
    ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &before_);
  }
  // The limit holds for the whole process, so it is lifted even when an assertion leaves the test
  // early. Calling Free twice does no harm.
  ~FullDisk() { Free(); }
  // The journal must exist already, as file_size throws for a missing file. Only the soft limit is
  // lowered: an unprivileged process could not raise a lowered hard limit again, and Free would
  // fail.
  void Fill(const std::filesystem::path& wal) {
    rlimit full = before_;
    full.rlim_cur = std::filesystem::file_size(wal);
    ::setrlimit(RLIMIT_FSIZE, &full);
  }
  void Free() { ::setrlimit(RLIMIT_FSIZE, &before_); }

 private:
  rlimit before_{};
};

TEST(SqliteStore, AWriteTheFullDiskRefusesIsKeptReadAndSavedWithTheNextWriteOnceThereIsRoom) {
  niso_test::TempDir dir;
  auto file = dir / "save.db";
  SqliteStore s(file);
  int told = 0;
  s.OnCannotSave([&told] { ++told; });
  s.SetString("gjs", R"({"allLv":4})");
  EXPECT_EQ(told, 0);

  FullDisk disk;
  disk.Fill(dir / "save.db-wal");
  s.SetString("gjs", R"({"allLv":5})");  // the finished level
  s.DeleteKey("fnw4");
  s.RunTransaction([&] {
    s.SetInt("gogc", 120);
    s.SetInt("hwrew", 0);
  });
  // Four changes wait: gjs, the deletion of fnw4, gogc and hwrew. The deletion counts although
  // that key was never stored.
  EXPECT_EQ(s.PendingWrites(), 4u);
  EXPECT_EQ(told, 1) << "told once";
  EXPECT_EQ(s.GetString("gjs"), R"({"allLv":5})") << "reads see what waits";
  EXPECT_EQ(s.GetInt("gogc"), 120);
  EXPECT_EQ(s.Entries().size(), 3u);
  SqliteStore other(file);
  EXPECT_EQ(other.GetString("gjs"), R"({"allLv":4})") << "not in the file yet";

  disk.Free();
  // This write takes the four waiting ones along, so the second connection then sees all five
  // changes.
  s.SetInt("tut", 1);
  EXPECT_EQ(s.PendingWrites(), 0u);
  EXPECT_EQ(other.GetString("gjs"), R"({"allLv":5})");
  EXPECT_FALSE(other.HasKey("fnw4"));
  EXPECT_EQ(other.GetInt("gogc"), 120);
  // The default of 9 tells a stored 0 from a missing key.
  EXPECT_EQ(other.GetInt("hwrew", 9), 0);
  EXPECT_EQ(other.GetInt("tut"), 1);
  EXPECT_EQ(told, 1);
}

TEST(SqliteStore, WhatStillWaitsWhenTheStoreClosesIsTriedOnceMore) {
  niso_test::TempDir dir;
  auto file = dir / "save.db";
  {
    SqliteStore s(file);
    s.SetInt("a", 1);
    FullDisk disk;
    disk.Fill(dir / "save.db-wal");
    s.SetInt("a", 2);
    ASSERT_EQ(s.PendingWrites(), 1u);
    // There is room again but no further write comes, so only the closing of the store can save
    // the 2.
    disk.Free();
  }
  EXPECT_EQ(SqliteStore(file).GetInt("a"), 2);
}

TEST(SqliteStore, UsesWalJournal) {
  niso_test::TempDir dir;
  SqliteStore s(dir / "save.db");
  s.SetInt("a", 1);
  // Checked while the store is open, because SQLite deletes the journal when the last connection
  // closes cleanly.
  EXPECT_TRUE(std::filesystem::exists(dir / "save.db-wal"));
}

// ---- kill safety ---------------------------------------------------------------------------------------

// A child process writes an increasing counter (and its text twin) as fast as it can and reports every
// committed value through a pipe; it is killed with SIGKILL at a random moment. The reopened store must hold
// the last reported value or the one after it (committed but not yet reported), never less, never torn.
TEST(SqliteStoreKill, CounterSurvivesSigkill) {
  niso_test::TempDir dir;
  auto file = dir / "save.db";
  std::mt19937 random(std::random_device{}());
  int lastSeen = 0;
  for (int round = 0; round < 8; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // The parent has no store open here, since `reopened` ends with each round: an SQLite
    // connection must not be carried across a fork.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      SqliteStore s(file);
      if (s.InMemory()) ::_exit(3);
      int n = s.GetInt("counter", 0);
      for (;;) {
        ++n;
        s.SetInt("counter", n);
        // The length of the tail follows from n, so a half-written text gives itself away: 203 is
        // stored as "203:xxx".
        s.SetString("counter_text", std::to_string(n) + ":" + std::string(static_cast<std::size_t>(n % 200), 'x'));
        // Sent only after both writes have returned, so a reported n means that the int and the
        // text were both committed.
        if (::write(fds[1], &n, sizeof n) != static_cast<ssize_t>(sizeof n)) ::_exit(4);
      }
    }
    ::close(fds[1]);
    int reported = lastSeen;
    auto readReports = [&](int waitMs) {
      pollfd p{fds[0], POLLIN, 0};
      while (::poll(&p, 1, waitMs) > 0) {
        int buffer[1024];
        ssize_t got = ::read(fds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        // Reads are whole ints on a pipe (4-byte writes are atomic), so the last one is complete.
        if (got >= static_cast<ssize_t>(sizeof(int))) reported = buffer[got / sizeof(int) - 1];
        waitMs = 0;
      }
    };
    // Let the child commit once (it may be slow to start on a busy machine), then kill it at random.
    auto started = std::chrono::steady_clock::now();
    while (reported == lastSeen && std::chrono::steady_clock::now() - started < std::chrono::seconds(10)) readReports(5);
    // Between 5 and 104 ms from now. Reading goes on meanwhile, as a full pipe would block the
    // child and stop its writes.
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(5 + random() % 100);
    while (std::chrono::steady_clock::now() < until) readReports(1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Reports sent just before the kill are still in the pipe. Left unread, they would leave
    // `reported` too low, and the upper bound below would fail wrongly.
    readReports(0);
    ::close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited by itself with status " << WEXITSTATUS(status);

    SqliteStore reopened(file);
    ASSERT_FALSE(reopened.InMemory());
    int value = reopened.GetInt("counter", 0);
    EXPECT_GE(value, reported) << "round " << round << ": a committed value was lost";
    // After reporting 41 the child may commit 42 and die before reporting it. It cannot have
    // reached 43, because 42 would have been reported first.
    EXPECT_LE(value, reported + 1) << "round " << round;
    EXPECT_GE(value, lastSeen) << "round " << round << ": the counter went back";
    std::string text = reopened.GetString("counter_text");
    if (value > 0) {
      // The text is written after the int: it holds the same n or the one before.
      auto colon = text.find(':');
      ASSERT_NE(colon, std::string::npos) << text;
      int textN = std::stoi(text.substr(0, colon));
      EXPECT_TRUE(textN == value || textN == value - 1) << textN << " vs " << value;
      EXPECT_EQ(text.size() - colon - 1, static_cast<std::size_t>(textN % 200)) << "torn text";
    }
    lastSeen = value;
  }
  EXPECT_GE(lastSeen, 8) << "the child should commit at least once a round";
}
