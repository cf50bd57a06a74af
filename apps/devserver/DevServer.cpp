#include "apps/devserver/DevServer.h"

#include <httplib.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "apps/devserver/GameRules.h"
#include "apps/devserver/Mutator.h"
#include "apps/devserver/PlayerEvents.h"
#include "apps/devserver/PlayerStore.h"
#include "apps/devserver/WorldAdditions.h"
#include "apps/devserver/ReceiptCheck.h"
#include "base/PAL/JsonParser.h"
#include "base/Q7Log/LogFormat/LogItem.pb.h"
#include "base/PAL/StringUtilPal.h"
#include "base/platform/foundation/Utf8.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Api/Hmac.h"
#include "vannic/framework/Items/PackContents.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kSuccess = R"({"callResult":{"success":1}})";
// A world file larger than this is refused rather than read.
constexpr std::uintmax_t kMaxWorldFileBytes = 16u << 20;
// The longest user name accepted, in characters.
constexpr size_t kLongestUserName = 20;
constexpr int kStorePackCategory = 99;  // the store's coin and food packs
constexpr int kCoinReward = 2;
constexpr int kFoodReward = 15;
constexpr int kBuildingCategory = 3;
constexpr int kBreedingCaveSubcategory = 5;
// Reward types of items that credit a balance instead of being stored.
constexpr int kFavorItemReward = 14;
constexpr int kCreditCoins = 16, kCreditEnergy = 17, kCreditFood = 19, kCreditFavor = 20, kCreditBundle = 21, kCreditEnergyOverMax = 23;

bool readFile(const fs::path& path, std::string& out, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        error = "cannot read " + path.string() + ": " + ec.message();
        return false;
    }
    if (size > kMaxWorldFileBytes) {
        error = path.string() + " is larger than the world allows";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        error = "cannot read " + path.string();
        return false;
    }
    out = text.str();
    return true;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// The records of a posted LogItemGroup; false when the body is not one.
bool decodeLogGroup(const std::string& body, std::vector<DevServer::LogRecord>& records) {
    Q7Log::LogItemGroup group;
    if (!group.ParseFromString(body)) return false;
    for (const std::string& bytes : group.serializedlogitems()) {
        Q7Log::LogItemV2 item;
        Q7Log::LogMessageV2 message;
        if (!item.ParseFromString(bytes) || !message.ParseFromString(item.serializedmessage())) return false;
        DevServer::LogRecord record;
        record.category = item.category();
        record.priority = item.priority();
        record.milliseconds = static_cast<long long>(item.timestampmilliseconds());
        record.trackId = message.trackid();
        record.schemaMd5 = message.schemamd5();
        record.values.assign(message.values().begin(), message.values().end());
        record.messageMd5 = message.messagemd5();
        records.push_back(std::move(record));
    }
    return true;
}

// "{{day}}", "{{day+SECONDS}}" and "{{day-SECONDS}}" in the world's files become that time
// from the start of the day (UTC) the server starts on: a JSON string that is only the token
// becomes the number, a token inside a string its digits. The world's dates stay as near the
// day it is played as they were written, and the same all day (a player in game time starts
// the day at its beginning).
std::string withRelativeTimes(std::string text, long long now) {
    static const std::string open = "{{day";
    constexpr long long kDay = 86400;
    const long long day = now - now % kDay;
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        size_t end = at + open.size();
        long long offset = 0;
        if (end < text.size() && (text[end] == '+' || text[end] == '-')) {
            const bool later = text[end] == '+';
            size_t digits = end + 1;
            while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])) && digits - end <= 12) ++digits;
            if (digits == end + 1) {
                at = end;
                continue;
            }
            offset = std::atoll(text.substr(end + 1, digits - end - 1).c_str());
            if (!later) offset = -offset;
            end = digits;
        }
        if (text.compare(end, 2, "}}") != 0) {
            at = end;
            continue;
        }
        end += 2;
        const bool quoted = at > 0 && text[at - 1] == '"' && end < text.size() && text[end] == '"';
        const std::string value = std::to_string(day + offset);
        if (quoted) text.replace(at - 1, end + 1 - (at - 1), value);
        else text.replace(at, end - at, value);
        at += value.size() - (quoted ? 1 : 0);
    }
    return text;
}

// Every player record an answer carries says the server's time, as the real server's do: the
// client takes its clock's skew from it.
std::string withServerTime(const std::string& answer, long long serverTime) {
    if (answer.find("\"userInfo\"") == std::string::npos) return answer;
    Ref<Dictionary> document = JsonParser::JSONValue(answer).as<Dictionary>();
    Ref<Dictionary> data = document ? document->dictionaryForKey("gameData") : nullptr;
    Ref<Dictionary> player = data ? data->dictionaryForKey("userInfo") : nullptr;
    if (!player) return answer;
    player = player->mutableCopy();
    player->setLongLong(serverTime, "serverTime");
    data = data->mutableCopy();
    data->setObject(Value(player), "userInfo");
    document = document->mutableCopy();
    document->setObject(Value(data), "gameData");
    return JsonParser::writeObjectToString(Value(document)).str();
}

// Why a user name is refused; empty when it is accepted.
std::string userNameRefusal(const std::string& name) {
    if (!utf8IsValid(name)) return "That name cannot be read.";
    size_t characters = 0;
    bool blank = true;
    for (size_t i = 0; i < name.size(); ++characters) {
        const char32_t c = utf8Decode(name, i);
        if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return "A name cannot hold control characters.";
        if (c != U' ') blank = false;
    }
    if (blank) return "Please type a name.";
    if (characters > kLongestUserName) return "A name has at most " + std::to_string(kLongestUserName) + " characters.";
    return {};
}

// The version a change-event record starts with; 0 when it does not start with one.
int recordVersion(const std::string& record) {
    int version = 0;
    for (char c : record) {
        if (c < '0' || c > '9') return c == ',' ? version : 0;
        if (version > 100000000) return 0;
        version = version * 10 + (c - '0');
    }
    return 0;
}
}  // namespace

namespace {
// A success whose game data patch the player record with the one member.
std::string callResultWithPlayer(const char* key, const String& value);
std::string answerText(const Ref<Dictionary>& result, const Ref<Dictionary>& data = nullptr);
}  // namespace

struct DevServer::State {
    Options options;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = -1;
    fs::path manifestPath;

    mutable std::mutex mutex;
    std::string gameDataTemplate;
    Ref<Dictionary> gameData;  // the template with this server's address, read once
    std::map<std::string, Ref<Dictionary>> players;  // profile id: game-data members of the player
    std::vector<std::string> userNames;  // accepted by "setUserName"
    std::vector<std::string> purchaseCalls;  // "METHOD PARAMETERS" of every purchase call
    std::map<std::string, std::string> sessionPlayers;  // session token: profile id ("" the world's player)
    std::map<std::string, long long> favorBalances;     // profile id: premium balance after purchases
    std::map<std::string, long long> catalogue;         // product identifier: amount, from the world
    std::set<std::string> judgedTransactions;           // every purchase record judged once
    std::vector<std::string> granted;                   // transactions granted, in order
    Ref<Array> neighbours;                // the world's group members ("neighbours.json"), or nil
    Ref<Array> groupInvites;              // its neighbour requests, or nil
    Ref<Array> suggestedGroupInvites;     // its players suggested for an invitation, or nil
    Ref<Array> karmaList;                 // its karma board, or nil
    std::vector<std::string> socialCalls;  // "method argument", in order
    std::vector<std::string> breedingCalls;  // "parent1 parent2 boosted", in order
    // The inbox ("inbox.json"): the news "getNews2" sends, the walls by profile id ("me" the
    // player's own) and the players the player has blocked.
    Ref<Dictionary> inboxNews;
    Ref<Dictionary> walls;
    Ref<Array> blockedUsers;
    int nextStoryId = 9000;
    std::vector<std::string> boardRequests;  // "profile version", in order
    std::vector<std::string> socialTokens;  // "method token", in order
    String signingKey;  // the game's, read once at start
    String secondSigningKey;
    std::vector<std::string> events;
    int changeEventVersion = 0;  // the highest accepted of any player
    PlayerStore store;
    std::map<std::string, int> versions;  // profile id: the highest change-event version accepted
    std::map<std::string, std::vector<std::pair<int, std::string>>> accepted;  // profile id: records not yet kept
    std::map<std::string, Ref<Dictionary>> boards;  // profile id: the board its change events change
    std::map<std::string, Ref<Dictionary>> members;  // profile id: the other game-data members they change
    int& versionOf(const std::string& profileId);
    // The log-in's game data with what the player's progress changed in it.
    Ref<Dictionary> keptGameData(const Ref<Dictionary>& data, const std::string& profileId);
    // Every player the server has in hand, with the records accepted since, into the store.
    void keepPlayers();
    // The player's history as the playback tool reads it, in arrival order: each change
    // event, each blocking call with its answer and each gift handed over, as the JSON text
    // of one record array.
    std::vector<std::string> history;
    std::set<std::string> giftsHandedOver;
    std::vector<std::string> methods;
    size_t refused = 0;
    std::vector<LogRecord> logRecords;
    std::vector<std::map<std::string, std::string>> crashReports;
    int sessions = 0;
    std::string uploadCallResult;  // empty: plain success
    int loginsToRefuse = 0;
    bool loginsHeld = false;
    size_t loginsWaiting = 0;
    std::condition_variable loginsReleased;
    std::string heldMethod;  // calls of it wait, before or after their change events are taken
    bool heldAfterEvents = false;
    size_t callsWaiting = 0;
    std::condition_variable callsReleased;
    void waitWhileHeld(std::unique_lock<std::mutex>& lock, const String& method, bool afterEvents) {
        if (heldMethod.empty() || method.view() != heldMethod || heldAfterEvents != afterEvents) return;
        ++callsWaiting;
        callsReleased.wait(lock, [&] { return heldMethod.empty(); });
        --callsWaiting;
    }
    std::optional<Mutator> mutator;
    uint64_t answers = 0;        // answers sent, the stream of the next one's damage
    fs::path contentDirectory;  // what /content serves
    std::map<std::string, size_t> contentServed;  // answers per content path

    bool writeMutatedContent(const fs::path& folder, std::string& error);

