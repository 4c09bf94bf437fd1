#include "platform/settings/SettingsFile.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <climits>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>

namespace rw {

namespace {

// 'RWST' in the database header tells our store from any other SQLite file.
constexpr long long kApplicationId = 0x52575354;
// Raise this, with a migration, whenever the table changes shape.
constexpr long long kSchemaVersion = 1;

// Another copy of the game on the same store holds the write lock only for its own short commit.
// At launch a few seconds of waiting beat showing the player an empty store; during play a frame
// must not stall long, and a commit that still finds the lock taken is simply tried again later.
constexpr int kLaunchBusyMillis = 3000;
constexpr int kFrameBusyMillis = 100;

using Outcome = SettingsFile::Outcome;

Outcome classify(int rc) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT: return Outcome::Unreadable;
    default: return Outcome::Unavailable;
    }
}

// Why the file cannot be used, in words a player can act on; SQLite's own text is kept where it
// is the only detail there is.
std::string plainWords(int rc, const std::string& detail) {
    switch (rc & 0xff) {
    case SQLITE_FULL: return "the disk is full";
    case SQLITE_READONLY: return "the settings file or its folder is read-only";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "another program, perhaps another copy of the game, is using the settings file";
    case SQLITE_CANTOPEN: return "the settings file or its folder cannot be written";
    case SQLITE_PERM:
    case SQLITE_AUTH: return "the game is not allowed to write the settings file";
    case SQLITE_IOERR: return "the disk reported an error (" + detail + ")";
    default: return detail;
    }
}

// A statement run once while opening; finalised however the opening ends.
class OneShot {
public:
    OneShot(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
    ~OneShot() { sqlite3_finalize(statement_); }
    OneShot(const OneShot&) = delete;
    OneShot& operator=(const OneShot&) = delete;

    int prepared() const { return rc_; }
    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_ = nullptr;
    int rc_ = SQLITE_OK;
};

int queryInt(sqlite3* db, const char* sql, long long& out) {
    OneShot query(db, sql);
    if (query.prepared() != SQLITE_OK) return query.prepared();
    int rc = sqlite3_step(query.get());
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    out = sqlite3_column_int64(query.get(), 0);
    return SQLITE_OK;
}

int queryText(sqlite3* db, const char* sql, std::string& out) {
    OneShot query(db, sql);
    if (query.prepared() != SQLITE_OK) return query.prepared();
    int rc = sqlite3_step(query.get());
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query.get(), 0));
    out = text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(query.get(), 0))) : std::string();
    return SQLITE_OK;
}

std::string columnString(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// SQLite lists every damaged page, one per line, under a heading; the log line names the first.
std::string firstProblem(const std::string& report) {
    size_t start = 0;
    while (start < report.size()) {
        size_t end = report.find('\n', start);
        if (end == std::string::npos) end = report.size();
        if (report.compare(start, 3, "***") != 0) return report.substr(start, end - start);
        start = end + 1;
    }
    return "no details";
}

void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // Static binding: every statement is reset before the strings it points into can change.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// The value of one row, or nothing when this build cannot read it.
std::optional<SettingValue> readValue(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT || sqlite3_column_type(row, 1) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    const long long type = sqlite3_column_int64(row, 1);
    const int storage = sqlite3_column_type(row, 2);
    if (type == static_cast<long long>(SettingType::Int) && storage == SQLITE_INTEGER) {
        const long long number = sqlite3_column_int64(row, 2);
        if (number < INT_MIN || number > INT_MAX) return std::nullopt;
        return static_cast<int>(number);
    }
    if (type == static_cast<long long>(SettingType::Float) && storage == SQLITE_FLOAT) {
        return static_cast<float>(sqlite3_column_double(row, 2));
    }
    // SQLite stores a NaN as NULL.
    if (type == static_cast<long long>(SettingType::Float) && storage == SQLITE_NULL) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    if (type == static_cast<long long>(SettingType::String) && storage == SQLITE_TEXT) return columnString(row, 2);
    return std::nullopt;
}

// A key as one log line can show it: control characters would break the line.
std::string printableKey(const std::string& key) {
    std::string shown;
    for (char c : key) shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    return shown;
}

// SQLite opens a file whose header asks for a newer write format read-only, whatever the disk
// allows; byte 18 of the header is that format (1 rollback journal, 2 WAL).
bool newerWriteFormat(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    unsigned char header[19] = {};
    const bool whole = std::fread(header, 1, sizeof header, file) == sizeof header;
    std::fclose(file);
    return whole && header[18] > 2;
}

bool exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// A -wal or journal file that may hold changes the main file lacks; anything else there (nothing,
// an empty file, a directory) holds none.
bool holdsChanges(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) > 0;
}

