#pragma once
// The players' progress, kept by the local server in an SQLite database (players.sqlite in
// a folder of its own, or in memory): for each player the state the server keeps of them as
// one JSON object (the player record, the stored items, the board), the highest change-event
// version it accepted, and every accepted record with its version. A player's state and the
// records that made it are written in one transaction, so a server stopped at any moment
// has either both or neither.
//
//   players (profile_id TEXT PRIMARY KEY, version INTEGER, state TEXT)
//   events  (profile_id TEXT, version INTEGER, record TEXT, PRIMARY KEY (profile_id, version))
//
// The world's own player (a log-in without a profile id) is kept under the id "".

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

class PlayerStore {
public:
    PlayerStore() = default;
    ~PlayerStore();
    PlayerStore(const PlayerStore&) = delete;
    PlayerStore& operator=(const PlayerStore&) = delete;

    // Opens the folder's database, making both; an empty folder keeps the players in memory
    // for this run only. `fresh` first removes what the folder kept.
    bool open(const std::string& folder, bool fresh, std::string& error);

    struct Kept {
        int version = 0;
        std::string state;  // JSON text
    };
    std::optional<Kept> player(const std::string& profileId) const;
    // The records accepted for the player, in version order.
    std::vector<std::string> records(const std::string& profileId) const;
    // The player's state with the records accepted since the last save, at once.
    bool save(const std::string& profileId, int version, const std::string& state,
              const std::vector<std::pair<int, std::string>>& accepted, std::string& error);

private:
    sqlite3* db_ = nullptr;
};