    std::string baseUrl() const {
        return (options.certificateFile.empty() ? "http://" : "https://") + options.host + ":" + std::to_string(port);
    }
    bool loadWorld(std::string& error);
    bool readGameData(std::string& error);
    bool writeManifest(std::string& error);
    void handleApi(const httplib::Request& req, httplib::Response& res);
    // The time of the call being answered: the client's game time when it plays in one (its
    // "X-Game-Time" header, seconds since 1970), else this machine's clock.
    double callTime = 0;
    long long now() const {
        return callTime > 0 ? static_cast<long long>(callTime)
                            : static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(
                                                         std::chrono::system_clock::now().time_since_epoch())
                                                         .count());
    }
    void collectLogs(const httplib::Request& req, httplib::Response& res);
    // The log-in's game data for the player as the world starts them; nil for a profile id
    // the world does not hold.
    Ref<Dictionary> loginGameData(const std::string& profileId);
    std::string loginAnswer(const Ref<Dictionary>& data, const std::string& profileId);
    std::string playbackCheckpointAnswer(const Ref<Dictionary>& data, const std::string& profileId);
    std::string playbackAnswer(const Ref<Dictionary>& parameters);
    void recordHistory(const std::string& method, const Ref<Dictionary>& parameters, const std::string& answer);
    std::string storeTransactionsAnswer(const Ref<Dictionary>& parameters, const std::string& profileId);
    long long& balanceOf(const std::string& profileId);
    // The market's purchases against the player's balances: the new player record (and stored
    // items) as game data, or a refusal when the item is unknown or too dear.
    std::string buyAnswer(const String& method, const Ref<Dictionary>& parameters, const std::string& profileId);
    // The result dialog of a crate whose info names what it gives; nil otherwise.
    Ref<Dictionary> crateResult(const Ref<Dictionary>& crate) const;
    std::map<std::string, Ref<Dictionary>> buyers;       // profile id: the player record purchases change
    std::map<std::string, Ref<Dictionary>> buyerStores;  // profile id: the stored items purchases add to
    std::string setUserNameAnswer(const Ref<Dictionary>& parameters, const std::string& profileId);
    std::string setAccountNameAnswer(const Ref<Dictionary>& parameters);
    // The maker-account calls: the credentials of the session's player, a log-in by name,
    // a reset mail and the Game Center link.
    std::string accountAnswer(const std::string& method, const Ref<Dictionary>& parameters, const std::string& profileId);
    std::map<std::string, std::string> accountNames;  // lower-cased account name: profile id
    std::vector<std::string> accountCalls;             // "METHOD KEYS", keys sorted, joined by ","
    std::string groupDataAnswer();
    std::string karmaListAnswer();
    // The world event: its records as the game data holds them, kept up with the prizes and
    // purchases the client reports; the prize wheel lands on its wedges in turn.
    std::string worldEventAnswer(bool withEvent);
    void applyWorldEventRecord(const std::vector<std::string>& fields);
    // An answered neighbour request: the player asking leaves the requests, so it is not asked
    // again at the next log-in; accepted ("agice") they join the neighbours, so the group, a
    // visit and a gift know them, rejected ("rgice") they do not.
    void applyGroupRecord(const std::vector<std::string>& fields);
    // A gift of the news the player takes: accepted ("ag") its item and quantity are stored and
    // it shows accepted, ignored ("ig") it is left out; each once, kept with the progress.
    void applyGiftRecord(const std::string& profileId, const std::vector<std::string>& fields);
    std::map<std::string, Ref<Dictionary>> giftsTaken;  // profile id: gift id -> 1 accepted, 0 ignored
    std::string bonusSpinAnswer(const Ref<Dictionary>& parameters);
    // A breeding in the player's cave by the game's rules (GameRules.h): two creatures of the
    // player's board that may be parents, a breeding cave, the price paid; the egg rolled.
    std::string breedingAnswer(const Ref<Dictionary>& parameters, const std::string& profileId);
    // A mining round starts with one of the tunnels' tools the player holds, with no more
    // moves than a tool gives; the tools are taken.
    std::string startMiningAnswer(const Ref<Dictionary>& parameters, const std::string& profileId);
    struct MiningRound {
        int toolItemId = 0;
        long long startingMoves = 0;
    };
    std::map<std::string, MiningRound> miningRounds;  // profile id: the round started and not yet recorded
    std::map<std::string, long long> minePrizeCounts;  // profile id: prizes found ever, as the client counts them
    struct Enemy {
        long long levelId = 0;
        long long tournamentRound = 0;
    };
    std::map<std::string, std::map<long long, Enemy>> enemies;  // profile id: enemy citizen id: its campaign place
    // The records the game's rules apply to: energy spent at a campaign arena, the prizes of a
    // won fight and of a mining round, an item bought with gems.
    void applyRuleRecord(const std::string& profileId, const std::vector<std::string>& fields);
    void applyArenaStart(const std::string& profileId, const std::vector<std::string>& fields);
    void applyAttack(const std::string& profileId, const std::vector<std::string>& fields);
    void completeLevel(const std::string& profileId, long long levelId);
    void applyMiningRound(const std::string& profileId, const std::vector<std::string>& fields);
    void applyFavorPurchase(const std::string& profileId, const std::vector<std::string>& fields);
    // The player's energy now, regenerated as the client reckons it, kept in the player record.
    long long energyOf(const std::string& profileId);
    // Takes the amount from the balance a currency name pays from ("favor", "food", else
    // coins); false, taking nothing, when it holds less.
    bool charge(const std::string& profileId, const std::string& name, long long amount);
    // An item given to the player as the client's storage takes it: coins, food, gems and
    // energy credited by reward type, a bundle as its contents, anything else stored.
    void grantItem(const std::string& profileId, int itemId, long long quantity);
    long long playerId(const std::string& profileId);
    int spinsTaken = 0;
    int spinsBought = 0;
    std::string foreignBoardAnswer(const Ref<Dictionary>& parameters);
    std::string socialAnswer(const std::string& method, const Ref<Dictionary>& parameters);
    std::string inboxAnswer(const std::string& method, const Ref<Dictionary>& parameters, const std::string& profileId);
    // What the player has blocked stays out of every answer: the entries of the list whose
    // member names a blocked player, and the news with its gifts, requests and stories.
    bool isBlocked(const Value& profileId) const;
    Ref<Array> withoutBlocked(const Ref<Array>& entries, const char* idKey) const;
    // The news as that player is shown it: without what they blocked or ignored.
    Ref<Dictionary> shownNews(const std::string& profileId) const;
    void receiveEvents(const Ref<Dictionary>& parameters, const std::string& profileId);
    // The player record purchases change, made from the log-in's on first use (with the
    // stored items beside it).
    Ref<Dictionary>& buyerRecord(const std::string& profileId);
    void addStoredItem(const std::string& profileId, const Value& itemId, long long count);
    // The members of kKeptMembers the game data (or kept state) holds, as mutable copies.
    static Ref<Dictionary> keptMembers(const Ref<Dictionary>& from);
    // The kept progress of the player into the maps above; false when none was kept.
    bool loadKeptPlayer(const std::string& profileId);
    // A record's effect on the player's record, storage and board (PlayerEvents.h).
    void applyPlayerRecord(const std::string& profileId, const std::vector<std::string>& fields);
    // A pack bought for game currency ("bpac"): charged in one currency, premium first, and
    // its contents granted.
    void applyPackPurchase(const std::string& profileId, long long packId);
};

DevServer::DevServer(Options options) : state_(std::make_unique<State>()) { state_->options = std::move(options); }

DevServer::~DevServer() {
    stop();
    std::error_code ec;
    if (!state_->manifestPath.empty()) fs::remove_all(state_->manifestPath.parent_path(), ec);
}

bool DevServer::State::loadWorld(std::string& error) {
    return readFile(fs::path(options.worldDirectory) / "gameData.json", gameDataTemplate, error);
}

// Once the port is known: the game data with this server's address, and the players'.
bool DevServer::State::readGameData(std::string& error) {
    const auto readObject = [&](const fs::path& path, std::string text) -> Ref<Dictionary> {
        replaceAll(text, "{{server}}", baseUrl());
        text = withRelativeTimes(std::move(text), now());
        Ref<Dictionary> object = JsonParser::JSONValue(text).as<Dictionary>();
        if (!object) error = path.string() + " does not hold a JSON object";
        return object;
    };
    Ref<Dictionary> data = readObject(fs::path(options.worldDirectory) / "gameData.json", gameDataTemplate);
    if (!data) return false;
    data = data->mutableCopy();
    for (const std::string& name : options.gameDataAdditions) {
        const fs::path path = fs::path(options.worldDirectory) / name;
        std::string text;
        if (!readFile(path, text, error)) return false;
        Ref<Dictionary> addition = readObject(path, std::move(text));
        if (!addition) return false;
        data = withAddition(*data, *addition);
    }
    gameData = data;
    if (Ref<Dictionary> products = gameData->dictionaryForKey("storeProductInfos"))
        for (const auto& entry : *products)
            if (Object* product = entry.value.object())  // a dictionary, or a record where the parser knows the class
                catalogue[entry.key.stringValue().str()] = valueForKey(*product, "amount").longLongValue();
    const fs::path group = fs::path(options.worldDirectory) / "neighbours.json";
    std::error_code missing;
    if (fs::is_regular_file(group, missing)) {
        std::string text;
        if (!readFile(group, text, error)) return false;
        Ref<Dictionary> members = readObject(group, std::move(text));
        if (!members) return false;
        neighbours = members->objectForKey("groupMembers").as<Array>();
        groupInvites = members->objectForKey("groupInvites").as<Array>();
        suggestedGroupInvites = members->objectForKey("suggestedGroupInvites").as<Array>();
        karmaList = members->objectForKey("karmaList").as<Array>();
    }
    const fs::path inbox = fs::path(options.worldDirectory) / "inbox.json";
    if (fs::is_regular_file(inbox, missing)) {
        std::string text;
        if (!readFile(inbox, text, error)) return false;
        Ref<Dictionary> held = readObject(inbox, std::move(text));
        if (!held) return false;
        inboxNews = held->dictionaryForKey("news");
        Ref<Dictionary> heldWalls = held->dictionaryForKey("walls");
        walls = heldWalls ? heldWalls->deepCopy()->mutableCopy() : Dictionary::dictionary()->mutableCopy();
        Ref<Array> heldBlocked = held->arrayForKey("blockedUsers");
        blockedUsers = heldBlocked ? heldBlocked->mutableCopy() : Array::mutableArray();
    }
    const fs::path folder = fs::path(options.worldDirectory) / "players";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return true;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::string text;
        if (!readFile(entry.path(), text, error)) return false;
        Ref<Dictionary> player = readObject(entry.path(), std::move(text));
        if (!player) return false;
        players[entry.path().stem().string()] = player;
    }
    if (ec) error = "cannot list " + folder.string() + ": " + ec.message();
    return !ec;
}

// The master manifest: one row per content file with its MD5, in a fresh SQLite file.
bool DevServer::State::writeManifest(std::string& error) {
    std::error_code ec;
    fs::path folder = fs::temp_directory_path(ec) / ("lumora-devserver-" + std::to_string(::getpid()) + "-" + std::to_string(port));
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot make " + folder.string() + ": " + ec.message();
        return false;
    }
    manifestPath = folder / "manifest.sqlite";
    fs::remove(manifestPath, ec);
    contentDirectory = fs::path(options.worldDirectory) / "content";
    if (mutator && fs::is_directory(contentDirectory, ec) && !writeMutatedContent(folder / "content", error)) return false;
    sqlite3* db = nullptr;
    if (sqlite3_open(manifestPath.c_str(), &db) != SQLITE_OK) {
        error = "cannot write the manifest: " + std::string(db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return false;
    }
    bool ok = sqlite3_exec(db, "CREATE TABLE manifest (filename TEXT PRIMARY KEY, fileType TEXT, filePath TEXT, fileMd5 TEXT, flag INTEGER)",
                           nullptr, nullptr, nullptr) == SQLITE_OK;
    // One transaction for all the rows: the file is made afresh at every start, and a commit a
    // row (each written through to the disk) made a start take over a second.
    ok = ok && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* insert = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "INSERT INTO manifest VALUES (?, ?, ?, ?, 0)", -1, &insert, nullptr) == SQLITE_OK;
    if (ok && fs::is_directory(contentDirectory, ec)) {
        for (const auto& entry : fs::directory_iterator(contentDirectory, ec)) {
            if (!entry.is_regular_file()) continue;
            const std::string name = entry.path().filename().string();
            const std::string type = entry.path().extension().string();
            const std::string md5 = StringUtilPal::stringWithMD5OfFilePath(String(entry.path().string())).str();
            // The client fetches a listed file from the address the manifest gives it.
            const std::string path = baseUrl() + "/content/" + name;
            sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, type.empty() ? "" : type.c_str() + 1, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 3, path.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 4, md5.c_str(), -1, SQLITE_TRANSIENT);
            ok = ok && sqlite3_step(insert) == SQLITE_DONE;
            sqlite3_reset(insert);
        }
    }
    sqlite3_finalize(insert);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) error = "cannot write the manifest: " + std::string(sqlite3_errmsg(db));
    sqlite3_close(db);
    return ok;
}

// Damaged copies of the world's content files, served and listed in their place.
bool DevServer::State::writeMutatedContent(const fs::path& folder, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    for (const auto& entry : fs::directory_iterator(contentDirectory, ec)) {
        if (!entry.is_regular_file()) continue;
        std::string bytes;
        if (!readFile(entry.path(), bytes, error)) return false;
        const std::string name = entry.path().filename().string();
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out << mutator->mutateFile(name, std::move(bytes));
        if (!out) {
            error = "cannot write " + (folder / name).string();
            return false;
        }
    }
    if (ec) {
        error = "cannot list " + contentDirectory.string() + ": " + ec.message();
        return false;
    }
    contentDirectory = folder;
    return true;
}

bool DevServer::start(std::string& error) {
    State& s = *state_;
    if (!s.loadWorld(error)) return false;
    if (!s.store.open(s.options.progressDirectory, s.options.freshProgress, error)) return false;
    s.signingKey = Hmac::signingKey();
    s.secondSigningKey = Hmac::secondSigningKey();
    if (s.signingKey.isEmpty()) {
        error = "the game's signing key is missing from the resources";
        return false;
    }
    if (s.options.certificateFile.empty() != s.options.privateKeyFile.empty()) {
        error = "TLS needs both a certificate and a key";
        return false;
    }
    if (s.options.certificateFile.empty()) {
        s.server = std::make_unique<httplib::Server>();
    } else {
        auto secure = std::make_unique<httplib::SSLServer>(s.options.certificateFile.c_str(), s.options.privateKeyFile.c_str());
        if (!secure->is_valid()) {
            error = "cannot use the certificate " + s.options.certificateFile + " with the key " + s.options.privateKeyFile;
            return false;
        }
        s.server = std::move(secure);
    }
    s.server->Get("/api.php", [&s](const httplib::Request& req, httplib::Response& res) { s.handleApi(req, res); });
    s.server->Post("/api.php", [&s](const httplib::Request& req, httplib::Response& res) { s.handleApi(req, res); });
    s.server->Post("/log", [&s](const httplib::Request& req, httplib::Response& res) { s.collectLogs(req, res); });
    s.server->Post("/crash.php", [&s](const httplib::Request& req, httplib::Response&) {
        std::map<std::string, std::string> fields(req.params.begin(), req.params.end());
        std::printf("crash report of player %s\n", fields.count("userid") ? fields["userid"].c_str() : "");
        std::fflush(stdout);
        std::lock_guard<std::mutex> lock(s.mutex);
        s.crashReports.push_back(std::move(fields));
    });
    s.server->Get("/manifest.sqlite", [&s](const httplib::Request&, httplib::Response& res) {
        std::string bytes, why;
        if (!readFile(s.manifestPath, bytes, why)) {
            res.status = 500;
            return;
        }
        res.set_content(bytes, "application/octet-stream");
    });
    if (s.options.mutateSeed) s.mutator.emplace(*s.options.mutateSeed);
    // One request per connection: stopping never waits for idle kept-alive connections.
    s.server->set_keep_alive_max_count(1);
    s.port = s.options.port > 0 ? (s.server->bind_to_port(s.options.host, s.options.port) ? s.options.port : -1)
                                : s.server->bind_to_any_port(s.options.host);
    if (s.port <= 0) {
        error = "cannot listen on " + s.options.host + (s.options.port > 0 ? ":" + std::to_string(s.options.port) : "");
        return false;
    }
    if (!s.readGameData(error) || !s.writeManifest(error)) return false;
    std::error_code ec;
    if (fs::is_directory(s.contentDirectory, ec)) s.server->set_mount_point("/content", s.contentDirectory.string());
    s.server->set_logger([&s](const httplib::Request& req, const httplib::Response&) {
        if (!req.path.starts_with("/content/")) return;
        std::lock_guard<std::mutex> lock(s.mutex);
        ++s.contentServed[req.path.substr(9)];
    });
    s.thread = std::thread([&s] { s.server->listen_after_bind(); });
    for (int i = 0; i < 2000 && !s.server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void DevServer::stop() {
    State& s = *state_;
    if (!s.thread.joinable()) return;
    holdLogins(false);  // a held answer would keep the server from stopping
    holdCalls("", false);
    s.server->stop();
    s.thread.join();
}

int DevServer::port() const { return state_->port; }

std::string DevServer::hostAndPort() const { return state_->options.host + ":" + std::to_string(state_->port); }

std::string DevServer::baseUrl() const { return state_->baseUrl(); }

std::vector<std::string> DevServer::receivedChangeEvents() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->events;
}

int DevServer::changeEventVersion() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->changeEventVersion;
}