// A file:// name for SQLite's URI parser: every byte that could end or change the path is escaped.
std::string fileUri(const std::string& path) {
    static const char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            byte == '/' || byte == '-' || byte == '_' || byte == '.' || byte == '~') {
            uri += c;
        } else {
            uri += '%';
            uri += hex[byte >> 4];
            uri += hex[byte & 0xf];
        }
    }
    return uri + "?immutable=1";
}

} // namespace

SettingsFile::OpenResult SettingsFile::open(const std::string& path, std::map<std::string, SettingValue>& values,
                                            Attempt attempt) {
    const int busy = attempt == Attempt::Launch ? kLaunchBusyMillis : kFrameBusyMillis;
    OpenResult result = openAs(path, Access::ReadWrite, busy, values);
    if (attempt == Attempt::Retry || result.outcome != Outcome::Unavailable || !exists(path)) return result;

    // Saved progress is never hidden: a store that cannot be written is still shown.
    OpenResult reading = openForReading(path, values);
    if (reading.outcome == Outcome::Unavailable) return result;
    if (reading.outcome == Outcome::Opened) {
        reading.outcome = Outcome::ReadOnly;
        reading.reason = result.reason;
        reading.newerFormat = result.newerFormat;
    }
    return reading;
}

SettingsFile::OpenResult SettingsFile::openForReading(const std::string& path,
                                                      std::map<std::string, SettingValue>& values) {
    // With no -wal or journal holding changes the main file is complete and is read as it stands,
    // without locks: a locked read of a WAL store must write a -shm file, which a read-only folder
    // refuses, and which beside a read-only file would be left read-only too, blocking the very
    // writes we wait for. Only a locked read may call the file unreadable, though: an unlocked one
    // could have caught another program halfway through a write.
    if (!holdsChanges(path + "-wal") && !holdsChanges(path + "-journal")) {
        OpenResult unlocked = openAs(path, Access::Immutable, kFrameBusyMillis, values);
        if (unlocked.outcome == Outcome::Opened) return unlocked;
    }
    return openAs(path, Access::ReadOnly, kFrameBusyMillis, values);
}

