#include "engine/storage/StoredSettings.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <map>
#include <set>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "settings.db";
// Marks a settings.db as ours in the database header ("GRLS"); any other value makes the file foreign.
constexpr int kApplicationId = 0x47524C53;
// The whole schema. A file whose schema differs in any way is not ours and is moved aside.
constexpr const char* kSchema =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, "
    "value NOT NULL CHECK (typeof(value) IN ('integer', 'real', 'text'))) WITHOUT ROWID";

std::string defaultStamp() {
    // Wall clock on purpose: the name of a moved-aside file should tell a person when it happened.
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

std::string errorText(sqlite3* db, int rc) {
    return db ? std::string(sqlite3_errmsg(db)) : std::string(sqlite3_errstr(rc));
}

// How an existing file failed to open: damaged or foreign files are moved aside; anything else (locks,
// permissions, I/O) is the machine's trouble and must not cost the player the file.
bool isDamage(int rc) {
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_AUTH:
    case SQLITE_NOLFS:
        return false;
    case SQLITE_IOERR:
        return rc == SQLITE_IOERR_SHORT_READ;
    default:
        return true;
    }
}

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// Runs a statement that may return rows, calling `row` for each; returns the SQLite result code.
template <class Row> int query(sqlite3* db, const char* sql, Row&& row) {
    Statement s;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s.stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW)
        row(s.stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

using SchemaRows = std::vector<std::string>;

SchemaRows readSchema(sqlite3* db, int& rc) {
    SchemaRows rows;
    rc = query(db, "SELECT type, name, tbl_name, coalesce(sql, '') FROM sqlite_schema ORDER BY name",
               [&](sqlite3_stmt* s) {
                   rows.push_back(columnText(s, 0) + '|' + columnText(s, 1) + '|' + columnText(s, 2) + '|' +
                                  columnText(s, 3));
               });
    return rows;
}

// The schema rows our own CREATE produces, taken from a scratch database so the comparison does not
// depend on how SQLite spells stored statements.
const SchemaRows& expectedSchema() {
    static const SchemaRows rows = [] {
        sqlite3* db = nullptr;
        SchemaRows out;
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
                SQLITE_OK &&
            sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK) {
            int rc = SQLITE_OK;
            out = readSchema(db, rc);
        }
        sqlite3_close(db);
        return out;
    }();
    return rows;
}

void syncDirectory(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

enum class OpenOutcome { Ok, Damaged, Unusable };

} // namespace

struct SettingsStore::Impl {
    SettingsOptions options;
    fs::path dir;
    fs::path path;
    std::map<std::string, SettingValue, std::less<>> values;
    // Keys whose value in memory is not yet committed (absent from `values` means a pending delete).
    std::set<std::string, std::less<>> dirty;
    // A deleteAll that is not yet committed: the retry clears the table and writes every value again.
    bool clearPending = false;
    // The data directory could not be used: settings live in memory for this session.
    bool fallback = false;
    // Commits are failing; the first failure of a streak was logged.
    bool failing = false;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* clear = nullptr;

    ~Impl() { closeDb(); }