std::vector<std::string> DevServer::calledMethods() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->methods;
}

void DevServer::refuseNextLogins(int count) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->loginsToRefuse = count;
}

void DevServer::holdLogins(bool hold) {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->loginsHeld = hold;
    }
    state_->loginsReleased.notify_all();
}

void DevServer::holdCalls(const std::string& method, bool afterEvents) {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->heldMethod = method;
        state_->heldAfterEvents = afterEvents;
    }
    state_->callsReleased.notify_all();
}

size_t DevServer::waitingCalls() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->callsWaiting;
}

size_t DevServer::waitingLogins() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->loginsWaiting;
}

void DevServer::setUploadAnswer(const std::string& callResult) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->uploadCallResult = callResult;
}

size_t DevServer::refusedCalls() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->refused;
}

std::vector<DevServer::LogRecord> DevServer::receivedLogRecords() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->logRecords;
}

size_t DevServer::contentRequests(const std::string& file) const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    const auto found = state_->contentServed.find(file);
    return found == state_->contentServed.end() ? 0 : found->second;
}

std::vector<std::string> DevServer::accountCalls() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->accountCalls;
}

std::vector<std::string> DevServer::socialTokens() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->socialTokens;
}

std::vector<std::string> DevServer::breedingCalls() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->breedingCalls;
}

std::vector<std::string> DevServer::socialCalls() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->socialCalls;
}

std::vector<std::string> DevServer::boardRequests() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->boardRequests;
}

std::vector<std::string> DevServer::acceptedUserNames() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->userNames;
}

std::vector<std::string> DevServer::purchaseCalls() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->purchaseCalls;
}

std::string DevServer::logUrl() const { return "http://" + hostAndPort() + "/log"; }

std::vector<std::map<std::string, std::string>> DevServer::receivedCrashReports() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->crashReports;
}

void DevServer::State::collectLogs(const httplib::Request& req, httplib::Response& res) {
    std::vector<LogRecord> records;
    if (!decodeLogGroup(req.body, records)) {
        std::printf("refused a log post: not a log group\n");
        std::fflush(stdout);
        res.status = 400;
        return;
    }
    std::lock_guard<std::mutex> lock(mutex);
    for (LogRecord& record : records) {
        std::string values;
        for (const std::string& value : record.values) values += (values.empty() ? "" : "|") + value;
        std::printf("log %s %s\n", record.category.c_str(), values.c_str());
        logRecords.push_back(std::move(record));
    }
    std::fflush(stdout);
}

void DevServer::State::handleApi(const httplib::Request& req, httplib::Response& res) {
    const String method(req.get_param_value("method"));
    const String parametersText(req.get_param_value("p"));
    const String token(req.get_param_value("st"));
    const String context(req.get_param_value("ctx"));
    const String signature(req.get_param_value("sh"));
    const String clientVersion(req.get_param_value("cv"));
    const bool signedRight =
        !signature.isEmpty() && (signature == Hmac::calculateApiHash(token, method, parametersText, context, signingKey) ||
                                 signature == Hmac::calculateNewApiHash(token, method, parametersText, context, signingKey,
                                                                        secondSigningKey, clientVersion));
    std::unique_lock<std::mutex> lock(mutex);
    if (!signedRight) {
        ++refused;
        std::printf("refused %s: bad signature\n", method.c_str());
        std::fflush(stdout);
        res.status = 403;
        res.set_content("the call's signature does not match", "text/plain");
        return;
    }
    methods.push_back(method.str());
    callTime = 0;
    if (const std::string gameTime = req.get_header_value("X-Game-Time"); !gameTime.empty()) {
        char* end = nullptr;
        const double t = std::strtod(gameTime.c_str(), &end);
        if (end != gameTime.c_str() && *end == '\0' && std::isfinite(t) && t > 0 && t < 1e11) callTime = t;
    }
    std::printf("call %s\n", method.c_str());
    std::fflush(stdout);
    if (options.failingMethods.count(method.str())) {
        std::printf("failed %s on purpose\n", method.c_str());
        std::fflush(stdout);
        res.status = 500;
        return;
    }
    const Ref<Dictionary> parameters = JsonParser::JSONValue(parametersText.view()).as<Dictionary>();
    if (parameters && parameters->containsKey("facebookAccessToken"))
        socialTokens.push_back(method.str() + " " + parameters->stringForKey("facebookAccessToken").str());
    waitWhileHeld(lock, method, false);
    const auto eventsPlayer = sessionPlayers.find(token.str());
    // A log-in's events are those of the player it names (its session token is an old one).
    receiveEvents(parameters, method == "login" ? (parameters ? parameters->stringForKey("profileId").str() : std::string())
                                                : eventsPlayer == sessionPlayers.end() ? std::string() : eventsPlayer->second);
    waitWhileHeld(lock, method, true);
    std::string answer = kSuccess;
    if (method == "login") {
        ++loginsWaiting;
        loginsReleased.wait(lock, [this] { return !loginsHeld; });
        --loginsWaiting;
    }
    if (method == "login" && loginsToRefuse > 0) {
        --loginsToRefuse;
        std::printf("refused a log-in on purpose\n");
        std::fflush(stdout);
        answer = R"({"callResult":{"success":0}})";
    } else if (method == "login") {
        const std::string profileId = parameters ? parameters->stringForKey("profileId").str() : std::string();
        Ref<Dictionary> data = loginGameData(profileId);
        if (!data) {
            std::printf("refused a log-in: no player %s\n", profileId.c_str());
            std::fflush(stdout);
            answer = R"({"callResult":{"success":0}})";
        } else if (parameters && parameters->intForKey("playbackOn") == 1) {
            answer = playbackCheckpointAnswer(data, profileId);
        } else {
            answer = loginAnswer(keptGameData(data, profileId), profileId);
        }
    }
    else if (method == "playback") answer = playbackAnswer(parameters); else if (method == "setUserName") {
        const auto player = sessionPlayers.find(token.str());
        answer = setUserNameAnswer(parameters, player == sessionPlayers.end() ? std::string() : player->second);
    }
    else if (method == "buyItem" || method == "buyCash" || method == "buyCrate" || method == "buyBundle") {
        const auto player = sessionPlayers.find(token.str());
        answer = buyAnswer(method, parameters, player == sessionPlayers.end() ? std::string() : player->second);
    }
    else if (method == "processAppleStoreTransactions") {
        const auto player = sessionPlayers.find(token.str());
        answer = storeTransactionsAnswer(parameters, player == sessionPlayers.end() ? std::string() : player->second);
    }
    else if (method == "setAccountName") answer = setAccountNameAnswer(parameters);
    else if (method == "setCredentials" || method == "authenticateWithCredentials" || method == "sendPasswordReset" ||
             method == "linkToPlatform") {
        // Credentials travel in a POST body only, never in an address.
        const size_t query = req.target.find('?');
        const bool inAddress = query != std::string::npos && (req.target.find("?p=", query) != std::string::npos ||
                                                               req.target.find("&p=", query) != std::string::npos);
        if (method != "linkToPlatform" && (req.method != "POST" || inAddress)) {
            ++refused;
            std::printf("refused %s: credentials in the address\n", method.c_str());
            std::fflush(stdout);
            res.status = 400;
            return;
        }
        const auto player = sessionPlayers.find(token.str());
        answer = accountAnswer(method.str(), parameters, player == sessionPlayers.end() ? std::string() : player->second);
    }
    else if (method == "startMining") {
        const auto player = sessionPlayers.find(token.str());
        answer = startMiningAnswer(parameters, player == sessionPlayers.end() ? std::string() : player->second);
    }
    else if (method == "getGroupData") answer = groupDataAnswer();
    else if (method == "getKarmaList") answer = karmaListAnswer();
    else if (method == "getActiveWorldEvent" || method == "getActiveWorldEventCommunityCount")
        answer = worldEventAnswer(method == "getActiveWorldEvent");
    else if (method == "bonusSpin") answer = bonusSpinAnswer(parameters);
    else if (method == "breedCitizen") {
        const auto player = sessionPlayers.find(token.str());
        answer = breedingAnswer(parameters, player == sessionPlayers.end() ? std::string() : player->second);
    }
    else if (method == "getBoardForProfileId") answer = foreignBoardAnswer(parameters);
    else if (method == "sendGifts" || method == "requestPart" || method == "inviteWithAccountName" || method == "inviteWithProfileId" ||
             method == "removeGroupMember")
        answer = socialAnswer(method.str(), parameters);
    else if (method == "getNews2" || method == "getComments" || method == "postComment" || method == "deleteComment" || method == "block" ||
             method == "unblock" || method == "getBlockedUsers") {
        const auto player = sessionPlayers.find(token.str());
        answer = inboxAnswer(method.str(), parameters, player == sessionPlayers.end() ? std::string() : player->second);
    }
    // The next opponent is the world's neighbour Bram.
    else if (method == "getNextOpponentBoard") answer = R"({"callResult":{"success":1,"opponentList":[{"profileId":"2002"}]}})";
    else if (method == "getStoredItems") {
        // The player's storage as the purchases left it.
        purchaseCalls.push_back(method.str() + " " + JsonParser::writeObjectToString(Value(parameters ? parameters : Dictionary::dictionary())).str());
        const auto player = sessionPlayers.find(token.str());
        buyerRecord(player == sessionPlayers.end() ? std::string() : player->second);
        Ref<Dictionary> data = Dictionary::with({{Value("storedItems"), Value(buyerStores[player == sessionPlayers.end() ? std::string() : player->second]->mutableCopy())}});
        answer = JsonParser::writeObjectToString(Value(Dictionary::with({{Value("gameData"), Value(data)},
                                                                         {Value("callResult"), Value(Dictionary::with({{Value("success"), Value(1)}}))}})))
                     .str();
    }
    else if (method == "applyChanges" && !uploadCallResult.empty()) answer = R"({"callResult":)" + uploadCallResult + "}";
    // The promoted application of the sample world's cross-promotion quest is installed.
    else if (method == "getInstalledAppleBinaryList") answer = R"({"callResult":{"success":1,"ids":[4242],"retention":{}}})";
    answer = withServerTime(answer, now());
    recordHistory(method.str(), parameters, answer);
    keepPlayers();
    if (mutator) answer = mutator->mutateAnswer(answers++, answer);
    res.set_content(answer, "application/json");
}