SettingsFile::OpenResult SettingsFile::openAs(const std::string& path, Access access, int busyMillis,
                                              std::map<std::string, SettingValue>& values) {
    values.clear();
    OpenResult result;
    std::unique_ptr<SettingsFile> file(new SettingsFile());
    file->path_ = path;

    const int flags = access == Access::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                      : access == Access::ReadOnly ? SQLITE_OPEN_READONLY
                                                   : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    const std::string name = access == Access::Immutable ? fileUri(path) : path;
    int rc = sqlite3_open_v2(name.c_str(), &file->db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        result.outcome = classify(rc);
        result.reason = plainWords(rc, file->db_ ? sqlite3_errmsg(file->db_) : sqlite3_errstr(rc));
        return result;
    }
    sqlite3_extended_result_codes(file->db_, 1);
    sqlite3_busy_timeout(file->db_, busyMillis);
    // Closing the last connection would otherwise fold the -wal into a file we may be about to
    // reject, changing the very bytes we promise to keep. Switched back on once the file is ours.
    sqlite3_db_config(file->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (access == Access::ReadWrite && sqlite3_db_readonly(file->db_, "main") == 1) {
        result.reason = "the settings file is read-only";
        return result;
    }

    bool fresh = false;
    Outcome outcome = file->check(fresh, result.reason);
    // SQLite learns the file's write format from its header, so only once check() has read it.
    if (outcome == Outcome::Opened && access == Access::ReadWrite && sqlite3_db_readonly(file->db_, "main") == 1 &&
        newerWriteFormat(path)) {
        result.newerFormat = true;
        result.reason = "it is in a newer file format that this build can read but not write";
        return result;
    }
    if (outcome == Outcome::Opened && access == Access::ReadWrite) outcome = file->makeWritable(fresh, result.reason);
    // A new, empty file read without writing it has no table yet and holds nothing.
    if (outcome == Outcome::Opened && !(fresh && access != Access::ReadWrite)) {
        outcome = file->load(values, result.skipped, result.reason);
    }
    if (outcome == Outcome::Opened) outcome = file->recordIdentity(result.reason);
    result.outcome = outcome;
    result.identity = file->identity_;
    if (outcome != Outcome::Opened) {
        values.clear();
        result.skipped.clear();
    } else if (access == Access::ReadWrite) {
        sqlite3_busy_timeout(file->db_, kFrameBusyMillis);
        sqlite3_db_config(file->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        result.file = std::move(file);
    }
    return result;
}

SettingsFile::Outcome SettingsFile::recordIdentity(std::string& reason) {
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0) {
        reason = "the settings file disappeared while it was being opened";
        return Outcome::Unavailable;
    }
    identity_ = {info.st_dev, info.st_ino};
    return Outcome::Opened;
}

SettingsFile::Outcome SettingsFile::failure(int rc, std::string& reason) const {
    const Outcome outcome = classify(rc);
    reason = outcome == Outcome::Unavailable ? plainWords(rc, sqlite3_errmsg(db_)) : sqlite3_errmsg(db_);
    return outcome;
}

SettingsFile::Outcome SettingsFile::readFailure(int rc, std::string& reason) const {
    // A store of a few kilobytes cannot exhaust memory nor hold a value past SQLite's length limit:
    // SQLite reports one or the other when a damaged size field asks for more than it will ever
    // allocate. Moving the file aside keeps it, so even a real shortage would cost nothing that
    // cannot be recovered.
    if ((rc & 0xff) == SQLITE_NOMEM || (rc & 0xff) == SQLITE_TOOBIG) {
        reason = "it is damaged (reading it asks for more memory than any settings file needs)";
        return Outcome::Unreadable;
    }
    return failure(rc, reason);
}

SettingsFile::Outcome SettingsFile::check(bool& fresh, std::string& reason) {
    // Look before touching anything: a file that turns out not to be ours must be kept as it was.
    // These statements are always valid, so a plain error from them comes from the file itself
    // (a schema SQLite cannot parse) and no retry will ever read it.
    auto checkFailure = [this, &reason](int rc) {
        if ((rc & 0xff) != SQLITE_ERROR) return readFailure(rc, reason);
        reason = "its layout cannot be read (" + std::string(sqlite3_errmsg(db_)) + ")";
        return Outcome::Unreadable;
    };
    std::string check;
    if (int rc = queryText(db_, "PRAGMA quick_check", check); rc != SQLITE_OK) return checkFailure(rc);
    if (check != "ok") {
        reason = "it is damaged (" + firstProblem(check) + ")";
        return Outcome::Unreadable;
    }
    long long applicationId = 0;
    long long version = 0;
    long long objects = 0;
    for (auto [sql, out] : {std::pair{"PRAGMA application_id", &applicationId},
                            std::pair{"PRAGMA user_version", &version},
                            std::pair{"SELECT count(*) FROM sqlite_master", &objects}}) {
        if (int rc = queryInt(db_, sql, *out); rc != SQLITE_OK) return checkFailure(rc);
    }
    fresh = applicationId == 0 && version == 0 && objects == 0;
    if (!fresh && applicationId != kApplicationId) {
        reason = "it is not a Roadwrath settings file";
        return Outcome::Unreadable;
    }
    if (!fresh && version != kSchemaVersion) {
        reason = "it has format version " + std::to_string(version) + " and this build reads version " +
                 std::to_string(kSchemaVersion);
        return Outcome::Unreadable;
    }
    return Outcome::Opened;
}

SettingsFile::Outcome SettingsFile::makeWritable(bool fresh, std::string& reason) {
    // WAL with synchronous=NORMAL keeps every commit atomic across a crash or power loss without
    // an fsync per frame; a power loss may cost the last commits, never the file. Where WAL is not
    // available SQLite keeps its rollback journal, which is atomic too, only slower.
    std::string mode;
    if (int rc = queryText(db_, "PRAGMA journal_mode=WAL", mode); rc != SQLITE_OK) return failure(rc, reason);
    if (int rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        return failure(rc, reason);
    }
    if (fresh) {
        if (Outcome outcome = initialise(reason); outcome != Outcome::Opened) return outcome;
    }

    struct Slot {
        sqlite3_stmt** statement;
        const char* sql;
    };
    const Slot slots[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_, "INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)"},
        {&deleteOne_, "DELETE FROM settings WHERE key = ?1"},
        {&deleteEvery_, "DELETE FROM settings"},
    };
    for (const Slot& slot : slots) {
        int rc = sqlite3_prepare_v3(db_, slot.sql, -1, SQLITE_PREPARE_PERSISTENT, slot.statement, nullptr);
        if (rc == SQLITE_ERROR) {
            reason = "its settings table is missing or has other columns (" + std::string(sqlite3_errmsg(db_)) + ")";
            return Outcome::Unreadable;
        }
        if (rc != SQLITE_OK) return failure(rc, reason);
    }
    return Outcome::Opened;
}