    void closeDb() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(erase);
        sqlite3_finalize(clear);
        upsert = erase = clear = nullptr;
        if (db) sqlite3_close(db);
        db = nullptr;
    }

    void open() {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec || !fs::is_directory(dir, ec)) {
            std::string reason = ec ? ec.message() : "not a directory";
            goMemory(str("settings: cannot use data directory '", dir.string(), "' (", reason,
                         "); settings are kept in memory only"));
            return;
        }
        path = dir / kFileName;
        bool existed = fs::exists(fs::symlink_status(path, ec));
        std::string reason;
        if (existed) {
            OpenOutcome outcome = openExisting(reason);
            if (outcome == OpenOutcome::Ok) return;
            closeDb();
            values.clear();
            if (outcome == OpenOutcome::Unusable) {
                goMemory(str("settings: cannot open '", path.string(), "' (", reason,
                             "); settings are kept in memory only"));
                return;
            }
            std::string moved;
            if (!moveAside(moved)) {
                goMemory(str("settings: '", path.string(), "' is damaged (", reason,
                             ") and could not be moved aside; settings are kept in memory only"));
                return;
            }
            Log::error(str("settings: '", path.string(), "' is damaged (", reason, "); moved to '", moved,
                           "', starting on defaults"));
        }
        if (!createFresh(reason)) {
            closeDb();
            goMemory(str("settings: cannot create '", path.string(), "' (", reason,
                         "); settings are kept in memory only"));
        }
    }

    void goMemory(const std::string& line) {
        Log::error(line);
        fallback = true;
        path.clear();
    }

    // Opens the connection with triggers, views and schema-defined functions off: nothing in a file
    // may run code of its own.
    int connect(int flags, std::string& reason) {
        int rc = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            reason = errorText(db, rc);
            return rc;
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        // Closing must not copy a log into a file that turns out to be damaged: the copy moved aside
        // stays as it was found. Switched back on once the file is known to be ours.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(db, options.busyTimeoutMs);
        return SQLITE_OK;
    }

    OpenOutcome fail(int rc, std::string& reason) {
        reason = errorText(db, rc);
        return outcomeOf(rc, reason);
    }

    // A damaged file can make SQLite report "out of memory" (a record claiming a huge size); that is
    // only the machine's trouble if a scratch database cannot do the same work either. Without this
    // check such a file would be kept and every later start would lose the player's settings again.
    OpenOutcome outcomeOf(int rc, std::string& reason) {
        if ((rc & 0xff) == SQLITE_NOMEM && memoryWorks()) {
            reason += " while reading this file only";
            return OpenOutcome::Damaged;
        }
        return isDamage(rc) ? OpenOutcome::Damaged : OpenOutcome::Unusable;
    }

    static bool memoryWorks() {
        sqlite3* scratch = nullptr;
        bool works = sqlite3_open_v2(":memory:", &scratch, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
                         SQLITE_OK &&
                     sqlite3_exec(scratch, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK &&
                     sqlite3_exec(scratch, "INSERT INTO settings VALUES ('k', 1); PRAGMA integrity_check", nullptr,
                                  nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(scratch);
        return works;
    }

    OpenOutcome openExisting(std::string& reason) {
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) {
            reason = "not a regular file";
            return OpenOutcome::Damaged;
        }
        int rc = connect(SQLITE_OPEN_READWRITE, reason);
        if (rc != SQLITE_OK) return outcomeOf(rc, reason);

        std::vector<std::string> problems;
        rc = query(db, "PRAGMA integrity_check",
                   [&](sqlite3_stmt* s) { problems.push_back(columnText(s, 0)); });
        if (rc != SQLITE_OK) return fail(rc, reason);
        if (problems.size() != 1 || problems[0] != "ok") {
            reason = "integrity check: " + (problems.empty() ? std::string("no answer") : problems[0]);
            return OpenOutcome::Damaged;
        }
        int appId = 0;
        rc = query(db, "PRAGMA application_id", [&](sqlite3_stmt* s) { appId = sqlite3_column_int(s, 0); });
        if (rc != SQLITE_OK) return fail(rc, reason);
        SchemaRows schema = readSchema(db, rc);
        if (rc != SQLITE_OK) return fail(rc, reason);
        if (schema.empty()) {
            reason = "empty database";
            return OpenOutcome::Damaged;
        }
        if (appId != kApplicationId || schema != expectedSchema()) {
            reason = "not a settings database";
            return OpenOutcome::Damaged;
        }
        bool badRow = false;
        rc = query(db, "SELECT key, value FROM settings", [&](sqlite3_stmt* s) {
            std::string key = columnText(s, 0);
            switch (sqlite3_column_type(s, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 v = sqlite3_column_int64(s, 1);
                if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                    badRow = true;
                else
                    values[key] = static_cast<int>(v);
                break;
            }
            case SQLITE_FLOAT: {
                double v = sqlite3_column_double(s, 1);
                // Only a float the store wrote (finite in float range, or infinite) is accepted.
                if (std::isinf(v) || std::fabs(v) <= static_cast<double>(FLT_MAX))
                    values[key] = static_cast<float>(v);
                else
                    badRow = true;
                break;
            }
            case SQLITE_TEXT:
                values[key] = columnText(s, 1);
                break;
            default:
                badRow = true;
            }
        });
        if (rc != SQLITE_OK) return fail(rc, reason);
        if (badRow) {
            reason = "a value of a type the store never writes";
            return OpenOutcome::Damaged;
        }
        rc = configure(reason);
        if (rc == SQLITE_OK) rc = prepare(reason);
        if (rc != SQLITE_OK) return outcomeOf(rc, reason);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        return OpenOutcome::Ok;
    }

    bool createFresh(std::string& reason) {
        if (connect(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, reason) != SQLITE_OK) return false;
        if (configure(reason) != SQLITE_OK) return false;
        std::string create =
            str("BEGIN IMMEDIATE; ", kSchema, "; PRAGMA application_id = ", kApplicationId, "; COMMIT");
        int rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            reason = errorText(db, rc);
            return false;
        }
        if (prepare(reason) != SQLITE_OK) return false;
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        // The new file's directory entry reaches the disk too, so a power loss cannot lose the file.
        syncDirectory(dir);
        return true;
    }

    // WAL with synchronous=NORMAL: a commit is an append to the log, which survives a process kill;
    // checkpoints (save, pause, quit) sync the log and the database file.
    int configure(std::string& reason) {
        std::string mode;
        int rc = query(db, "PRAGMA journal_mode = WAL", [&](sqlite3_stmt* s) { mode = columnText(s, 0); });
        if (rc == SQLITE_OK && mode != "wal") {
            reason = "journal mode stays '" + mode + "'";
            return SQLITE_CANTOPEN;
        }
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK && reason.empty()) reason = errorText(db, rc);
        return rc;
    }

    int prepare(std::string& reason) {
        const unsigned flags = SQLITE_PREPARE_PERSISTENT;
        int rc = sqlite3_prepare_v3(db,
                                    "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                                    "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                                    -1, flags, &upsert, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v3(db, "DELETE FROM settings WHERE key = ?1", -1, flags, &erase, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db, "DELETE FROM settings", -1, flags, &clear, nullptr);
        if (rc != SQLITE_OK) reason = errorText(db, rc);
        return rc;
    }

    bool moveAside(std::string& moved) {
        std::string stamp = options.damagedStamp ? options.damagedStamp() : defaultStamp();
        fs::path target = dir / (std::string(kFileName) + ".damaged-" + stamp);
        std::error_code ec;
        for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n)
            target = dir / (std::string(kFileName) + ".damaged-" + stamp + "-" + std::to_string(n));
        fs::rename(path, target, ec);
        if (ec) return false;
        // The log and index belong to the moved file; a new settings.db must never replay them.
        fs::path wal = path.string() + "-wal";
        if (fs::exists(fs::symlink_status(wal, ec))) fs::rename(wal, target.string() + "-wal", ec);
        fs::remove(path.string() + "-shm", ec);
        moved = target.filename().string();
        return true;
    }

    // ---- writes ----

    int bindKey(sqlite3_stmt* stmt, const std::string& key) {
        return sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    }

    int run(sqlite3_stmt* stmt) {
        int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    int writeKey(const std::string& key) {
        auto it = values.find(key);
        if (it == values.end()) {
            int rc = bindKey(erase, key);
            return rc == SQLITE_OK ? run(erase) : rc;
        }
        int rc = bindKey(upsert, key);
        if (rc != SQLITE_OK) return rc;
        const SettingValue& v = it->second;
        if (auto* i = std::get_if<int>(&v))
            rc = sqlite3_bind_int(upsert, 2, *i);
        else if (auto* f = std::get_if<float>(&v))
            rc = sqlite3_bind_double(upsert, 2, static_cast<double>(*f));
        else {
            const auto& s = std::get<std::string>(v);
            rc = sqlite3_bind_text64(upsert, 2, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        if (rc != SQLITE_OK) {
            sqlite3_reset(upsert);
            sqlite3_clear_bindings(upsert);
            return rc;
        }
        return run(upsert);
    }

    int writePending() {
        if (clearPending) {
            int rc = run(clear);
            for (auto& [key, value] : values)
                if (rc == SQLITE_OK) rc = writeKey(key);
            return rc;
        }
        int rc = SQLITE_OK;
        for (const auto& key : dirty)
            if (rc == SQLITE_OK) rc = writeKey(key);
        return rc;
    }

    // Commits everything pending. One key alone is a single autocommit statement (the common case, one
    // log append); more go in one transaction so a retry lands whole or not at all.
    bool flush() {
        if (!db) {
            dirty.clear();
            clearPending = false;
            return !fallback;
        }
        if (dirty.empty() && !clearPending) return true;
        int rc = SQLITE_OK;
        if (!clearPending && dirty.size() == 1) {
            rc = writeKey(*dirty.begin());
        } else {
            rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            if (rc == SQLITE_OK) rc = writePending();
            if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK && !sqlite3_get_autocommit(db))
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        if (rc != SQLITE_OK) {
            if (!failing)
                Log::error(str("settings: cannot write '", path.string(), "' (", errorText(db, rc),
                               "); keeping the values in memory and retrying"));
            failing = true;
            return false;
        }
        dirty.clear();
        clearPending = false;
        if (failing) Log::info(str("settings: pending writes to '", path.string(), "' are committed"));
        failing = false;
        return true;
    }

    void set(std::string_view key, SettingValue value) {
        auto it = values.find(key);
        if (it != values.end() && it->second == value && !failing) return; // already committed as it is
        std::string k(key);
        if (it != values.end())
            it->second = std::move(value);
        else
            values.emplace(k, std::move(value));
        dirty.insert(std::move(k));
        flush();
    }
};

SettingsStore::SettingsStore() : impl_(std::make_unique<Impl>()) {}

SettingsStore::SettingsStore(const std::filesystem::path& dataDir, SettingsOptions options)
    : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    impl_->dir = dataDir;
    if (!dataDir.empty()) impl_->open();
}

SettingsStore::~SettingsStore() {
    if (impl_) close();
}
SettingsStore::SettingsStore(SettingsStore&&) noexcept = default;
SettingsStore& SettingsStore::operator=(SettingsStore&&) noexcept = default;

std::optional<SettingValue> SettingsStore::get(std::string_view key) const {
    auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return std::nullopt;
    return it->second;
}

int SettingsStore::getInt(std::string_view key, int defaultValue) const {
    auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return defaultValue;
    auto* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float SettingsStore::getFloat(std::string_view key, float defaultValue) const {
    auto it = impl_->values.find(key);
    if (it == impl_->values.end()) return defaultValue;
    auto* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string SettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
    auto it = impl_->values.find(key);
    if (it != impl_->values.end())
        if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}

bool SettingsStore::hasKey(std::string_view key) const {
    return impl_->values.find(key) != impl_->values.end();
}

void SettingsStore::setInt(std::string_view key, int value) {
    impl_->set(key, value);
}

void SettingsStore::setFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::warn(str("settings: refused to store NaN under '", key, "'"));
        return;
    }
    impl_->set(key, value);
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    impl_->set(key, std::string(value));
}