// The blocking calls whose answers a replay needs, and the gifts the news handed over.
void DevServer::State::recordHistory(const std::string& method, const Ref<Dictionary>& parameters, const std::string& answer) {
    static const std::set<std::string> kRecordedCalls = {"buyItem", "setUserName", "setAccountName", "breedCitizen", "fightCitizen"};
    const Ref<Dictionary> answered = JsonParser::JSONValue(answer).as<Dictionary>();
    if (kRecordedCalls.count(method) && answered) {
        Ref<Dictionary> sent = parameters ? parameters->mutableCopy() : Dictionary::mutableDictionary();
        sent->removeObjectForKey("piggyBackedInfo");
        Ref<Array> record = Array::mutableArray();
        for (const Value& value : {Value(changeEventVersion), Value(sent->intForKey("now")), Value(String(method)), Value(sent),
                                   Value(answered)})
            record->addObject(value);
        history.push_back(JsonParser::writeObjectToString(Value(record)).str());
        std::printf("history %s\n", method.c_str());
    } else if (method == "getNews2" && inboxNews) {
        Ref<Array> gifts = shownNews("")->arrayForKey("receivedGifts");
        if (!gifts) return;
        for (const Value& gift : *gifts) {
            Ref<Dictionary> given = gift.as<Dictionary>();
            const std::string giftId = given ? given->stringForKey("giftId").str() : std::string();
            if (giftId.empty() || !giftsHandedOver.insert(giftId).second) continue;
            Ref<Array> record = Array::mutableArray();
            for (const Value& value : {Value(changeEventVersion), Value(0), Value(String("receiveGift")), Value(given)})
                record->addObject(value);
            history.push_back(JsonParser::writeObjectToString(Value(record)).str());
            std::printf("history receiveGift %s\n", giftId.c_str());
        }
    }
    std::fflush(stdout);
}

// The sample world is the one checkpoint: its game data and the whole history after it.
std::string DevServer::State::playbackCheckpointAnswer(const Ref<Dictionary>& data, const std::string& profileId) {
    Ref<Dictionary> answer = JsonParser::JSONValue(loginAnswer(data, profileId)).as<Dictionary>();
    Ref<Dictionary> result = Dictionary::mutableDictionary();
    result->setObject(Value(1), "success");
    Ref<Array> records = Array::mutableArray();
    for (const std::string& record : history) records->addObject(Value(String(record)));
    result->setObject(Value(records), "playBackEvents");
    result->setObject(Value(static_cast<int>(history.size())), "total");
    result->setObject(Value(0), "startIndex");
    answer->setObject(Value(result), "callResult");
    std::printf("playback checkpoint with %zu records\n", history.size());
    return JsonParser::writeObjectToString(Value(answer)).str();
}

// The records after those the client holds: its position counts from the start index.
std::string DevServer::State::playbackAnswer(const Ref<Dictionary>& parameters) {
    const int64_t from = parameters ? static_cast<int64_t>(parameters->intForKey("startIndex")) + parameters->intForKey("eventIndex") : 0;
    Ref<Array> records = Array::mutableArray();
    for (int64_t i = std::max<int64_t>(from, 0); i < static_cast<int64_t>(history.size()); ++i)
        records->addObject(Value(String(history[static_cast<size_t>(i)])));
    Ref<Dictionary> result = Dictionary::mutableDictionary();
    result->setObject(Value(1), "success");
    result->setObject(Value(records), "playBackEvents");
    result->setObject(Value(static_cast<int>(history.size())), "total");
    result->setObject(Value(0), "startIndex");
    return JsonParser::writeObjectToString(Value(Dictionary::with({{Value("callResult"), Value(result)}}))).str();
}

// Each version is recorded once: a record the client sends again after a lost answer is
// acknowledged but not kept twice.
void DevServer::State::receiveEvents(const Ref<Dictionary>& parameters, const std::string& profileId) {
    if (!parameters) return;
    const String info = parameters->stringForKey("piggyBackedInfo");
    if (info.isEmpty()) return;
    Ref<Dictionary> decoded = JsonParser::JSONValue(StringUtilPal::urlDecode(info).view()).as<Dictionary>();
    if (!decoded) return;
    const std::string records = decoded->stringForKey("changeEvents").str();
    if (records.empty()) return;
    for (const std::string& record : split(records, ';')) {
        const int version = recordVersion(record);
        int& held = versionOf(profileId);
        if (version <= held) continue;
        held = version;
        changeEventVersion = std::max(changeEventVersion, version);
        accepted[profileId].emplace_back(version, record);
        events.push_back(record);
        Ref<Array> texts = Array::mutableArray();
        for (const std::string& field : split(record, ',')) texts->addObject(Value(String(field)));
        history.push_back(JsonParser::writeObjectToString(Value(texts)).str());
        std::printf("change event %s\n", record.c_str());
        const std::vector<std::string> fields = split(record, ',');
        if (fields.size() >= 4 && fields[2] == "bpac") applyPackPurchase(profileId, std::atoll(fields[3].c_str()));
        applyWorldEventRecord(fields);
        applyGroupRecord(fields);
        applyGiftRecord(profileId, fields);
        applyRuleRecord(profileId, fields);
        applyPlayerRecord(profileId, fields);
    }
    std::fflush(stdout);
}

Ref<Dictionary> DevServer::State::loginGameData(const std::string& profileId) {
    if (profileId.empty()) return gameData;
    const auto found = players.find(profileId);
    if (found == players.end()) return nullptr;
    Ref<Dictionary> data = gameData->mutableCopy();
    for (const auto& member : *found->second) data->setObject(member.value, member.key);
    return data;
}

Ref<Dictionary>& DevServer::State::buyerRecord(const std::string& profileId) {
    Ref<Dictionary>& buyer = buyers[profileId];
    if (!buyer && loadKeptPlayer(profileId)) return buyer;
    if (!buyer) {
        Ref<Dictionary> data = loginGameData(profileId);
        Ref<Dictionary> board = data ? data->objectForKey("board").as<Dictionary>() : nullptr;
        boards[profileId] = board ? board->mutableCopy() : Ref<Dictionary>();
        Ref<Dictionary> player = data ? data->objectForKey("userInfo").as<Dictionary>() : nullptr;
        Ref<Dictionary> stored = data ? data->objectForKey("storedItems").as<Dictionary>() : nullptr;
        buyer = player ? player->mutableCopy() : Dictionary::mutableDictionary();
        buyerStores[profileId] = stored ? stored->mutableCopy() : Dictionary::mutableDictionary();
        members[profileId] = keptMembers(data);
    }
    return buyer;
}

void DevServer::State::addStoredItem(const std::string& profileId, const Value& itemId, long long count) {
    buyerRecord(profileId);
    player_events::store(*buyerStores[profileId], itemId.longLongValue(), count);
}

// ---- the players' progress, kept (PlayerStore.h) ----

Ref<Dictionary> DevServer::State::keptMembers(const Ref<Dictionary>& from) {
    Ref<Dictionary> kept = Dictionary::mutableDictionary();
    for (const char* name : player_events::kKeptMembers)
        if (Ref<Dictionary> member = from ? from->objectForKey(name).as<Dictionary>() : nullptr) kept->setObject(Value(member->mutableCopy()), name);
    return kept;
}

int& DevServer::State::versionOf(const std::string& profileId) {
    const auto held = versions.find(profileId);
    if (held != versions.end()) return held->second;
    const std::optional<PlayerStore::Kept> kept = store.player(profileId);
    return versions[profileId] = kept ? kept->version : 0;
}

bool DevServer::State::loadKeptPlayer(const std::string& profileId) {
    const std::optional<PlayerStore::Kept> kept = store.player(profileId);
    if (!kept) return false;
    Ref<Dictionary> state = JsonParser::JSONValue(kept->state).as<Dictionary>();
    Ref<Dictionary> player = state ? state->objectForKey("userInfo").as<Dictionary>() : nullptr;
    if (!player) {
        std::printf("the kept progress of player \"%s\" cannot be read; the world's is used\n", profileId.c_str());
        return false;
    }
    Ref<Dictionary> stored = state->objectForKey("storedItems").as<Dictionary>();
    Ref<Dictionary> board = state->objectForKey("board").as<Dictionary>();
    buyers[profileId] = player->mutableCopy();
    buyerStores[profileId] = stored ? stored->mutableCopy() : Dictionary::mutableDictionary();
    boards[profileId] = board ? board->mutableCopy() : Ref<Dictionary>();
    members[profileId] = keptMembers(state);
    if (Ref<Dictionary> taken = state->objectForKey("giftsTaken").as<Dictionary>()) giftsTaken[profileId] = taken->mutableCopy();
    versions[profileId] = kept->version;
    return true;
}

Ref<Dictionary> DevServer::State::keptGameData(const Ref<Dictionary>& data, const std::string& profileId) {
    Ref<Dictionary> kept = data->mutableCopy();
    Ref<Dictionary> player = buyerRecord(profileId)->mutableCopy();
    player->setLongLong(balanceOf(profileId), "favorAmount");
    kept->setObject(Value(player), "userInfo");
    kept->setObject(Value(buyerStores[profileId]->mutableCopy()), "storedItems");
    if (const Ref<Dictionary>& board = boards[profileId]) kept->setObject(Value(board->mutableCopy()), "board");
    if (const Ref<Dictionary>& held = members[profileId])
        for (const auto& member : *held) kept->setObject(member.value, member.key);
    return kept;
}

void DevServer::State::applyPlayerRecord(const std::string& profileId, const std::vector<std::string>& fields) {
    player_events::Player player{buyerRecord(profileId), buyerStores[profileId], boards[profileId], &balanceOf(profileId), members[profileId],
                                 [&](long long itemId, long long quantity) { grantItem(profileId, static_cast<int>(itemId), quantity); }};
    std::string why;
    if (!player_events::apply(*gameData, player, fields, why) && !why.empty())
        std::printf("refused change event %s,%s: %s\n", fields[0].c_str(), fields.size() > 2 ? fields[2].c_str() : "", why.c_str());
}

void DevServer::State::keepPlayers() {
    for (const auto& [profileId, player] : buyers) {
        if (!player) continue;
        Ref<Dictionary> record = player->mutableCopy();
        record->setLongLong(balanceOf(profileId), "favorAmount");
        Ref<Dictionary> state = Dictionary::mutableWith({{Value("userInfo"), Value(record)}, {Value("storedItems"), Value(buyerStores[profileId])}});
        if (const Ref<Dictionary>& board = boards[profileId]) state->setObject(Value(board), "board");
        if (const Ref<Dictionary>& held = members[profileId])
            for (const auto& member : *held) state->setObject(member.value, member.key);
        if (const auto taken = giftsTaken.find(profileId); taken != giftsTaken.end() && taken->second && !taken->second->isEmpty())
            state->setObject(Value(taken->second), "giftsTaken");
        std::string error;
        std::vector<std::pair<int, std::string>>& records = accepted[profileId];
        if (!store.save(profileId, versionOf(profileId), JsonParser::writeObjectToString(Value(state)).str(), records, error))
            std::printf("cannot keep the progress of player \"%s\": %s\n", profileId.c_str(), error.c_str());
        records.clear();
    }
}

void DevServer::State::applyPackPurchase(const std::string& profileId, long long packId) {
    Ref<Dictionary> items = gameData->dictionaryForKey("items");
    // A dictionary, or a record where the parser knows the class.
    Ref<Object> pack = items ? items->objectForKey(format("%lld", packId)).object() : Ref<Object>();
    Ref<Dictionary> info = pack ? valueForKey(*pack, "info").as<Dictionary>() : nullptr;
    Ref<Dictionary> contents = info ? info->dictionaryForKey("pack") : nullptr;
    if (!contents || !info->stringForKey("product_id").isEmpty()) {
        std::printf("refused pack %lld: no pack sold for game currency\n", packId);
        std::fflush(stdout);
        return;
    }
    Ref<Dictionary>& buyer = buyerRecord(profileId);
    long long& favor = balanceOf(profileId);
    long long cash = buyer->objectForKey("cash").longLongValue();
    const long long favorCost = valueForKey(*pack, "favorCost").longLongValue();
    const long long cost = valueForKey(*pack, "cost").longLongValue();
    if ((favorCost >= 1 && favor < favorCost) || (favorCost < 1 && cost > cash)) {
        std::printf("refused pack %lld: too dear\n", packId);
        std::fflush(stdout);
        return;
    }
    if (favorCost >= 1) favor -= favorCost;
    else if (cost >= 1) cash -= cost;
    const PackContents granted = packContents(contents.get());
    favor += granted.favorAmount;
    buyer->setLongLong(cash + granted.cash, "cash");
    buyer->setLongLong(favor, "favorAmount");
    buyer->setLongLong(buyer->objectForKey("food").longLongValue() + granted.food, "food");
    for (const PackItemGrant& item : granted.items) addStoredItem(profileId, Value(item.itemId), item.quantity);
    std::printf("pack bought %lld\n", packId);
    std::fflush(stdout);
}

Ref<Dictionary> DevServer::purchasedState(const std::string& profileId) const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->energyOf(profileId);
    Ref<Dictionary> player = state_->buyerRecord(profileId)->mutableCopy();
    player->setLongLong(state_->balanceOf(profileId), "favorAmount");
    player->setLongLong(state_->now(), "serverTime");
    const Ref<Dictionary>& board = state_->boards[profileId];
    return Dictionary::with({{Value("userInfo"), Value(player)},
                             {Value("storedItems"), Value(state_->buyerStores[profileId]->mutableCopy())},
                             {Value("board"), board ? Value(board->mutableCopy()) : Value()}});
}