SettingsFile::Outcome SettingsFile::initialise(std::string& reason) {
    // One transaction, so a process killed here leaves an empty file that the next start
    // initialises again, never a file marked as ours without its table. A second copy of the game
    // starting on the same new file waits for the first and then finds its table already made.
    const std::string sql = "BEGIN IMMEDIATE;"
                            "PRAGMA application_id = " + std::to_string(kApplicationId) + ";"
                            "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";"
                            "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
                            " value) WITHOUT ROWID;"
                            "COMMIT;";
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        reason = "a new settings file could not be written (" + plainWords(rc, sqlite3_errmsg(db_)) + ")";
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return Outcome::Unavailable;
    }
    return Outcome::Opened;
}

SettingsFile::Outcome SettingsFile::load(std::map<std::string, SettingValue>& values,
                                         std::vector<std::string>& skipped, std::string& reason) {
    OneShot select(db_, "SELECT key, type, value FROM settings");
    if (select.prepared() != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return select.prepared() == SQLITE_ERROR ? Outcome::Unreadable : readFailure(select.prepared(), reason);
    }
    sqlite3_stmt* row = select.get();
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
        // One row this build cannot read costs that key, not the player's whole store. The row stays
        // in the file: only the player's own write of that key replaces it.
        std::optional<SettingValue> value = readValue(row);
        if (!value) {
            skipped.push_back("\"" + printableKey(columnString(row, 0)) + "\"");
            continue;
        }
        values.insert_or_assign(columnString(row, 0), std::move(*value));
    }
    if (rc != SQLITE_DONE) return readFailure(rc, reason);
    return Outcome::Opened;
}

SettingsFile::~SettingsFile() {
    for (sqlite3_stmt* statement : {begin_, commit_, rollback_, upsert_, deleteOne_, deleteEvery_}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db_);
}

bool SettingsFile::run(sqlite3_stmt* statement, std::string& error) {
    const int rc = sqlite3_step(statement);
    const bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok) error = plainWords(rc, sqlite3_errmsg(db_));
    sqlite3_reset(statement);
    return ok;
}

void SettingsFile::rollback() {
    // A failed COMMIT may already have rolled the transaction back, or may have left it open.
    if (sqlite3_get_autocommit(db_)) return;
    sqlite3_step(rollback_);
    sqlite3_reset(rollback_);
}

bool SettingsFile::write(bool clearAll, const std::set<std::string>& keys,
                         const std::map<std::string, SettingValue>& values, std::string& error) {
    if (!run(begin_, error)) return false;
    bool ok = !clearAll || run(deleteEvery_, error);
    for (auto key = keys.begin(); ok && key != keys.end(); ++key) {
        const auto found = values.find(*key);
        if (found == values.end()) {
            if (clearAll) continue;
            bindText(deleteOne_, 1, *key);
            ok = run(deleteOne_, error);
            continue;
        }
        const SettingValue& value = found->second;
        bindText(upsert_, 1, *key);
        sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
        if (const int* number = std::get_if<int>(&value)) {
            sqlite3_bind_int(upsert_, 3, *number);
        } else if (const float* real = std::get_if<float>(&value)) {
            sqlite3_bind_double(upsert_, 3, static_cast<double>(*real));
        } else {
            bindText(upsert_, 3, std::get<std::string>(value));
        }
        ok = run(upsert_, error);
    }
    if (ok) ok = run(commit_, error);
    if (!ok) rollback();
    return ok;
}

bool SettingsFile::stillAtPath() const {
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0) return false;
    return FileIdentity{info.st_dev, info.st_ino} == identity_;
}

std::string moveSettingsFileAside(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);

    std::error_code ec;
    auto taken = [&ec](const std::string& name) {
        return fs::exists(fs::symlink_status(name, ec)) || fs::exists(fs::symlink_status(name + "-wal", ec)) ||
               fs::exists(fs::symlink_status(name + "-shm", ec));
    };
    const std::string base = path + ".unreadable-" + stamp;
    std::string target = base;
    for (int n = 2; taken(target); ++n) target = base + "-" + std::to_string(n);

    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    // The companions keep their pairing with the main file, so the moved copy still opens whole.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string companion = path + suffix;
        if (!fs::exists(fs::symlink_status(companion, ec))) continue;
        fs::rename(companion, target + suffix, ec);
        if (ec) {
            error = "the file went to " + target + " but its " + suffix + " file could not follow (" + ec.message() + ")";
            return {};
        }
    }
    return target;
}

} // namespace rw
