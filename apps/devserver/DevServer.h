#pragma once
// A small local game server for development and tests: it serves one sample world from a
// folder (the log-in's game data, content files with a manifest), checks every API call's
// signature, records the change events it receives (each version once, in order) and
// acknowledges them; every player record ("userInfo") an answer carries says the server's time
// ("serverTime"), as the real server's do. It applies the game's rules (GameRules.h) to the player's core actions,
// keeping the player record and storage they change:
//   buyItem of the constants' `energyPurchaseItemId`: one energy point each, no more than
//     are missing from the maximum (refused when full); the energy regenerates as the
//     client reckons it, and a "startArenaCooldown" at a campaign arena spends
//     `arenaEnergyCost` of it
//   breedCitizen: two creatures of the player's board that may be parents, a breeding cave
//     and the price (normal, or boosted in its currency) make an egg of a kind rolled from
//     the parents' kinds and their hybrids by rarity; anything else is refused
//   startMining: a tunnel's tool the player holds, with no more moves than it gives; the
//     tools are taken. The round's "cmpce" pays its repairs and stores each find that the
//     tunnel's loot gives, as the client rolls it
//   "attackcitizen" that beats an enemy: its prizes as far as the enemy's campaign level,
//     tournament round or the win-loss loot pays them, and one of the level the player
//     fights next moves the saved "currentLevel" on; "bife" buys an item for gems
// Items given are stored, or credited (coins, food, gems, energy) by their reward type.
// Each player's progress (PlayerEvents.h says what the change events change) is kept in a
// database (PlayerStore.h) and is what their next log-in starts from; the change-event
// versions are counted per player.
//
// World folder:
//   gameData.json   the log-in answer's "gameData"; "{{server}}" in it becomes the server's
//                   address ("http://host:port", or https with TLS), "{{day-SECONDS}}" and
//                   "{{day+SECONDS}}" (in every world file) the time that long before or after
//                   the start of the day (UTC) the server starts on
//   additions/      optional changes to the game data, served only when asked for
//                   (Options::gameDataAdditions): screens that come up by themselves after
//                   log-in, which would stand in the way of every other use of the world, and
//                   states a test forces
//   content/        files served under /content/ (ranges honoured), listed in the
//                   manifest served as /manifest.sqlite (with a mutation seed, damaged
//                   copies are served and listed)
//   players/ID.json the game-data members of the player whose log-in names "profileId" ID,
//                   in place of the world's ("{{server}}" as above); a log-in without a
//                   profile id plays the world's own player, one naming no such file is
//                   refused
//
// It answers "processAppleStoreTransactions": each purchase record's receipt is checked
// (ReceiptCheck.h) with the server's own receipt key, and a valid one grants the amount of
// the world's "storeProductInfos" entry for its product, times its quantity, once per
// transaction identifier. Every record it has judged (granted, refused, failed, or
// granted before) is listed in "processedIds"; "success" says whether anything was
// granted; the player's premium balance comes back as game data. The test store's receipt
// counts only in test-store mode.
//
// It answers "setUserName": a name of 1 to 20 characters without control characters and
// not blank is accepted, recorded and given to the player record; any other is refused with
// a server dialog. A non-empty "setAccountName" is accepted the same way. "getGroupData"
// answers the group members, neighbour requests and suggested players of the world's
// neighbours.json (time-stamped "groupMarker"); "sendGifts" counts the listed neighbours whose
// "canSendGift" is set; "requestPart", the two invitations and "removeGroupMember" are
// accepted; "getNextOpponentBoard" names the neighbour Bram. Each social call is recorded.
//
// It is also the client's analytics log collector (the client's --log-url): groups of log
// records posted to /log are decoded and kept; and its crash-report collector (the
// client's --crash-host): the forms posted to /crash.php are kept.

#include <cstdint>
#include <condition_variable>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/platform/foundation/Dictionary.h"

class DevServer {
public:
    // One analytics record as the collector decoded it.
    struct LogRecord {
        std::string category;
        int priority = 0;
        long long milliseconds = 0;
        std::string trackId;
        std::string schemaMd5;
        std::vector<std::string> values;
        std::string messageMd5;
    };