void SettingsStore::deleteKey(std::string_view key) {
    auto it = impl_->values.find(key);
    if (it == impl_->values.end() && !impl_->failing) return;
    if (it != impl_->values.end()) impl_->values.erase(it);
    impl_->dirty.insert(std::string(key));
    impl_->flush();
}

void SettingsStore::deleteAll() {
    if (impl_->values.empty() && !impl_->failing) return;
    impl_->values.clear();
    impl_->dirty.clear();
    impl_->clearPending = true;
    impl_->flush();
}

bool SettingsStore::save() {
    Impl& m = *impl_;
    if (!m.flush() || !m.db) return healthy();
    int rc = sqlite3_wal_checkpoint_v2(m.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    // A reader in another process can hold the log open; the commits are safe in it all the same.
    if (rc != SQLITE_OK && rc != SQLITE_BUSY)
        Log::warn(str("settings: checkpoint of '", m.path.string(), "' failed (", errorText(m.db, rc), ")"));
    return healthy();
}

void SettingsStore::close() {
    Impl& m = *impl_;
    if (!m.db) return;
    m.flush();
    m.closeDb();
}

bool SettingsStore::healthy() const {
    return !impl_->fallback && !impl_->failing && impl_->dirty.empty() && !impl_->clearPending;
}
bool SettingsStore::persistent() const {
    return impl_->db != nullptr;
}
const std::filesystem::path& SettingsStore::file() const {
    return impl_->path;
}
std::size_t SettingsStore::size() const {
    return impl_->values.size();
}

void SettingsStore::forEach(const std::function<void(const std::string&, const SettingValue&)>& visit) const {
    for (const auto& [key, value] : impl_->values)
        visit(key, value);
}

std::vector<std::pair<std::string, SettingValue>> SettingsStore::entries() const {
    return {impl_->values.begin(), impl_->values.end()};
}

std::optional<SettingsConnectionInfo> SettingsStore::connectionInfo() const {
    sqlite3* db = impl_->db;
    if (!db) return std::nullopt;
    SettingsConnectionInfo info;
    query(db, "PRAGMA journal_mode", [&](sqlite3_stmt* s) { info.journalMode = columnText(s, 0); });
    query(db, "PRAGMA synchronous", [&](sqlite3_stmt* s) { info.synchronous = sqlite3_column_int(s, 0); });
    query(db, "PRAGMA busy_timeout", [&](sqlite3_stmt* s) { info.busyTimeoutMs = sqlite3_column_int(s, 0); });
    return info;
}

// ---- the process-wide store ----

namespace {
std::unique_ptr<SettingsStore>& currentStore() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}
} // namespace

SettingsStore& StoredSettings::current() {
    auto& store = currentStore();
    if (!store) store = std::make_unique<SettingsStore>();
    return *store;
}

void StoredSettings::open(const std::filesystem::path& dataDir, SettingsOptions options) {
    close();
    currentStore() = std::make_unique<SettingsStore>(dataDir, std::move(options));
}

void StoredSettings::close() {
    auto& store = currentStore();
    if (!store) return;
    store->save();
    store.reset();
}

} // namespace engine
