/*
 * Tests the settings store, which answers reads from memory and commits changes to an SQLite file,
 * and the static facade over it. The tests go from plain values, through reopening and killed
 * processes, to damaged files, unusable directories and blocked writes. Most write through one
 * store and then check what a second store on the same directory sees. The helpers reach the file
 * without the store, either as raw bytes or through an SQLite connection of their own.
 */
#include "engine/storage/StoredSettings.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using engine::SettingsOptions;
using engine::SettingsStore;
using engine::SettingType;
using engine::SettingValue;
using engine::StoredSettings;

namespace {

// A fresh directory under the system's temporary directory, removed with everything in it.
struct TempDir {
    fs::path path;
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "gunrail-settings-XXXXXX").string();
        // mkdtemp fills in the X characters in place and creates the directory. On failure it
        // returns null and the path stays empty.
        char* made = mkdtemp(pattern.data());
        if (made) path = made;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an empty
// string.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs statements on a file through a connection of its own, as another program would.
void rawExec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // sqlite3_open creates the file when there is none, which the foreign schema case relies on. A
    // fatal assertion leaves only this helper, not the calling test, and requires it to return
    // void.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Returns "ok" for a sound database, otherwise SQLite's findings run together or the stage that
// failed.
std::string integrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    // Without the create flag a missing file is an error instead of becoming a new, empty and
    // therefore sound database.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        result = "cannot prepare";
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK) {
            result.clear();
            while (sqlite3_step(stmt) == SQLITE_ROW)
                result += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        // Finalizing comes before closing, since sqlite3_close refuses while a statement is still
        // open. A null statement is allowed here.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

SettingsOptions fixedStamp() {
    SettingsOptions options;
    // A constant in place of a changing stamp makes the name of a moved file predictable:
    // settings.db.damaged-T.
    options.damagedStamp = [] { return std::string("T"); };
    return options;
}

class SettingsFileTest : public ::testing::Test {
  protected:
    TempDir dir;
    fs::path db() const { return dir.path / "settings.db"; }
};

} // namespace

