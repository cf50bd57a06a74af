#include "apps/devserver/PlayerStore.h"

#include <sqlite3.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS players (profile_id TEXT PRIMARY KEY, version INTEGER NOT NULL, state TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS events (profile_id TEXT NOT NULL, version INTEGER NOT NULL, record TEXT NOT NULL,"
    " PRIMARY KEY (profile_id, version));";

// A prepared statement, finalized when it goes.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool valid() const { return statement_ != nullptr; }
    Statement& text(int index, const std::string& value) {
        sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& integer(int index, long long value) {
        sqlite3_bind_int64(statement_, index, value);
        return *this;
    }
    int step() { return statement_ ? sqlite3_step(statement_) : SQLITE_ERROR; }
    void reset() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    std::string columnText(int index) const {
        const unsigned char* bytes = sqlite3_column_text(statement_, index);
        return bytes ? std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(sqlite3_column_bytes(statement_, index))) : std::string();
    }
    long long columnInteger(int index) const { return sqlite3_column_int64(statement_, index); }

private:
    sqlite3_stmt* statement_ = nullptr;
};
}  // namespace

PlayerStore::~PlayerStore() { sqlite3_close(db_); }

bool PlayerStore::open(const std::string& folder, bool fresh, std::string& error) {
    std::string path = ":memory:";
    if (!folder.empty()) {
        std::error_code ec;
        if (fresh) fs::remove(fs::path(folder) / "players.sqlite", ec);
        fs::create_directories(folder, ec);
        if (!fs::is_directory(folder, ec)) {
            error = "cannot make the progress folder " + folder + (ec ? ": " + ec.message() : std::string());
            return false;
        }
        path = (fs::path(folder) / "players.sqlite").string();
    }
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        error = "cannot open " + path + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
        return false;
    }
    sqlite3_busy_timeout(db_, 2000);
    char* message = nullptr;
    if (sqlite3_exec(db_, kSchema, nullptr, nullptr, &message) != SQLITE_OK) {
        error = "cannot use " + path + ": " + (message ? message : "unknown error");
        sqlite3_free(message);
        return false;
    }
    return true;
}

std::optional<PlayerStore::Kept> PlayerStore::player(const std::string& profileId) const {
    Statement query(db_, "SELECT version, state FROM players WHERE profile_id = ?");
    if (!query.valid() || query.text(1, profileId).step() != SQLITE_ROW) return std::nullopt;
    return Kept{static_cast<int>(query.columnInteger(0)), query.columnText(1)};
}

std::vector<std::string> PlayerStore::records(const std::string& profileId) const {
    std::vector<std::string> out;
    Statement query(db_, "SELECT record FROM events WHERE profile_id = ? ORDER BY version");
    if (!query.valid()) return out;
    query.text(1, profileId);
    while (query.step() == SQLITE_ROW) out.push_back(query.columnText(0));
    return out;
}

bool PlayerStore::save(const std::string& profileId, int version, const std::string& state,
                       const std::vector<std::pair<int, std::string>>& accepted, std::string& error) {
    if (!db_) {
        error = "the players' database is not open";
        return false;
    }
    bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    {
        Statement event(db_, "INSERT OR IGNORE INTO events VALUES (?, ?, ?)");
        for (const auto& [eventVersion, record] : accepted) {
            ok = ok && event.valid() && event.text(1, profileId).integer(2, eventVersion).text(3, record).step() == SQLITE_DONE;
            event.reset();
        }
    }
    Statement write(db_, "INSERT OR REPLACE INTO players VALUES (?, ?, ?)");
    ok = ok && write.valid() && write.text(1, profileId).integer(2, version).text(3, state).step() == SQLITE_DONE;
    if (!ok) {
        error = sqlite3_errmsg(db_);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    return true;
}