    struct Options {
        std::string worldDirectory;
        // JSON files of the world folder ("additions/notices.json") added to the log-in's game
        // data in order, each changing entries as WorldAdditions.h says.
        std::vector<std::string> gameDataAdditions;
        std::string host = "127.0.0.1";
        int port = 0;  // 0 picks a free port
        // Calls of these methods are answered with HTTP 500 and carry nothing in (tests
        // of a client whose call failed).
        std::set<std::string> failingMethods;
        // The folder of the players' progress (PlayerStore.h), which then outlives
        // the server; empty keeps it in memory, so each server starts from the world.
        std::string progressDirectory;
        bool freshProgress = false;  // the folder's players start again from the world
        // PEM files of the server's certificate chain and key: with both, it answers
        // https only.
        std::string certificateFile;
        std::string privateKeyFile;
        // Test-only: every answer and content file is damaged (see Mutator), reproducibly
        // from this seed.
        std::optional<uint64_t> mutateSeed;
        // The key the platform store signs receipts with; it never leaves the server.
        std::string receiptKey = "fake-store-test-key";
        // Takes the test store's purchases ("QA PURCHASE RECEIPT").
        bool testStore = false;
    };

    explicit DevServer(Options options);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Loads the world and starts answering on a thread of its own; false with the reason.
    bool start(std::string& error);
    void stop();
    int port() const;
    std::string hostAndPort() const;
    std::string baseUrl() const;  // "http://host:port", or https with TLS

    // What arrived so far (thread-safe copies).
    std::vector<std::string> receivedChangeEvents() const;  // records, in version order
    int changeEventVersion() const;
    std::vector<std::string> calledMethods() const;  // every signed call, in order
    size_t refusedCalls() const;                     // calls whose signature was wrong
    std::vector<LogRecord> receivedLogRecords() const;  // in the order they arrived
    std::string logUrl() const;                          // where the client posts them
    // The fields of each crash report posted to /crash.php, in the order they arrived.
    std::vector<std::map<std::string, std::string>> receivedCrashReports() const;
    size_t contentRequests(const std::string& file) const;  // requests of /content/<file>
    std::vector<std::string> acceptedUserNames() const;      // "setUserName" names accepted, in order
    // "buyItem", "buyCash", "buyCrate", "buyBundle" and "getStoredItems" calls as "METHOD
    // PARAMETERS" (JSON), in order.
    std::vector<std::string> purchaseCalls() const;
    std::vector<std::string> grantedTransactions() const;    // store purchases granted, in order
    long long favorBalance(const std::string& profileId) const;  // "" the world's own player
    // The player's "userInfo", "storedItems" and "board" as purchases, packs, change events and
    // the game's rules left them (copies).
    Ref<Dictionary> purchasedState(const std::string& profileId) const;
    // The social calls answered, in order: "setAccountName NAME", "inviteWithAccountName NAME",
    // "inviteWithProfileId ID", "removeGroupMember ID", "sendGifts ITEM IDS", "requestPart PART IDS"
    // (ids sorted, joined by ","), "postComment PROFILE TEXT" (the text as it arrived,
    // percent-escaped), "deleteComment ID", "block ID", "unblock ID".
    std::vector<std::string> socialCalls() const;
    // The neighbours' boards asked for, in order: "PROFILE VERSION" ("PROFILE" without one).
    std::vector<std::string> boardRequests() const;
    // Every call's "facebookAccessToken" as "METHOD TOKEN" ("METHOD " for an empty one), in order.
    std::vector<std::string> socialTokens() const;
    // The maker-account calls answered ("setCredentials", "authenticateWithCredentials",
    // "sendPasswordReset", "linkToPlatform"), each as "METHOD KEYS": which of "accountName",
    // "email", "fbuid", "gcid", "password" and "username" it carried, joined by ",". A
    // credential call whose parameters are in the address is refused.
    std::vector<std::string> accountCalls() const;
    // The "breedCitizen" calls, each as "PARENT1 PARENT2 BOOSTED" (citizen ids), in order.
    std::vector<std::string> breedingCalls() const;

    // Later uploads ("applyChanges") are answered with this call result, a JSON object
    // such as {"success":0}; empty answers them with plain success again.
    void setUploadAnswer(const std::string& callResult);
    // The next `count` log-ins are refused: their call result is {"success":0}.
    void refuseNextLogins(int count);
    // While held, log-in answers wait (other calls are answered); releasing sends them.
    void holdLogins(bool hold);
    size_t waitingLogins() const;
    // While held (a method named), its calls wait: before the change events they carry are
    // taken, or after, before they are answered; an empty method releases them.
    void holdCalls(const std::string& method, bool afterEvents);
    size_t waitingCalls() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