TEST(StoredSettingsValues, MissingKeysAndTypeMismatchGiveTheDefault) {
    // Without a directory the store lives in memory only.
    SettingsStore store;
    store.setInt("Level", 3);
    store.setFloat("Volume", 0.5f);
    store.setString("GameOver", "Crash");

    struct Case {
        const char* what;
        std::function<SettingValue()> read;
        SettingValue expected;
    };
    // Expected values are variants, and equality compares the type held as well as the value, so a
    // float 0 would not pass where an int 0 is expected.
    const Case cases[] = {
        {"missing int", [&] { return store.getInt("Nope"); }, 0},
        {"missing int with default", [&] { return store.getInt("UnlockedLevel", 1); }, 1},
        {"missing float", [&] { return store.getFloat("Nope"); }, 0.0f},
        {"missing float with default", [&] { return store.getFloat("Nope", 2.5f); }, 2.5f},
        {"missing string", [&] { return store.getString("Nope"); }, std::string()},
        {"missing string with default", [&] { return store.getString("Nope", "x"); }, std::string("x")},
        {"int as string", [&] { return store.getString("Level", "d"); }, std::string("d")},
        {"int as float", [&] { return store.getFloat("Level", -1.0f); }, -1.0f},
        {"float as int", [&] { return store.getInt("Volume", 9); }, 9},
        {"string as int", [&] { return store.getInt("GameOver"); }, 0},
        {"int", [&] { return store.getInt("Level", 7); }, 3},
        {"float", [&] { return store.getFloat("Volume"); }, 0.5f},
        {"string", [&] { return store.getString("GameOver", "d"); }, std::string("Crash")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.read(), c.expected) << c.what;

    // A set of another type replaces the key's type.
    store.setString("Level", "ten");
    // The string is not converted on an int read; the caller gets its own default.
    EXPECT_EQ(store.getInt("Level", -1), -1);
    EXPECT_EQ(store.getString("Level"), "ten");
    EXPECT_TRUE(store.hasKey("Level"));
    EXPECT_FALSE(store.hasKey("level"));
}

TEST(StoredSettingsValues, NanIsRefusedAndInfinityKept) {
    testing_support::LogCapture capture;
    SettingsStore store;
    store.setFloat("Speed", 4.0f);
    store.setFloat("Speed", std::numeric_limits<float>::quiet_NaN());
    // The refused value leaves the earlier one in place instead of removing the key.
    EXPECT_EQ(store.getFloat("Speed"), 4.0f);
    EXPECT_EQ(capture.count("NaN"), 1u);
    store.setFloat("Far", std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isinf(store.getFloat("Far")));
}

TEST(StoredSettingsValues, IterationIsSortedByKeyBytesWithTypes) {
    SettingsStore store;
    store.setString("b", "x");
    store.setInt("a", 1);
    store.setFloat("\xC3\xA9", 2.0f); // a UTF-8 lead byte sorts after ASCII
    store.setInt("B", 2);
    std::vector<std::pair<std::string, SettingType>> seen;
    store.forEach([&](const std::string& key, const SettingValue& value) {
        seen.emplace_back(key, engine::settingType(value));
    });
    // Order follows byte values, not the alphabet: "B" is 0x42 and so comes before "a" at 0x61.
    const std::vector<std::pair<std::string, SettingType>> expected = {{"B", SettingType::Int},
                                                                       {"a", SettingType::Int},
                                                                       {"b", SettingType::String},
                                                                       {"\xC3\xA9", SettingType::Float}};
    EXPECT_EQ(seen, expected);
}

TEST_F(SettingsFileTest, ValuesOddKeysTypesAndDeletesSurviveReopen) {
    // The strings with a zero byte are given explicit lengths, 10 and 3, since construction from a
    // literal alone would stop at that byte. The smallest int is written as a subtraction because
    // 2147483648 does not fit an int.
    const std::vector<std::pair<std::string, SettingValue>> written = {
        {"Level", 10},
        {"it's", std::string("\"quoted\" 'both' ways")},
        {"100%", std::string("%s %d %%")},
        {"'); DROP TABLE settings; --", -2147483647 - 1},
        {"\xE6\x97\xA5\xE6\x9C\xAC / \xC3\xA9t\xC3\xA9", std::string("\xF0\x9F\x9A\x82")},
        {std::string(1024, 'k'), std::string(1024, 'v')},
        {"", 1},
        {std::string("nul\0inside", 10), std::string("a\0b", 3)},
        {"Volume", 0.1f},
        {"Far", -std::numeric_limits<float>::infinity()},
    };
    {
        SettingsStore store(dir.path);
        ASSERT_TRUE(store.persistent());
        for (const auto& [key, value] : written) {
            if (auto* i = std::get_if<int>(&value))
                store.setInt(key, *i);
            else if (auto* f = std::get_if<float>(&value))
                store.setFloat(key, *f);
            else
                store.setString(key, std::get<std::string>(value));
        }
        store.setInt("Retyped", 5);
        store.setString("Retyped", "five");
        store.setInt("Gone", 1);
        store.deleteKey("Gone");
        EXPECT_TRUE(store.healthy());
    }
    SettingsStore store(dir.path);
    auto expected = written;
    expected.emplace_back("Retyped", std::string("five"));
    // The store lists its entries in key order, so the expected list must be sorted the same way
    // before comparing. std::string compares characters as unsigned bytes, which puts the
    // non-ASCII key last.
    std::sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.first < b.first; });
    EXPECT_EQ(store.entries(), expected);

    store.deleteAll();
    store.setInt("After", 1);
    // The first store is still open and was not saved, so both the deletion and the new value must
    // have been committed by the calls themselves.
    SettingsStore again(dir.path);
    EXPECT_EQ(again.entries(), (std::vector<std::pair<std::string, SettingValue>>{{"After", 1}}));
}

TEST_F(SettingsFileTest, LiveConnectionIsWalWithNormalSync) {
    SettingsStore store(dir.path);
    auto info = store.connectionInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->journalMode, "wal");
    // SQLite reports synchronous NORMAL as 1. No options were passed, so the timeout checked below
    // is the store's default.
    EXPECT_EQ(info->synchronous, 1);
    EXPECT_EQ(info->busyTimeoutMs, 2000);
    EXPECT_FALSE(SettingsStore().connectionInfo());
}

TEST_F(SettingsFileTest, SaveCheckpointsTheLogIntoTheDatabaseFile) {
    SettingsStore store(dir.path);
    store.setInt("Level", 4);
    ASSERT_TRUE(store.save());
    // The log must be cut to zero length, not merely copied back into the database.
    EXPECT_EQ(fs::file_size(dir.path / "settings.db-wal"), 0u);
    // The database file alone (no log) now holds the value.
    TempDir copy;
    fs::copy_file(db(), copy.path / "settings.db");
    EXPECT_EQ(SettingsStore(copy.path).getInt("Level"), 4);
}

