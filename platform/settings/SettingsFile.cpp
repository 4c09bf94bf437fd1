#include "platform/settings/SettingsFile.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <climits>
#include <ctime>
#include <filesystem>
#include <limits>

namespace rw {

namespace {

// 'RWST' in the database header tells our store from any other SQLite file.
constexpr long long kApplicationId = 0x52575354;
// Raise this, with a migration, whenever the table changes shape.
constexpr long long kSchemaVersion = 1;

using Outcome = SettingsFile::Outcome;

Outcome classify(int rc) {
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT: return Outcome::Unreadable;
    default: return Outcome::Unavailable;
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

} // namespace

SettingsFile::OpenResult SettingsFile::open(const std::string& path,
                                            std::map<std::string, SettingValue>& values) {
    values.clear();
    OpenResult result;
    std::unique_ptr<SettingsFile> file(new SettingsFile());
    file->path_ = path;

    int rc = sqlite3_open_v2(path.c_str(), &file->db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        result.outcome = classify(rc);
        result.reason = file->db_ ? sqlite3_errmsg(file->db_) : sqlite3_errstr(rc);
        return result;
    }
    sqlite3_extended_result_codes(file->db_, 1);
    // Closing the last connection would otherwise fold the -wal into a file we may be about to
    // reject, changing the very bytes we promise to keep. Switched back on once the file is ours.
    sqlite3_db_config(file->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(file->db_, "main") == 1) {
        result.reason = "the file is read-only";
        return result;
    }

    Outcome outcome = file->prepare(result.reason);
    if (outcome == Outcome::Opened) outcome = file->load(values, result.reason);
    if (outcome == Outcome::Opened) {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) {
            outcome = Outcome::Unavailable;
            result.reason = "the file disappeared while it was being opened";
        } else {
            file->device_ = info.st_dev;
            file->inode_ = info.st_ino;
        }
    }
    result.outcome = outcome;
    if (outcome == Outcome::Opened) {
        sqlite3_db_config(file->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        result.file = std::move(file);
    } else {
        values.clear();
    }
    return result;
}

SettingsFile::Outcome SettingsFile::prepare(std::string& reason) {
    // Look before touching anything: a file that turns out not to be ours must be kept as it was.
    std::string check;
    if (int rc = queryText(db_, "PRAGMA quick_check", check); rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return classify(rc);
    }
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
        if (int rc = queryInt(db_, sql, *out); rc != SQLITE_OK) {
            reason = sqlite3_errmsg(db_);
            return classify(rc);
        }
    }
    bool fresh = applicationId == 0 && version == 0 && objects == 0;
    if (!fresh && applicationId != kApplicationId) {
        reason = "it is not a Roadwrath settings file";
        return Outcome::Unreadable;
    }
    if (!fresh && version != kSchemaVersion) {
        reason = "it has format version " + std::to_string(version) + " and this build reads version " +
                 std::to_string(kSchemaVersion);
        return Outcome::Unreadable;
    }

    // WAL with synchronous=NORMAL keeps every commit atomic across a crash or power loss without
    // an fsync per frame; a power loss may cost the last commits, never the file. Where WAL is not
    // available SQLite keeps its rollback journal, which is atomic too, only slower.
    std::string mode;
    if (int rc = queryText(db_, "PRAGMA journal_mode=WAL", mode); rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return classify(rc);
    }
    if (int rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return classify(rc);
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
        if (rc != SQLITE_OK) {
            reason = sqlite3_errmsg(db_);
            return classify(rc);
        }
    }
    return Outcome::Opened;
}

SettingsFile::Outcome SettingsFile::initialise(std::string& reason) {
    // One transaction, so a process killed here leaves an empty file that the next start
    // initialises again, never a file marked as ours without its table.
    const std::string sql = "BEGIN IMMEDIATE;"
                            "PRAGMA application_id = " + std::to_string(kApplicationId) + ";"
                            "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";"
                            "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
                            " WITHOUT ROWID;"
                            "COMMIT;";
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        reason = "a new settings file could not be written (" + std::string(sqlite3_errmsg(db_)) + ")";
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return Outcome::Unavailable;
    }
    return Outcome::Opened;
}

SettingsFile::Outcome SettingsFile::load(std::map<std::string, SettingValue>& values, std::string& reason) {
    OneShot select(db_, "SELECT key, type, value FROM settings");
    if (select.prepared() != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return select.prepared() == SQLITE_ERROR ? Outcome::Unreadable : classify(select.prepared());
    }
    sqlite3_stmt* row = select.get();
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
        const int storage = sqlite3_column_type(row, 2);
        const long long type = sqlite3_column_int64(row, 1);
        bool readable = sqlite3_column_type(row, 0) == SQLITE_TEXT;
        SettingValue value;
        if (type == static_cast<long long>(SettingType::Int) && storage == SQLITE_INTEGER) {
            const long long number = sqlite3_column_int64(row, 2);
            readable = readable && number >= INT_MIN && number <= INT_MAX;
            value = static_cast<int>(number);
        } else if (type == static_cast<long long>(SettingType::Float) && storage == SQLITE_FLOAT) {
            value = static_cast<float>(sqlite3_column_double(row, 2));
        } else if (type == static_cast<long long>(SettingType::Float) && storage == SQLITE_NULL) {
            // SQLite stores a NaN as NULL.
            value = std::numeric_limits<float>::quiet_NaN();
        } else if (type == static_cast<long long>(SettingType::String) && storage == SQLITE_TEXT) {
            value = columnString(row, 2);
        } else {
            readable = false;
        }
        if (!readable) {
            reason = "it holds a value of a kind this build does not know";
            return Outcome::Unreadable;
        }
        values.insert_or_assign(columnString(row, 0), std::move(value));
    }
    if (rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(db_);
        return classify(rc);
    }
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
    if (!ok) error = sqlite3_errmsg(db_);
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
    return info.st_dev == device_ && info.st_ino == inode_;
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