Ref<Dictionary> DevServer::State::crateResult(const Ref<Dictionary>& crate) const {
    Ref<Dictionary> info = crate ? crate->objectForKey("info").as<Dictionary>() : Ref<Dictionary>();
    Ref<Dictionary> contents = info ? info->objectForKey("crate").as<Dictionary>() : Ref<Dictionary>();
    Ref<Array> ids = contents ? contents->objectForKey("itemIds").as<Array>() : Ref<Array>();
    if (!ids || ids->isEmpty()) return nullptr;
    const Value givenId = ids->objectAtIndex(0);
    Ref<Dictionary> items = gameData->objectForKey("items").as<Dictionary>();
    Ref<Dictionary> given = items && givenId.isNumber() ? items->objectForKey(format("%lld", givenId.longLongValue())).as<Dictionary>()
                                                        : Ref<Dictionary>();
    if (!given) return nullptr;
    return Dictionary::with({{Value("dialogType"), Value("CrateResultView")},
                             {Value("crateImageUrl"), crate->objectForKey("imagePath")},
                             {Value("titleText"), Value(format("You opened the %@!", crate->objectForKey("name").stringValue()))},
                             {Value("descriptionText"), Value(format("Inside was a %@.", given->objectForKey("name").stringValue()))},
                             {Value("itemId"), givenId},
                             {Value("crateId"), crate->objectForKey("id")},
                             {Value("rarity"), contents->objectForKey("rarity")}});
}

std::string DevServer::State::buyAnswer(const String& method, const Ref<Dictionary>& parameters, const std::string& profileId) {
    static const std::string refused = R"({"callResult":{"success":0}})";
    purchaseCalls.push_back(method.str() + " " + JsonParser::writeObjectToString(Value(parameters)).str());
    Ref<Dictionary>& buyer = buyerRecord(profileId);
    const long long cash = buyer->objectForKey("cash").longLongValue();
    // The premium balance is the one store purchases add to.
    long long& favor = balanceOf(profileId);
    long long cashCost = 0, favorCost = 0, cashGained = 0;
    Ref<Dictionary> item;
    long long count = 1;
    bool refill = false;
    if (method == "buyCash") {
        // One premium point buys ten coins in the sample world.
        favorCost = parameters ? parameters->objectForKey("fp").longLongValue() : 0;
        cashGained = favorCost * 10;
        if (favorCost < 1) return refused;
    } else {
        const Value id = parameters ? parameters->objectForKey("itemId") : Value();
        Ref<Dictionary> items = gameData->objectForKey("items").as<Dictionary>();
        item = items && id.isNumber() ? items->objectForKey(format("%lld", id.longLongValue())).as<Dictionary>() : Ref<Dictionary>();
        if (method == "buyItem" && parameters) count = parameters->objectForKey("count").longLongValue();
        if (!item || count < 1 || count > 1000) return refused;
        refill = method == "buyItem" && item->objectForKey("id").longLongValue() == server_rules::constant(*gameData, "energyPurchaseItemId").longLongValue();
        if (refill) {
            // Each refill is one point of energy: no more are sold than are missing.
            const long long missing = server_rules::maxEnergy(*gameData, *buyer) - energyOf(profileId);
            if (missing < 1) {
                std::printf("refused %s: the energy is full\n", method.c_str());
                std::fflush(stdout);
                Ref<Dictionary> dialog = Dictionary::with({{Value("description"), Value("Your energy is full.")}});
                return answerText(Dictionary::with({{Value("success"), Value(0)}, {Value("dialogMessageDictionary"), Value(dialog)}}));
            }
            count = std::min(count, missing);
        }
        cashCost = item->objectForKey("cost").longLongValue() * count;
        favorCost = item->objectForKey("favorCost").longLongValue() * count;
    }
    if (cashCost > cash || favorCost > favor) {
        std::printf("refused %s: too dear\n", method.c_str());
        std::fflush(stdout);
        return refused;
    }
    // The store's packs (category 99) of coins (reward type 2) and food (15) pay their reward
    // value at once and say so; other items go into storage.
    const bool pack = item && item->objectForKey("category").intValue() == kStorePackCategory;
    const int rewardType = item ? item->objectForKey("rewardType").intValue() : 0;
    const long long reward = item ? item->objectForKey("rewardValue").longLongValue() * count : 0;
    if (pack && rewardType == kCoinReward) cashGained += reward;
    buyer->setLongLong(cash - cashCost + cashGained, "cash");
    if (pack && rewardType == kFoodReward) buyer->setLongLong(buyer->objectForKey("food").longLongValue() + reward, "food");
    favor -= favorCost;
    buyer->setLongLong(favor, "favorAmount");
    buyer->setLongLong(versionOf(profileId), "changeEventVersion");
    if (refill) buyer->setLongLong(energyOf(profileId) + count, "energy");
    else energyOf(profileId);
    Ref<Dictionary> data = Dictionary::mutableWith({{Value("userInfo"), Value(buyer->mutableCopy())}});
    Ref<Dictionary> callResult = Dictionary::mutableWith({{Value("success"), Value(1)}});
    // A crate gives the first item its "crate" info names, and the result dialog says so.
    Ref<Dictionary> opened = method == "buyCrate" ? crateResult(item) : Ref<Dictionary>();
    if (pack && (rewardType == kCoinReward || rewardType == kFoodReward)) {
        const String text = format("You bought %@.", item->stringForKey("name"));
        callResult->setObject(Value(Dictionary::with({{Value("description"), Value(text)}})), "dialogMessageDictionary");
    } else if (item && !refill) {
        if (opened) callResult->setObject(Value(opened), "dialogMessageDictionary");
        addStoredItem(profileId, opened ? opened->objectForKey("itemId") : item->objectForKey("id"), count);
        data->setObject(Value(buyerStores[profileId]->mutableCopy()), "storedItems");
    }
    std::printf("bought %s %s\n", method.c_str(), JsonParser::writeObjectToString(Value(parameters)).c_str());
    std::fflush(stdout);
    Ref<Dictionary> answer = Dictionary::with({{Value("gameData"), Value(data)}, {Value("callResult"), Value(callResult)}});
    return JsonParser::writeObjectToString(Value(answer)).str();
}

std::string DevServer::State::setUserNameAnswer(const Ref<Dictionary>& parameters, const std::string& profileId) {
    const Value name = parameters ? parameters->objectForKey("userName") : Value();
    const std::string refusal = name.isString() ? userNameRefusal(name.string().str()) : "Please type a name.";
    if (!refusal.empty()) {
        std::printf("refused the user name: %s\n", refusal.c_str());
        std::fflush(stdout);
        Ref<Dictionary> dialog = Dictionary::with({{Value("description"), Value(String(refusal))}});
        Ref<Dictionary> result = Dictionary::with({{Value("success"), Value(0)}, {Value("dialogMessageDictionary"), Value(dialog)}});
        return JsonParser::writeObjectToString(Value(Dictionary::with({{Value("callResult"), Value(result)}}))).str();
    }
    userNames.push_back(name.string().str());
    // The player's comments are signed with it from now on.
    buyerRecord(profileId)->setObject(name, Value("name"));
    std::printf("user name %s\n", name.string().c_str());
    std::fflush(stdout);
    return callResultWithPlayer("name", name.string());
}

namespace {
std::string callResultWithPlayer(const char* key, const String& value) {
    Ref<Dictionary> player = Dictionary::with({{Value(key), Value(value)}});
    Ref<Dictionary> data = Dictionary::with({{Value("userInfo"), Value(player)},
                                             {Value("[patchedKeys]"), Value(Dictionary::with({{Value("userInfo"), Value(1)}}))}});
    Ref<Dictionary> answer = Dictionary::with({{Value("callResult"), Value(Dictionary::with({{Value("success"), Value(1)}}))},
                                               {Value("gameData"), Value(data)}});
    return JsonParser::writeObjectToString(Value(answer)).str();
}

// The profile ids of a call's escaped JSON list, joined by ",".
std::string profileIdList(const Ref<Dictionary>& parameters, const char* key) {
    const String text = parameters ? parameters->stringForKey(key) : String();
    Ref<Array> ids = JsonParser::JSONValue(StringUtilPal::urlDecode(text).view()).as<Array>();
    std::vector<std::string> sorted;
    if (ids)
        for (const Value& id : *ids) sorted.push_back(id.stringValue().str());
    std::sort(sorted.begin(), sorted.end());
    std::string joined;
    for (const std::string& id : sorted) joined += (joined.empty() ? "" : ",") + id;
    return joined;
}
}  // namespace

std::string DevServer::State::setAccountNameAnswer(const Ref<Dictionary>& parameters) {
    const String name = parameters ? parameters->stringForKey("accountName") : String();
    if (name.isEmpty()) {
        Ref<Dictionary> dialog = Dictionary::with({{Value("description"), Value("Please type an account name.")}});
        Ref<Dictionary> result = Dictionary::with({{Value("success"), Value(0)}, {Value("dialogMessageDictionary"), Value(dialog)}});
        return JsonParser::writeObjectToString(Value(Dictionary::with({{Value("callResult"), Value(result)}}))).str();
    }
    socialCalls.push_back("setAccountName " + name.str());
    std::printf("account name %s\n", name.c_str());
    std::fflush(stdout);
    return callResultWithPlayer("accountName", name);
}

namespace {
std::string answerText(const Ref<Dictionary>& result, const Ref<Dictionary>& data) {
    Ref<Dictionary> answer = Dictionary::mutableWith({{Value("callResult"), Value(result)}});
    if (data) answer->setObject(Value(data), "gameData");
    return JsonParser::writeObjectToString(Value(answer)).str();
}

Ref<Dictionary> accountRecord(const std::string& profileId, const String& name) {
    return Dictionary::with({{Value("profileId"), Value(String(profileId))}, {Value("accountName"), Value(name)},
                             {Value("gamesPlayed"), Value(Array::array())}});
}
}  // namespace

std::string DevServer::State::accountAnswer(const std::string& method, const Ref<Dictionary>& parameters, const std::string& profileId) {
    std::string keys;
    for (const char* key : {"accountName", "email", "fbuid", "gcid", "password", "username"})
        if (parameters && parameters->containsKey(key)) keys += (keys.empty() ? "" : ",") + std::string(key);
    accountCalls.push_back(method + " " + keys);
    std::printf("account %s %s\n", method.c_str(), keys.c_str());
    std::fflush(stdout);
    auto text = [&](const char* key) { return parameters ? parameters->stringForKey(key) : String(); };
    if (method == "setCredentials") {
        const String name = text("accountName");
        if (!name.isEmpty()) {
            const std::string lower = name.lowercaseString().str();
            const auto taken = accountNames.find(lower);
            if (taken != accountNames.end() && taken->second != profileId)
                return answerText(Dictionary::with({{Value("success"), Value(0)}, {Value("title"), Value("Account")},
                                                    {Value("message"), Value("That name is taken.")}}));
            accountNames[lower] = profileId;
        }
        Ref<Dictionary> player = Dictionary::mutableDictionary();
        if (!name.isEmpty()) player->setObject(Value(name), "accountName");
        if (!text("password").isEmpty()) player->setObject(Value(1), "hasPassword");
        if (!text("email").isEmpty()) player->setObject(Value(text("email")), "userEmail");
        Ref<Dictionary> data = Dictionary::with({{Value("userInfo"), Value(player)},
                                                 {Value("[patchedKeys]"), Value(Dictionary::with({{Value("userInfo"), Value(1)}}))}});
        return answerText(Dictionary::with({{Value("success"), Value(1)}, {Value("title"), Value("Account")},
                                            {Value("message"), Value("Your account is saved.")}}),
                          data);
    }
    if (method == "authenticateWithCredentials") {
        const String name = text("username");
        const auto known = accountNames.find(name.lowercaseString().str());
        if (known == accountNames.end() || text("password").isEmpty())
            return answerText(Dictionary::with({{Value("success"), Value(0)}, {Value("errorMessage"), Value("")}}));
        return answerText(Dictionary::with({{Value("success"), Value(1)}, {Value("authType"), Value("credentials")},
                                            {Value("linkedAccounts"), Value(Array::with({Value(accountRecord(known->second, name))}))}}));
    }
    if (method == "sendPasswordReset")
        return answerText(Dictionary::with({{Value("success"), Value(1)}, {Value("title"), Value("Password")},
                                            {Value("message"), Value("A reset mail is on its way.")}}));
    return answerText(Dictionary::with({{Value("success"), Value(1)}, {Value("title"), Value("Game Center")},
                                        {Value("message"), Value("Game Center is linked.")}}));
}

std::string DevServer::State::worldEventAnswer(bool withEvent) {
    Ref<Dictionary> data = Dictionary::mutableDictionary();
    const Value event = gameData->objectForKey("activeWorldEvent");
    const Value count = gameData->objectForKey("activeWorldEventCommunityCount");
    if (withEvent && event) data->setObject(event, "activeWorldEvent");
    if (count) data->setObject(count, "activeWorldEventCommunityCount");
    Ref<Dictionary> answer = Dictionary::with({{Value("callResult"), Value(Dictionary::with({{Value("success"), Value(1)}}))},
                                               {Value("gameData"), Value(data)}});
    return JsonParser::writeObjectToString(Value(answer)).str();
}