TEST_F(SettingsFileTest, KilledRightAfterASetKeepsIt) {
    // All rounds share one directory and each adds one key, so after round r the store must hold r
    // + 1 entries. A value lost from an earlier round shows up as well.
    for (int round = 0; round < 100; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(pipeFds[0]);
            SettingsStore store(dir.path);
            // The byte is sent only after the set has returned, and the store is never closed or
            // saved, so what survives the kill is owed to the set alone.
            store.setInt("Round" + std::to_string(round), round);
            char done = 1;
            // _exit ends the child without running the exit handlers and destructors it inherited
            // from the test program.
            if (write(pipeFds[1], &done, 1) != 1) _exit(1);
            for (;;)
                pause();
        }
        // While the parent kept its own write end open, its read would never see the end of the
        // pipe if the child died early, and the test would hang.
        close(pipeFds[1]);
        char done = 0;
        ssize_t got = read(pipeFds[0], &done, 1);
        kill(pid, SIGKILL);
        // Waiting makes sure the child is gone, and its file locks with it, before the database is
        // opened here.
        waitpid(pid, nullptr, 0);
        close(pipeFds[0]);
        ASSERT_EQ(got, 1) << "child failed before its set returned, round " << round;

        SettingsStore store(dir.path);
        ASSERT_EQ(store.size(), static_cast<std::size_t>(round + 1));
        ASSERT_EQ(store.getInt("Round" + std::to_string(round), -1), round);
    }
}

TEST_F(SettingsFileTest, KilledInAWriteLoopLeavesASoundFileWithEveryCompletedSet) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(pipeFds[0]);
        SettingsStore store(dir.path);
        // The loop has no end of its own: the child stops when it is killed or when a write to the
        // pipe fails.
        for (int i = 0;; ++i) {
            store.setInt("k" + std::to_string(i), i);
            store.setString("s",
                            std::string(static_cast<std::size_t>(i % 997), 'x')); // rewrites a growing row
            // The number goes out after both sets of the round, so a number that is read vouches
            // for two completed commits.
            if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    close(pipeFds[1]);
    int last = -1, value = 0;
    // At least 2000 rounds must be reported before the kill, which then strikes at an arbitrary
    // point of a later round.
    while (last < 2000 && read(pipeFds[0], &value, sizeof value) == sizeof value)
        last = value;
    kill(pid, SIGKILL);
    // Numbers still waiting in the pipe belong to completed rounds too, so they are read until the
    // end of the pipe, which comes once the child is gone.
    while (read(pipeFds[0], &value, sizeof value) == sizeof value)
        last = value;
    waitpid(pid, nullptr, 0);
    close(pipeFds[0]);
    ASSERT_GE(last, 2000);

    // The raw check runs before a store opens the file, so it judges what the kill left behind and
    // not what the store made of it.
    EXPECT_EQ(integrityCheck(db()), "ok");
    testing_support::LogCapture capture;
    SettingsStore store(dir.path);
    EXPECT_TRUE(capture.lines().empty());
    for (int i = 0; i <= last; ++i)
        ASSERT_EQ(store.getInt("k" + std::to_string(i), -1), i) << i;
    // The child may have finished the next round's sets before it could report them.
    std::size_t rewritten = store.getString("s").size();
    // The length is the round number modulo 997: with last at 2000 it is 6, or 7 if the following
    // round had already written its string.
    EXPECT_TRUE(rewritten == static_cast<std::size_t>(last % 997) ||
                rewritten == static_cast<std::size_t>((last + 1) % 997))
        << rewritten;
}

TEST_F(SettingsFileTest, DamagedOrForeignFilesAreMovedAsideAndDefaultsUsed) {
    // Two hundred values of 100 bytes make over 20000 bytes, enough for several pages. The store
    // closes when the lambda returns, so the cases below can change the file directly.
    auto validFile = [&] {
        SettingsStore store(dir.path);
        for (int i = 0; i < 200; ++i)
            store.setString("key" + std::to_string(i), std::string(100, 'v'));
    };
    struct Case {
        const char* what;
        std::function<void()> make;
        bool logBeside = false; // the moved copy keeps its log next to it
    };
    const Case cases[] = {
        {"empty", [&] { writeBytes(db(), ""); }},
        {"garbage",
         [&] {
             std::string bytes(5000, '\0');
             // The fixed start value yields the same garbage on each run, so a failure can be
             // repeated.
             unsigned state = 12345;
             for (auto& b : bytes)
                 b = static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
             writeBytes(db(), bytes);
         }},
        {"garbage after a database header",
         [&] { writeBytes(db(), std::string("SQLite format 3\0", 16) + std::string(4080, 'z')); }},
        {"truncated",
         [&] {
             validFile();
             std::string bytes = readBytes(db());
             // A database is a whole number of pages, so half of it plus 100 bytes ends inside a
             // page and not at a page edge.
             writeBytes(db(), bytes.substr(0, bytes.size() / 2 + 100));
         }},
        {"foreign schema", [&] { rawExec(db(), "CREATE TABLE scores (name TEXT, points INTEGER)"); }},
        {"extra table",
         [&] {
             validFile();
             rawExec(db(), "CREATE TABLE extra (x)");
         }},
        {"trigger added",
         [&] {
             validFile();
             rawExec(db(), "CREATE TRIGGER t AFTER INSERT ON settings BEGIN DELETE FROM settings; END");
         }},
        {"view added",
         [&] {
             validFile();
             rawExec(db(), "CREATE VIEW v AS SELECT * FROM settings");
         }},
        {"another application",
         [&] {
             validFile();
             // Tables and rows stay intact here. Only the application id in the file header
             // differs, and that alone must make the store treat the file as foreign.
             rawExec(db(), "PRAGMA application_id = 7");
         }},
        {"a directory", [&] { fs::create_directory(db()); }},
        // SQLite answers "out of memory" on this file (a fuzzer finding); memory is fine, the file is not.
        {"a schema record that runs the reader out of memory",
         [&] {
             fs::copy_file(fs::path(GUNRAIL_SOURCE_DIR) /
                               "tests/fuzz/regressions/settings/schema_record_out_of_memory",
                           db());
         }},
        {"garbage beside a log of later commits",
         [&] {
             {
                 SettingsStore store(dir.path);
                 store.setInt("Stale", 1);
                 store.save(); // the log now holds only what follows
                 store.setInt("Stale", 2);
                 // The log is copied while the store is open, because SQLite normally removes it
                 // when the last connection closes.
                 fs::copy_file(dir.path / "settings.db-wal", dir.path / "kept-wal");
             }
             writeBytes(db(), std::string(8192, 'g'));
             // The log has to move away together with the garbage file, or it would lie beside the
             // new database that takes its place.
             fs::rename(dir.path / "kept-wal", dir.path / "settings.db-wal");
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptying the directory also frees the name ending in -T, which each case expects for its
        // moved file.
        for (const auto& entry : fs::directory_iterator(dir.path))
            fs::remove_all(entry.path());
        c.make();
        bool wasDirectory = fs::is_directory(db());
        // The bytes are read before the store opens, since opening moves the file. A directory has
        // none to compare.
        std::string before = wasDirectory ? "" : readBytes(db());

        testing_support::LogCapture capture;
        {
            SettingsStore store(dir.path, fixedStamp());
            // With one line in total, the word "damaged" and the new file name must both stand in
            // that same line.
            ASSERT_EQ(capture.lines().size(), 1u);
            EXPECT_EQ(capture.count("damaged"), 1u);
            EXPECT_EQ(capture.count("settings.db.damaged-T"), 1u);
            // The store carries on with a new, empty file in place of the moved one, not merely in
            // memory.
            EXPECT_TRUE(store.persistent());
            EXPECT_TRUE(store.healthy());
            EXPECT_EQ(store.size(), 0u);
            store.setInt("Level", 2);
        }
        fs::path moved = dir.path / "settings.db.damaged-T";
        ASSERT_TRUE(fs::exists(moved));
        if (c.logBeside) {
            ASSERT_TRUE(fs::exists(dir.path / "settings.db.damaged-T-wal"));
            EXPECT_GT(fs::file_size(dir.path / "settings.db.damaged-T-wal"), 0u);
        }
        if (!wasDirectory) {
            // The old file must be moved unchanged, byte for byte, so its contents can still be
            // examined later.
            EXPECT_EQ(readBytes(moved), before);
        }
        SettingsStore reopened(dir.path);
        EXPECT_EQ(reopened.entries(), (std::vector<std::pair<std::string, SettingValue>>{{"Level", 2}}));
        // The capture is still running, so this shows that the replacement file was accepted
        // without a further report.
        EXPECT_EQ(capture.lines().size(), 1u);
    }
}

TEST_F(SettingsFileTest, SecondDamageOfTheSameSecondGetsItsOwnName) {
    // Both rounds use the stamp T. The second overwrites the valid database left by the first and
    // finds the name taken, so its copy gets -2 and the first copy is kept.
    for (int i = 0; i < 2; ++i) {
        writeBytes(db(), "not a database at all, just text that is long enough to be read as a header");
        SettingsStore store(dir.path, fixedStamp());
    }
    EXPECT_TRUE(fs::exists(dir.path / "settings.db.damaged-T"));
    EXPECT_TRUE(fs::exists(dir.path / "settings.db.damaged-T-2"));
}

TEST_F(SettingsFileTest, UnusableDataDirectoryKeepsSettingsInMemory) {
    writeBytes(dir.path / "plain-file", "x");
    // One path lies below a plain file and the other is the plain file itself. Neither can serve
    // as a directory, whatever permissions the test runs with.
    const fs::path cases[] = {dir.path / "plain-file" / "data", dir.path / "plain-file"};
    for (const auto& dataDir : cases) {
        SCOPED_TRACE(dataDir.string());
        testing_support::LogCapture capture;
        SettingsStore store(dataDir);
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_EQ(capture.count("cannot use data directory"), 1u);
        EXPECT_FALSE(store.persistent());
        // A store that was asked for a directory and could not use it reports itself unhealthy
        // from the start, unlike the facade, which is healthy in memory before it is opened.
        EXPECT_FALSE(store.healthy());
        store.setInt("Level", 3);
        EXPECT_EQ(store.getInt("Level"), 3);
        EXPECT_FALSE(store.save());
        EXPECT_EQ(capture.lines().size(), 1u);
    }
}

TEST_F(SettingsFileTest, FailedCommitsStayInMemoryAndAreRetried) {
    SettingsOptions options;
    // Commits below are blocked on purpose, so a short timeout lets them fail after about 20 ms
    // instead of the default 2000.
    options.busyTimeoutMs = 20;
    SettingsStore store(dir.path, options);
    store.setInt("Old", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, so the store's commits fail until this
    // connection lets go.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    testing_support::LogCapture capture;
    store.setInt("Level", 5);
    EXPECT_EQ(store.getInt("Level"), 5);
    EXPECT_FALSE(store.healthy());
    // The deletion has to cover both "Old", which is already in the file, and "Level", which
    // exists only in memory.
    store.deleteAll();
    store.setString("GameOver", "TimeUp");
    EXPECT_FALSE(store.save());
    EXPECT_EQ(capture.lines().size(), 1u) << "one line for the whole failing streak";
    EXPECT_EQ(capture.count("cannot write"), 1u);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // With the lock released, one save brings the file up to date with everything that failed
    // before.
    EXPECT_TRUE(store.save());
    EXPECT_TRUE(store.healthy());

    SettingsStore reopened(dir.path);
    // Only the last value remains: the pending deletion must reach the file as well, or "Old"
    // would reappear here.
    EXPECT_EQ(reopened.entries(),
              (std::vector<std::pair<std::string, SettingValue>>{{"GameOver", std::string("TimeUp")}}));
}

TEST_F(SettingsFileTest, FacadeWorksInMemoryUntilOpenedAndOnTheFileAfter) {
    // The facade is static and keeps its state from one test to the next, so closing it first
    // gives a known, empty start.
    StoredSettings::close();
    StoredSettings::setInt("Scratch", 1);
    EXPECT_EQ(StoredSettings::getInt("Scratch"), 1);
    EXPECT_TRUE(StoredSettings::healthy());

    StoredSettings::open(dir.path);
    // Values set before opening stay behind; they are not carried over into the file.
    EXPECT_FALSE(StoredSettings::hasKey("Scratch"));
    StoredSettings::setInt("UnlockedLevel", 4);
    StoredSettings::setString("LastDateTime", "2024-01-02 10:00");
    EXPECT_TRUE(StoredSettings::onAppPause());
    StoredSettings::close();
    // Closing returns the facade to an empty memory store, so this key must now be found in the
    // file alone.
    EXPECT_FALSE(StoredSettings::hasKey("UnlockedLevel"));

    StoredSettings::open(dir.path);
    EXPECT_EQ(StoredSettings::getInt("UnlockedLevel", 1), 4);
    EXPECT_EQ(StoredSettings::getString("LastDateTime"), "2024-01-02 10:00");
    // The deletion is followed by onQuit and a fresh open, which shows that removals persist just
    // as values do.
    StoredSettings::deleteKey("UnlockedLevel");
    EXPECT_TRUE(StoredSettings::onQuit());
    StoredSettings::close();
    StoredSettings::open(dir.path);
    EXPECT_FALSE(StoredSettings::hasKey("UnlockedLevel"));
    // Left open, the facade would still point into a directory that is removed when this test
    // ends.
    StoredSettings::close();
}