// "receiveWorldEventPrize" (event, threshold, count, prize, community, quantity) adds to the
// event's received prizes; "buyWorldEventResource" (event, threshold, item, cost, number) of no
// item adds to the count; "buySpin" (quantity, ...) adds spins.
void DevServer::State::applyWorldEventRecord(const std::vector<std::string>& fields) {
    if (fields.size() >= 4 && fields[2] == "buySpin") spinsBought += std::atoi(fields[3].c_str());
    // A dictionary here; a record when the client's model classes share this process.
    Ref<Object> event = gameData->objectForKey("activeWorldEvent").as<Object>();
    if (!event || fields.size() < 8 || valueForKey(*event, "id").intValue() != std::atoi(fields[3].c_str())) return;
    if (auto* plain = dynamic_cast<Dictionary*>(event.get())) {
        event = plain->mutableCopy();
        gameData->setObject(Value(event), "activeWorldEvent");
    }
    const auto set = [&](const Value& value, const char* key) {
        if (auto* plain = dynamic_cast<Dictionary*>(event.get())) plain->setObject(value, key);
        else setValueForKey(*event, value, key);
    };
    if (fields[2] == "receiveWorldEventPrize" && fields.size() >= 9) {
        const char* key = fields[7] == "1" ? "completedCommunityRewards" : "completedUserRewards";
        Ref<Dictionary> held = valueForKey(*event, key).as<Dictionary>();
        Ref<Dictionary> received = held ? held->mutableCopy() : Dictionary::mutableDictionary();
        received->setLongLong(received->longLongForKey(fields[6]) + std::atoll(fields[8].c_str()), Value(fields[6]));
        set(Value(received), key);
    } else if (fields[2] == "buyWorldEventResource" && fields[5] == "-1") {
        set(Value(static_cast<int>(valueForKey(*event, "userCount").intValue() + std::atoi(fields[7].c_str()))), "userCount");
    }
}

void DevServer::State::applyGroupRecord(const std::vector<std::string>& fields) {
    if (fields.size() < 4 || (fields[2] != "agice" && fields[2] != "rgice") || !groupInvites) return;
    for (size_t i = 0; i < groupInvites->count(); ++i) {
        const Dictionary* invite = (*groupInvites)[i].ptr<Dictionary>();
        if (!invite || invite->objectForKey("profileId").stringValue().str() != fields[3]) continue;
        Ref<Dictionary> member = invite->mutableCopy();
        member->setObject(Value(true), "canSendGift");  // nothing sent to them yet today
        Ref<Array> requests = groupInvites->mutableCopy();
        requests->removeObjectAtIndex(i);
        groupInvites = requests;
        if (fields[2] == "rgice") return;
        Ref<Array> members = neighbours ? neighbours->mutableCopy() : Array::mutableArray();
        members->addObject(Value(member));
        neighbours = members;
        return;
    }
}

// Free spins as the constants give them, then the bought ones; each spin lands on the next
// wedge and gives its item.
std::string DevServer::State::bonusSpinAnswer(const Ref<Dictionary>& parameters) {
    const Ref<Object> constants = gameData->objectForKey("appConstants").as<Object>();
    const Ref<Array> wedges = constants ? valueForKey(*constants, "wedgesData").as<Array>() : nullptr;
    const int freeSpins = constants ? valueForKey(*constants, "freeSpinNum").intValue() : 0;
    const int left = freeSpins + spinsBought - spinsTaken;
    if (!wedges || wedges->count() == 0 || left <= 0) return R"({"callResult":{"success":0}})";
    ++spinsTaken;
    const size_t index = static_cast<size_t>(spinsTaken - 1) % wedges->count();
    const Ref<Dictionary> wedge = wedges->objectAtIndex(index).as<Dictionary>();
    const long long now = parameters ? parameters->longLongForKey("now") : 0;
    Ref<Dictionary> result = Dictionary::mutableWith({{Value("success"), Value(1)},
                                                      {Value("landingWedgeIndex"), Value(static_cast<long long>(index))},
                                                      {Value("lastSpinningTime"), Value(now)},
                                                      {Value("remainingSpinNum"), Value(left - 1)}});
    if (wedge && wedge->intForKey("itemId") > 0)
        result->setObject(Value(Dictionary::with({{Value("id"), Value(wedge->intForKey("itemId"))},
                                                  {Value("amount"), Value(std::max(1, wedge->intForKey("quantity")))}})),
                          "item");
    return JsonParser::writeObjectToString(Value(Dictionary::with({{Value("callResult"), Value(result)}}))).str();
}

namespace {
std::string refusedCall(const std::string& method, const std::string& why) {
    std::printf("refused %s: %s\n", method.c_str(), why.c_str());
    std::fflush(stdout);
    return R"({"callResult":{"success":0}})";
}
}  // namespace

std::string DevServer::State::breedingAnswer(const Ref<Dictionary>& parameters, const std::string& profileId) {
    if (!parameters) return refusedCall("breedCitizen", "no parameters");
    const int parent1 = parameters->intForKey("parent1Id"), parent2 = parameters->intForKey("parent2Id");
    const bool boosted = parameters->intForKey("isBoosted") != 0;
    breedingCalls.push_back(std::to_string(parent1) + " " + std::to_string(parent2) + " " + std::to_string(boosted));
    if (parent1 == parent2) return refusedCall("breedCitizen", "a creature cannot breed with itself");
    const Ref<Dictionary> data = loginGameData(profileId);
    const Value board = data ? data->objectForKey("board") : Value();
    std::string citizens = server_rules::member(board, "serializedCitizens").stringValue().str();
    std::replace(citizens.begin(), citizens.end(), '\'', '"');
    const Ref<Array> list = JsonParser::parseWithString(String(citizens)).as<Array>();
    int parentItems[2] = {0, 0};
    if (list)
        for (const Value& entry : *list)
            for (int i = 0; i < 2; ++i)
                if (server_rules::member(entry, "id").intValue() == (i == 0 ? parent1 : parent2))
                    parentItems[i] = server_rules::member(entry, "itemId").intValue();
    for (const int itemId : parentItems) {
        if (itemId <= 0) return refusedCall("breedCitizen", "a parent is no creature of the player's board");
        // The breeding screen offers as parents the creatures whose record says they may be.
        const Value creature = server_rules::member(server_rules::item(*gameData, itemId), "creature");
        if (!creature.isNilOrNull() && !server_rules::member(creature, "isParent").boolValue())
            return refusedCall("breedCitizen", "creature " + std::to_string(itemId) + " is no parent");
    }
    const Value cave = server_rules::item(*gameData, parameters->intForKey("itemId"));
    if (server_rules::member(cave, "category").intValue() != kBuildingCategory ||
        server_rules::member(cave, "subcategory").intValue() != kBreedingCaveSubcategory)
        return refusedCall("breedCitizen", "no breeding cave");
    std::string currencyName = "cash";
    long long price = 0;
    if (boosted) {
        if (!server_rules::constant(*gameData, "boostedBreedingEnabled").boolValue())
            return refusedCall("breedCitizen", "boosted breeding is off");
        currencyName = server_rules::constant(*gameData, "boostedBreedingCostType").stringValue().str();
        price = server_rules::constant(*gameData, "boostedBreedingCost").longLongValue();
    } else {
        const long long level = server_rules::playerLevel(*gameData, buyerRecord(profileId)->longLongForKey("experience"));
        price = server_rules::scheduleValue(server_rules::member(gameData->objectForKey("schedules"), "breedingCostScheduleMap"), level);
    }
    const int x = parameters->intForKey("x"), z = parameters->intForKey("z"), caveItemId = parameters->intForKey("itemId");
    const int time = parameters->intForKey("now");
    const std::string text = std::to_string(time) + std::to_string(x) + std::to_string(z) + std::to_string(caveItemId) +
                             std::to_string(parent1) + std::to_string(parent2);
    const int child = server_rules::chosenCandidate(
        server_rules::breedingCandidates(*gameData, parentItems[0], parentItems[1], boosted), server_rules::roll(text, playerId(profileId)));
    if (child <= 0) return refusedCall("breedCitizen", "the parents' kinds are unknown");
    if (!charge(profileId, currencyName, price)) return refusedCall("breedCitizen", "too dear");
    std::printf("bred %d from %d and %d\n", child, parentItems[0], parentItems[1]);
    std::fflush(stdout);
    return answerText(Dictionary::with({{Value("success"), Value(1)},
                                        {Value("x"), Value(x)},
                                        {Value("z"), Value(z)},
                                        {Value("itemId"), Value(caveItemId)},
                                        {Value("childItemId"), Value(child)},
                                        {Value("now"), Value(time)}}));
}

std::string DevServer::State::groupDataAnswer() {
    Ref<Dictionary> data = Dictionary::with({{Value("groupMembers"), neighbours ? Value(neighbours) : Value(Array::array())},
                                             {Value("groupInvites"), Value(withoutBlocked(groupInvites, "profileId"))},
                                             {Value("suggestedGroupInvites"), Value(withoutBlocked(suggestedGroupInvites, "profileId"))},
                                             {Value("groupMarker"), Value("1")}});
    Ref<Dictionary> answer = Dictionary::with({{Value("callResult"), Value(Dictionary::with({{Value("success"), Value(1)}}))},
                                               {Value("gameData"), Value(data)}});
    return JsonParser::writeObjectToString(Value(answer)).str();
}

std::string DevServer::State::karmaListAnswer() {
    return answerText(Dictionary::with({{Value("success"), Value(1)}}),
                      Dictionary::with({{Value("karmaList"), karmaList ? Value(karmaList) : Value(Array::array())}}));
}

// A listed neighbour's board is the world's own board under the neighbour's name; anyone else
// has none.
std::string DevServer::State::foreignBoardAnswer(const Ref<Dictionary>& parameters) {
    const String profileId = parameters ? parameters->stringForKey("profileId") : String();
    const Value version = parameters ? parameters->objectForKey("boardVersion") : Value();
    boardRequests.push_back(profileId.str() + (version.isNilOrNull() ? std::string() : " " + version.stringValue().str()));
    Ref<Dictionary> member;
    if (neighbours)
        for (const Value& entry : *neighbours)
            if (Ref<Dictionary> candidate = entry.as<Dictionary>(); candidate && candidate->stringForKey("profileId") == profileId) member = candidate;
    const Value board = gameData ? gameData->objectForKey("board") : Value();
    if (!member || board.isNilOrNull()) return R"({"callResult":{"success":0}})";
    Ref<Dictionary> profile = Dictionary::with({{Value("type"), Value("ProfileInfo")},
                                                {Value("profileId"), Value(profileId)},
                                                {Value("accountId"), member->objectForKey("accountId")},
                                                {Value("name"), member->objectForKey("name")},
                                                {Value("level"), member->objectForKey("level")},
                                                {Value("avatar"), member->objectForKey("avatar")},
                                                {Value("water"), Value(0)}});
    // A neighbour with several boards (the member's "boardVersions") gets the world's board
    // under the version asked for.
    Value shown = board;
    if (Ref<Array> versions = member->arrayForKey("boardVersions")) {
        profile = profile->mutableCopy();
        profile->setObject(Value(versions), Value("boardVersions"));
        if (Ref<Dictionary> boardRecord = board.as<Dictionary>(); boardRecord && !version.isNilOrNull()) {
            boardRecord = boardRecord->mutableCopy();
            boardRecord->setObject(Value(version.longLongValue()), Value("boardVersion"));
            shown = Value(boardRecord);
        }
    }
    Ref<Dictionary> data = Dictionary::with({{Value("foreignBoard"), shown}, {Value("foreignProfileInfo"), Value(profile)}});
    Ref<Dictionary> result = Dictionary::with({{Value("success"), Value(1)}})->mutableCopy();
    // A neighbour of the world may pay a visit bonus.
    if (Ref<Dictionary> bonus = member->dictionaryForKey("visitBonus")) result->setObject(Value(bonus), Value("neighborVisitBonus"));
    Ref<Dictionary> answer = Dictionary::with({{Value("callResult"), Value(result)}, {Value("gameData"), Value(data)}});
    return JsonParser::writeObjectToString(Value(answer)).str();
}

// Gifts go to the listed neighbours the world lets the player gift; the rest are counted out.
std::string DevServer::State::socialAnswer(const std::string& method, const Ref<Dictionary>& parameters) {
    std::string call = method;
    int sent = 0;
    if (method == "sendGifts" || method == "requestPart") {
        const bool gifts = method == "sendGifts";
        const std::string ids = profileIdList(parameters, gifts ? "profileIdList" : "friendsIds");
        call += " " + (parameters ? parameters->stringForKey(gifts ? "itemId" : "partId").str() : std::string()) + " " + ids;
        if (gifts && neighbours)
            for (const Value& entry : *neighbours) {
                const Dictionary* member = entry.ptr<Dictionary>();
                const std::string id = member ? member->objectForKey("profileId").stringValue().str() : std::string();
                if (member && member->boolForKey("canSendGift") && !id.empty() && ("," + ids + ",").find("," + id + ",") != std::string::npos)
                    ++sent;
            }
    } else {
        call += " " + (parameters ? parameters->stringForKey(method == "inviteWithAccountName" ? "accountName" : "profileId").str()
                                  : std::string());
    }
    socialCalls.push_back(call);
    std::printf("social %s\n", call.c_str());
    std::fflush(stdout);
    if (method != "sendGifts") return kSuccess;
    return "{\"callResult\":{\"success\":1,\"sentGiftCount\":" + std::to_string(sent) + "}}";
}

bool DevServer::State::isBlocked(const Value& profileId) const {
    const String id = profileId.stringValue();
    if (!blockedUsers || id.isEmpty()) return false;
    for (const Value& entry : *blockedUsers)
        if (const Dictionary* user = entry.ptr<Dictionary>(); user && user->objectForKey("profileId").stringValue() == id) return true;
    return false;
}

Ref<Array> DevServer::State::withoutBlocked(const Ref<Array>& entries, const char* idKey) const {
    Ref<Array> shown = Array::mutableArray();
    if (entries)
        for (const Value& entry : *entries)
            if (const Dictionary* record = entry.ptr<Dictionary>(); !record || !isBlocked(record->objectForKey(idKey))) shown->addObject(entry);
    return shown;
}

Ref<Dictionary> DevServer::State::shownNews(const std::string& profileId) const {
    Ref<Dictionary> news = inboxNews ? inboxNews->mutableCopy() : Dictionary::mutableDictionary();
    for (const auto& [key, idKey] : {std::pair{"receivedGifts", "senderProfileId"}, std::pair{"partRequests", "fromProfileId"},
                                     std::pair{"content", "fromId"}})
        if (Ref<Array> entries = news->arrayForKey(key)) news->setObject(Value(withoutBlocked(entries, idKey)), Value(key));
    const auto taken = giftsTaken.find(profileId);
    Ref<Array> gifts = news->arrayForKey("receivedGifts");
    if (taken == giftsTaken.end() || !taken->second || !gifts) return news;
    Ref<Array> shown = Array::mutableArray();
    for (const Value& entry : *gifts) {
        Ref<Dictionary> gift = entry.as<Dictionary>();
        const Value held = gift ? taken->second->objectForKey(gift->objectForKey("giftId").stringValue()) : Value();
        if (held.isNilOrNull()) {
            shown->addObject(entry);
        } else if (held.boolValue()) {
            Ref<Dictionary> accepted = gift->mutableCopy();
            accepted->setObject(Value(true), "hasAcceptedGift");
            shown->addObject(Value(accepted));
        }
    }
    news->setObject(Value(shown), "receivedGifts");
    return news;
}

void DevServer::State::applyGiftRecord(const std::string& profileId, const std::vector<std::string>& fields) {
    if (fields.size() < 4 || (fields[2] != "ag" && fields[2] != "ig")) return;
    Ref<Dictionary>& taken = giftsTaken[profileId];
    if (!taken) taken = Dictionary::mutableDictionary();
    Ref<Array> gifts = shownNews(profileId)->arrayForKey("receivedGifts");
    if (gifts)
        for (const Value& entry : *gifts) {
            Ref<Dictionary> gift = entry.as<Dictionary>();
            if (!gift || gift->objectForKey("giftId").stringValue().str() != fields[3] || gift->boolForKey("hasAcceptedGift")) continue;
            const long long itemId = gift->longLongForKey("itemId"), quantity = gift->longLongForKey("itemQuantity");
            if (fields[2] == "ag" && (server_rules::item(*gameData, itemId).isNilOrNull() || quantity < 1)) break;
            if (fields[2] == "ag") addStoredItem(profileId, Value(itemId), quantity);
            taken->setObject(Value(fields[2] == "ag"), Value(String(fields[3])));
            return;
        }
    std::printf("refused change event %s,%s: no gift %s to take\n", fields[0].c_str(), fields[2].c_str(), fields[3].c_str());
}

// The news, the walls and the blocked players of the world's inbox; a comment arrives
// percent-escaped and is kept as the player wrote it, signed with the writer's name.
std::string DevServer::State::inboxAnswer(const std::string& method, const Ref<Dictionary>& parameters, const std::string& profileId) {
    const auto text = [&](const char* key) { return parameters ? parameters->stringForKey(key) : String(""); };
    const auto wall = [&](const String& profileId) {
        Ref<Array> held = walls ? walls->arrayForKey(profileId.str()) : Ref<Array>();
        if (held && held->isMutable()) return held;
        held = held ? held->mutableCopy() : Array::mutableArray();
        if (walls) walls->setObject(Value(held), Value(profileId));
        return held;
    };
    const auto withComments = [&](const Ref<Array>& comments) {
        Ref<Dictionary> result =
            Dictionary::with({{Value("success"), Value(1)}, {Value("comments"), Value(withoutBlocked(comments, "fromId"))}});
        return JsonParser::writeObjectToString(Value(Dictionary::with({{Value("callResult"), Value(result)}}))).str();
    };
    const auto withGameData = [](const char* key, const Value& value) {
        Ref<Dictionary> answer = Dictionary::with({{Value("callResult"), Value(Dictionary::with({{Value("success"), Value(1)}}))},
                                                   {Value("gameData"), Value(Dictionary::with({{Value(key), value}}))}});
        return JsonParser::writeObjectToString(Value(answer)).str();
    };
    if (method == "getNews2") return withGameData("news", Value(shownNews(profileId)));
    if (method == "getBlockedUsers") return withGameData("blockedUsers", blockedUsers ? Value(blockedUsers) : Value(Array::array()));
    if (method == "getComments") return withComments(wall(text("profileId")));
    std::string call = method;
    std::string answer = kSuccess;
    if (method == "postComment") {
        const String written = text("commentText");
        call += " " + text("profileId").str() + " " + written.str();
        const String owner = text("profileId").isEmpty() ? String("me") : text("profileId");
        Ref<Dictionary> comment = Dictionary::with({{Value("fromName"), Value(buyerRecord(profileId)->stringForKey("name"))},
                                                    {Value("fromId"), Value("me")},
                                                    {Value("richText"), Value(StringUtilPal::urlDecode(written))},
                                                    {Value("storyId"), Value(String(std::to_string(++nextStoryId)))},
                                                    {Value("createdTime"), Value(now())}});
        Ref<Array> comments = wall(owner);
        comments->insertObject(Value(comment), 0);
        answer = withComments(comments);
    } else if (method == "deleteComment") {
        call += " " + text("commentId").str();
        Ref<Array> comments = wall("me");
        for (size_t i = 0; i < comments->count(); ++i)
            if (const Dictionary* comment = (*comments)[i].ptr<Dictionary>(); comment && comment->objectForKey("storyId").stringValue() == text("commentId")) {
                comments->removeObjectAtIndex(i);
                break;
            }
        answer = withComments(comments);
    } else if (method == "block" || method == "unblock") {
        const String profileId = text("profileId");
        call += " " + profileId.str();
        for (size_t i = 0; blockedUsers && i < blockedUsers->count(); ++i)
            if (const Dictionary* user = (*blockedUsers)[i].ptr<Dictionary>(); user && user->objectForKey("profileId").stringValue() == profileId) {
                blockedUsers->removeObjectAtIndex(i);
                break;
            }
        // The blocked list names the player as the world knows them: a neighbour, a player asking
        // or suggested, or the author of a comment on a wall.
        Ref<Dictionary> blocked;
        const auto findIn = [&](const Ref<Array>& entries, const char* idKey, const char* nameKey) {
            for (size_t i = 0; !blocked && entries && i < entries->count(); ++i)
                if (const Dictionary* entry = (*entries)[i].ptr<Dictionary>(); entry && entry->objectForKey(idKey).stringValue() == profileId)
                    blocked = Dictionary::with({{Value("profileId"), Value(profileId)},
                                                {Value("name"), entry->objectForKey(nameKey)},
                                                {Value("level"), Value(entry->intForKey("level"))}});
        };
        if (method == "block" && profileId != "me" && !profileId.isEmpty()) {
            findIn(neighbours, "profileId", "name");
            findIn(groupInvites, "profileId", "name");
            findIn(suggestedGroupInvites, "profileId", "userName");
            if (walls)
                for (const auto& held : *walls) findIn(held.value.as<Array>(), "fromId", "fromName");
            if (!blockedUsers) blockedUsers = Array::mutableArray();
            blockedUsers->addObject(Value(blocked ? blocked : Dictionary::with({{Value("profileId"), Value(profileId)}})));
        }
    }
    socialCalls.push_back(call);
    std::printf("social %s\n", call.c_str());
    std::fflush(stdout);
    return answer;
}

long long& DevServer::State::balanceOf(const std::string& profileId) {
    const auto held = favorBalances.find(profileId);
    if (held != favorBalances.end()) return held->second;
    const long long recorded = buyerRecord(profileId)->longLongForKey("favorAmount");
    return favorBalances[profileId] = recorded;
}

std::string DevServer::State::storeTransactionsAnswer(const Ref<Dictionary>& parameters, const std::string& profileId) {
    const String text = parameters ? parameters->stringForKey("transactions") : String();
    Ref<Array> records = JsonParser::JSONValue(text.view()).as<Array>();
    Ref<Array> processed = Array::mutableArray();
    bool grantedAny = false;
    long long& balance = balanceOf(profileId);
    if (!records) records = Array::array();
    for (const Value& value : *records) {
        const auto* record = value.ptr<Dictionary>();
        if (!record) continue;
        const ReceiptVerdict verdict = checkPurchaseRecord(*record, options.receiptKey, options.testStore);
        const std::string& id = verdict.transactionId;
        if (id.empty()) continue;
        // Judged once: a record sent again is listed, so the client finishes it, and grants nothing.
        const bool firstTime = judgedTransactions.insert(id).second;
        processed->addObject(Value(String(id)));
        if (!firstTime) {
            std::printf("store transaction %s was judged before\n", id.c_str());
            continue;
        }
        if (record->stringForKey("status") == "failed") {
            std::printf("store transaction %s failed on the device\n", id.c_str());
            continue;
        }
        const auto product = catalogue.find(verdict.productId);
        if (!verdict.valid || product == catalogue.end()) {
            std::printf("refused store transaction %s: %s\n", id.c_str(), verdict.valid ? "the product is not sold" : verdict.why.c_str());
            continue;
        }
        balance += product->second * verdict.quantity;
        granted.push_back(id);
        grantedAny = true;
        std::printf("granted store transaction %s: %lld of %s\n", id.c_str(), product->second * verdict.quantity, verdict.productId.c_str());
    }
    std::fflush(stdout);
    Ref<Dictionary> result = Dictionary::with({{Value("success"), Value(grantedAny ? 1 : 0)}, {Value("processedIds"), Value(processed)}});
    Ref<Dictionary> data = Dictionary::with({{Value("userInfo"), Value(Dictionary::with({{Value("favorAmount"), Value(balance)}}))},
                                             {Value("[patchedKeys]"), Value(Dictionary::with({{Value("userInfo"), Value(1)}}))}});
    return JsonParser::writeObjectToString(Value(Dictionary::with({{Value("callResult"), Value(result)}, {Value("gameData"), Value(data)}}))).str();
}

std::vector<std::string> DevServer::grantedTransactions() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->granted;
}

long long DevServer::favorBalance(const std::string& profileId) const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->balanceOf(profileId);
}

std::string DevServer::State::loginAnswer(const Ref<Dictionary>& data, const std::string& profileId) {
    // A shallow copy: the player record is replaced by its own copy, never changed in place.
    Ref<Dictionary> answerData = data->mutableCopy();
    Ref<Dictionary> player = answerData->objectForKey("userInfo").as<Dictionary>();
    player = player ? player->mutableCopy() : Dictionary::mutableDictionary();
    player->setLongLong(versionOf(profileId), "changeEventVersion");
    player->setLongLong(balanceOf(profileId), "favorAmount");
    // The energy the server keeps goes on; the prizes count starts again from the saved state
    // the client is given.
    if (buyers.count(profileId)) {
        player->setLongLong(energyOf(profileId), "energy");
        player->setLongLong(buyers[profileId]->longLongForKey("energyLastCheckpoint"), "energyLastCheckpoint");
    }
    minePrizeCounts.erase(profileId);
    answerData->setObject(Value(player), "userInfo");
    const String session = format("dev-session-%d", ++sessions);
    sessionPlayers[session.str()] = profileId;
    answerData->setObject(Value(Dictionary::with({{Value("token"), Value(session)}})), "session");
    Ref<Dictionary> answer = Dictionary::with({{Value("gameData"), Value(answerData)},
                                               {Value("callResult"), Value(Dictionary::with({{Value("success"), Value(1)}}))}});
    return JsonParser::writeObjectToString(Value(answer)).str();
}

// ---- the game's rules on what the player does and reports ----

long long DevServer::State::playerId(const std::string& profileId) { return buyerRecord(profileId)->longLongForKey("id"); }

long long DevServer::State::energyOf(const std::string& profileId) {
    Ref<Dictionary>& player = buyerRecord(profileId);
    const long long maximum = server_rules::maxEnergy(*gameData, *player);
    const server_rules::Energy held{player->longLongForKey("energy"), player->longLongForKey("energyLastCheckpoint")};
    const server_rules::Energy regenerated =
        server_rules::regeneratedEnergy(held, now(), server_rules::constant(*gameData, "energyRecoveryTime").longLongValue(),
                                        server_rules::constant(*gameData, "energyIncrement").longLongValue(), maximum);
    // Energy above the maximum (bought over it) is kept; regeneration only fills up to it.
    const long long value = held.value < maximum ? std::min(maximum, regenerated.value) : held.value;
    player->setLongLong(value, "energy");
    player->setLongLong(regenerated.checkpoint, "energyLastCheckpoint");
    return value;
}

bool DevServer::State::charge(const std::string& profileId, const std::string& name, long long amount) {
    if (amount <= 0) return true;
    Ref<Dictionary>& player = buyerRecord(profileId);
    if (name == "favor") {
        long long& favor = balanceOf(profileId);
        if (favor < amount) return false;
        favor -= amount;
        player->setLongLong(favor, "favorAmount");
        return true;
    }
    const char* key = name == "food" ? "food" : "cash";
    if (player->longLongForKey(key) < amount) return false;
    player->setLongLong(player->longLongForKey(key) - amount, key);
    return true;
}

void DevServer::State::grantItem(const std::string& profileId, int itemId, long long quantity) {
    const Value definition = server_rules::item(*gameData, itemId);
    if (definition.isNilOrNull() || quantity < 1) return;
    const long long each = server_rules::member(definition, "rewardValue").longLongValue();
    Ref<Dictionary>& player = buyerRecord(profileId);
    const auto credit = [&](const char* key) { player->setLongLong(player->longLongForKey(key) + quantity * each, key); };
    switch (server_rules::member(definition, "rewardType").intValue()) {
        case kCreditCoins: credit("cash"); break;
        case kCreditFood: credit("food"); break;
        case kFavorItemReward:
        case kCreditFavor:
            balanceOf(profileId) += quantity * each;
            player->setLongLong(balanceOf(profileId), "favorAmount");
            break;
        case kCreditEnergy:
        case kCreditEnergyOverMax: {
            const long long energy = energyOf(profileId), maximum = server_rules::maxEnergy(*gameData, *player);
            const bool overMax = server_rules::member(definition, "rewardType").intValue() == kCreditEnergyOverMax;
            if (overMax) player->setLongLong(energy + quantity * each, "energy");
            else if (energy < maximum) player->setLongLong(std::min(maximum, energy + quantity * each), "energy");
            break;
        }
        case kCreditBundle:
            grantItem(profileId, static_cast<int>(each), quantity * server_rules::member(definition, "quantity").longLongValue());
            break;
        default: addStoredItem(profileId, Value(itemId), quantity);
    }
}

std::string DevServer::State::startMiningAnswer(const Ref<Dictionary>& parameters, const std::string& profileId) {
    const int tool = parameters ? parameters->intForKey("toolItemId") : 0;
    const long long moves = parameters ? parameters->longLongForKey("startingMoves") : 0;
    const Value tunnel = server_rules::tunnelWithTool(*gameData, tool);
    if (tunnel.isNilOrNull()) return refusedCall("startMining", "no tunnel takes tool " + std::to_string(tool));
    if (moves < 1 || moves > server_rules::member(tunnel, "movesPerItem").longLongValue())
        return refusedCall("startMining", "a tool gives no " + std::to_string(moves) + " moves");
    const long long needed = server_rules::member(tunnel, "toolQuantity").longLongValue();
    buyerRecord(profileId);
    const Ref<Dictionary> held = buyerStores[profileId]->objectForKey(format("%d", tool)).as<Dictionary>();
    if ((held ? held->longLongForKey("count") : 0) < needed) return refusedCall("startMining", "too few tools");
    addStoredItem(profileId, Value(tool), -needed);
    miningRounds[profileId] = {tool, moves};
    return kSuccess;
}

void DevServer::State::applyRuleRecord(const std::string& profileId, const std::vector<std::string>& fields) {
    if (fields.size() < 3) return;
    const std::string& kind = fields[2];
    if (kind == "startArenaCooldown" && fields.size() >= 9) applyArenaStart(profileId, fields);
    else if (kind == "attackcitizen" && fields.size() >= 15) applyAttack(profileId, fields);
    else if (kind == "cmpce" && fields.size() >= 9) applyMiningRound(profileId, fields);
    else if (kind == "bife" && fields.size() >= 5) applyFavorPurchase(profileId, fields);
    // Citizen id, item, name, experience, hit points, tournament, its round, the arena, the level.
    else if (kind == "addSpecificEnemy" && fields.size() >= 12)
        enemies[profileId][std::atoll(fields[3].c_str())] = {std::atoll(fields[11].c_str()), std::atoll(fields[9].c_str())};
}

// Arena, citizen, enemy, the entry's coins: a campaign arena takes the constants' energy.
void DevServer::State::applyArenaStart(const std::string& profileId, const std::vector<std::string>& fields) {
    const Value arena = server_rules::item(*gameData, std::atoll(fields[5].c_str()));
    if (!server_rules::member(server_rules::member(arena, "info"), "isArena").isNilOrNull()) {
        const long long cost = server_rules::constant(*gameData, "arenaEnergyCost").longLongValue();
        const long long energy = energyOf(profileId);
        if (energy < cost) std::printf("refused an arena's energy: %lld of %lld\n", energy, cost);
        else buyerRecord(profileId)->setLongLong(energy - cost, "energy");
    }
    if (!charge(profileId, "cash", std::atoll(fields[8].c_str()))) std::printf("refused an arena's entry: too dear\n");
}

// Arena, citizen, enemy, damage both ways, the attack, whether it was the last, the prizes
// ("item:quantity" pairs), the attack's price and its currency. Prizes are granted as far as
// beating that enemy pays them, rolled with the attack's text.
void DevServer::State::applyAttack(const std::string& profileId, const std::vector<std::string>& fields) {
    if (!charge(profileId, fields[14], std::atoll(fields[13].c_str()))) std::printf("refused an attack's price: too dear\n");
    if (fields[11] != "1" || fields[12].empty() || fields[12] == "(null)") return;
    const std::string hash = fields[0] + fields[1] + fields[3] + fields[4] + fields[5] + fields[6] + fields[7];
    Enemy enemy;
    const auto& known = enemies[profileId];
    if (const auto found = known.find(std::atoll(fields[7].c_str())); found != known.end()) enemy = found->second;
    // The client names the prizes only when the enemy fell.
    completeLevel(profileId, enemy.levelId);
    const long long level = server_rules::playerLevel(*gameData, buyerRecord(profileId)->longLongForKey("experience"));
    Ref<Dictionary> owed = server_rules::combatPrizes(*gameData, enemy.levelId, enemy.tournamentRound, level, hash, playerId(profileId));
    const std::vector<std::string> pairs = split(fields[12], ':');
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        const long long quantity = std::atoll(pairs[i + 1].c_str());
        const long long due = owed->longLongForKey(pairs[i]);
        if (quantity < 1 || quantity > due) {
            std::printf("refused a fight's prize: %lld of item %s, %lld due\n", quantity, pairs[i].c_str(), due);
            continue;
        }
        owed->setLongLong(due - quantity, Value(pairs[i]));
        grantItem(profileId, std::atoi(pairs[i].c_str()), quantity);
        std::printf("fight prize %lld of item %s\n", quantity, pairs[i].c_str());
    }
}

// Beating the enemy of the level the player fights next moves the kept campaign on to the
// level's child and its region, as the client does, so every answer carrying the player
// record keeps the player's place on the map.
void DevServer::State::completeLevel(const std::string& profileId, long long levelId) {
    Ref<Dictionary>& player = buyerRecord(profileId);
    const Ref<Dictionary> held = player->objectForKey("savedState").as<Dictionary>();
    const long long current = held ? held->longLongForKey("currentLevel") : 0;
    if (levelId < 1 || levelId != std::max(current, 1LL)) return;
    const Value levels = gameData->objectForKey("levels");
    const long long child = server_rules::member(server_rules::member(levels, std::to_string(levelId)), "childId").longLongValue();
    if (child < 1) return;
    Ref<Dictionary> saved = held ? held->mutableCopy() : Dictionary::mutableDictionary();
    saved->setLongLong(child, "currentLevel");
    const long long region = server_rules::member(server_rules::member(levels, std::to_string(child)), "regionId").longLongValue();
    if (!server_rules::member(gameData->objectForKey("regions"), std::to_string(region)).isNilOrNull()) saved->setLongLong(region, "currentRegionId");
    player->setObject(Value(saved), "savedState");
    std::printf("campaign level %lld won: level %lld is next\n", levelId, child);
}

// The mine, the tool, the repairs (the moves left at each, "$" between) and the prizes (time,
// moves used, item and quantity joined by "#", "$" between): a round the server started with
// that tool pays its repairs in gems and gets each find the tunnel's loot gives it.
void DevServer::State::applyMiningRound(const std::string& profileId, const std::vector<std::string>& fields) {
    const int tool = std::atoi(fields[6].c_str());
    const auto open = miningRounds.find(profileId);
    if (open == miningRounds.end() || open->second.toolItemId != tool) {
        std::printf("refused a mining round: none was started with tool %d\n", tool);
        return;
    }
    const MiningRound round = open->second;
    miningRounds.erase(open);
    const Value tunnel = server_rules::tunnelWithTool(*gameData, tool);
    const long long movesPerItem = server_rules::member(tunnel, "movesPerItem").longLongValue();
    long long repairs = 0, maxMoves = round.startingMoves, ordinal = 1;
    for (const std::string& left : split(fields[7], '$')) {
        if (left.empty()) continue;
        const long long full = server_rules::member(server_rules::member(tunnel, "buyToolGemSchedule"), std::to_string(ordinal++)).longLongValue();
        repairs += server_rules::proratedRepairCost(full, maxMoves, std::atoll(left.c_str()));
        maxMoves = movesPerItem;
    }
    if (!charge(profileId, "favor", repairs)) {
        std::printf("refused a mining round: its repairs cost %lld gems\n", repairs);
        return;
    }
    struct Claim {
        long long time = 0, moves = 0;
        int itemId = 0;
        long long quantity = 0;
    };
    std::vector<Claim> claims;
    for (const std::string& entry : split(fields[8], '$')) {
        const std::vector<std::string> parts = split(entry, '#');
        if (parts.size() >= 4)
            claims.push_back({std::atoll(parts[0].c_str()), std::atoll(parts[1].c_str()), std::atoi(parts[2].c_str()), std::atoll(parts[3].c_str())});
    }
    auto counted = minePrizeCounts.find(profileId);
    if (counted == minePrizeCounts.end()) {
        const Ref<Dictionary> data = loginGameData(profileId);
        const Value saved = server_rules::member(data ? data->objectForKey("userInfo") : Value(), "savedState");
        counted = minePrizeCounts.emplace(profileId, server_rules::member(saved, "numMiningPrizes").longLongValue()).first;
    }
    long long& found = counted->second;
    std::vector<int> won;
    for (size_t i = 0; i < claims.size();) {
        const Claim& first = claims[i];
        const std::vector<server_rules::Prize> due =
            server_rules::miningFind(*gameData, tunnel, first.time, first.moves, found, won, playerId(profileId));
        bool fair = i + due.size() <= claims.size();
        for (size_t j = 0; fair && j < due.size(); ++j) {
            const Claim& claim = claims[i + j];
            fair = claim.time == first.time && claim.moves == first.moves && claim.itemId == due[j].itemId && claim.quantity >= 0 &&
                   claim.quantity <= due[j].quantity;
        }
        size_t taken = due.size();
        if (fair) {
            for (size_t j = 0; j < taken; ++j) {
                grantItem(profileId, claims[i + j].itemId, claims[i + j].quantity);
                if (std::find(won.begin(), won.end(), claims[i + j].itemId) == won.end()) won.push_back(claims[i + j].itemId);
            }
            std::printf("mining find at %lld: %zu prizes\n", first.time, taken);
        } else {
            // The client's count of prizes goes on with the records it made.
            taken = 1;
            while (i + taken < claims.size() && claims[i + taken].time == first.time && claims[i + taken].moves == first.moves) ++taken;
            std::printf("refused a mining find at %lld: not the tunnel's prize\n", first.time);
        }
        found += static_cast<long long>(taken);
        i += taken;
    }
}

// Item, quantity, the purchase's kind: bought for gems into storage.
void DevServer::State::applyFavorPurchase(const std::string& profileId, const std::vector<std::string>& fields) {
    const int itemId = std::atoi(fields[3].c_str());
    const long long quantity = std::atoll(fields[4].c_str());
    const Value definition = server_rules::item(*gameData, itemId);
    if (definition.isNilOrNull() || quantity < 1 ||
        !charge(profileId, "favor", server_rules::member(definition, "favorCost").longLongValue() * quantity)) {
        std::printf("refused a purchase for gems of item %d\n", itemId);
        return;
    }
    grantItem(profileId, itemId, quantity);
}
