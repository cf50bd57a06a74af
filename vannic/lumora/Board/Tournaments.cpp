// Enemies and tournaments on the board: the genre counts rounds by the enemies in the
// list; the game's Board counts them from the server's round table and the saved round.

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Combat/Level.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/Board/Board.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/RandomDraws.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/Items/CreatureItem.h"
#include "vannic/lumora/Board/GamePlayer.h"
#include "vannic/lumora/Shell/UserInfo.h"

using board_detail::appConstant;

namespace {
int32_t feedingsPerLevel() { return appConstant("numberOfFeedingPerLevel").intValue(); }

// The matchup keys as integers, ascending, with their entries.
std::vector<std::pair<int32_t, Ref<Dictionary>>> sortedMatchups() {
    std::vector<std::pair<int32_t, Ref<Dictionary>>> entries;
    Ref<Dictionary> matchups = appConstant("enemyLevelMatchup").as<Dictionary>();
    if (!matchups) return entries;
    for (const Dictionary::Entry& entry : *matchups) entries.emplace_back(entry.key.intValue(), entry.value.as<Dictionary>());
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

// How many keys are not above the player's level: the 1-based position of the last one.
size_t positionAtPlayerLevel(const std::vector<std::pair<int32_t, Ref<Dictionary>>>& entries) {
    const Ref<UserInfo> user = gamePlayer();
    const int64_t level = user ? user->level() : 0;
    size_t position = 0;
    while (position < entries.size() && entries[position].first <= level) ++position;
    return position;
}

// e x min + (r mod (e x (max - min) + 4)) + 1, unsigned; a range that is empty gives the minimum.
int32_t drawExperience(int32_t minLevel, int32_t maxLevel) {
    const int64_t e = feedingsPerLevel();
    const int64_t base = e * minLevel + 1;
    const int64_t span = e * (static_cast<int64_t>(maxLevel) - minLevel) + 4;
    const uint32_t r = RandomDraws::next();
    const int64_t experience = span > 0 ? base + static_cast<int64_t>(r % static_cast<uint64_t>(span)) : base;
    return static_cast<int32_t>(std::clamp<int64_t>(experience, INT32_MIN, INT32_MAX));
}

int32_t experienceOfLevel(int64_t level) {
    return static_cast<int32_t>(std::clamp<int64_t>(feedingsPerLevel() * level + 1, INT32_MIN, INT32_MAX));
}

// The round's entry in the server's table; nil outside it.
Ref<Dictionary> tournamentRoundEntry(int32_t round) {
    Ref<Array> rounds = appConstant("tournamentData").as<Array>();
    if (!rounds || round < 1 || static_cast<size_t>(round) > rounds->count()) return {};
    return rounds->objectAtIndex(static_cast<size_t>(round - 1)).as<Dictionary>();
}
}  // namespace

// ---------------------------------------------------------------- genre

Ref<CreatureCitizen> CreatureBoard::firstEnemy(const std::function<bool(const CreatureCitizen&)>& test) const {
    if (!enemyCitizens()) return {};
    for (const Value& value : *enemyCitizens())
        if (auto enemy = value.as<CreatureCitizen>(); enemy && test(*enemy)) return enemy;
    return {};
}

Ref<CreatureCitizen> CreatureBoard::getNextTournamentEnemy(int32_t) {
    updateTournament(!enemyCitizens() || enemyCitizens()->isEmpty());
    return firstEnemy([](const CreatureCitizen& enemy) { return enemy.hitPoints() > 0; });
}

Ref<CreatureCitizen> CreatureBoard::generateRandomEnemyCitizen() const {
    const int32_t itemId = getRandomCreatureId();
    if (itemId == 0) return {};
    Ref<Citizen> enemy = Citizen::citizenWithDictionary(nullptr);
    enemy->setCitizenId(nextAvailableEnemyCitizenId());
    enemy->setItemId(itemId);
    enemy->setExperience(generateRandomEnemyExperience());
    return enemy;
}

int32_t CreatureBoard::getRandomCreatureId() const {
    std::vector<int32_t> creatures;
    if (Ref<Dictionary> items = board_detail::context().items())
        for (const Dictionary::Entry& entry : *items)
            if (auto item = entry.value.as<ItemBase>(); item && item->isAnimal() && !item->isLoot()) creatures.push_back(item->id());
    if (creatures.empty()) {
        LOG_DIAG("No creature to draw an enemy from");
        return 0;
    }
    return creatures[RandomDraws::next() % creatures.size()];
}

int32_t CreatureBoard::generateRandomEnemyExperience() const {
    const auto entries = sortedMatchups();
    const size_t position = positionAtPlayerLevel(entries);
    if (position == 0) return drawExperience(1, 10);
    const Ref<Dictionary>& entry = entries[position - 1].second;
    return drawExperience(entry ? entry->intForKey("min") : 0, entry ? entry->intForKey("max") : 0);
}

int32_t CreatureBoard::generateRandomEnemyExperienceWithTerm(const String& term, const String& adjustment) const {
    if (term == "setEnemyLevel") return experienceOfLevel(adjustment.intValue());
    const auto entries = sortedMatchups();
    int64_t position = static_cast<int64_t>(positionAtPlayerLevel(entries));
    if (term == "adjustUserLevelGap")
        position = std::clamp<int64_t>(position + adjustment.intValue(), 1, static_cast<int64_t>(entries.size()));
    position = std::max<int64_t>(position, 1);
    int32_t minLevel = 1, maxLevel = 10;
    if (static_cast<size_t>(position) <= entries.size())
        if (const Ref<Dictionary>& entry = entries[static_cast<size_t>(position - 1)].second) {
            minLevel = entry->intForKey("min");
            maxLevel = entry->intForKey("max");
        }
    if (term == "adjustEnemeyLevel") {
        if (adjustment == "MAX") return experienceOfLevel(maxLevel);
        if (adjustment == "MIN") return experienceOfLevel(minLevel);
        return adjustment.intValue();
    }
    return drawExperience(minLevel, maxLevel);
}

int32_t CreatureBoard::nextAvailableEnemyCitizenId() const {
    int32_t largest = 0;
    if (enemyCitizens())
        for (const Value& value : *enemyCitizens())
            if (auto enemy = value.as<CitizenBase>()) largest = std::max(largest, enemy->citizenId());
    if (largest == INT32_MAX) {
        LOG_DIAG("No enemy citizen id left");
        return 0;
    }
    return largest + 1;
}

int32_t CreatureBoard::getCurrentTournamentRoundIndex() {
    updateTournament(false);
    int32_t index = 0;
    if (enemyCitizens())
        for (const Value& value : *enemyCitizens()) {
            auto enemy = value.as<CreatureCitizen>();
            if (enemy && enemy->hitPoints() >= 1) break;
            ++index;
        }
    return index;
}

int32_t CreatureBoard::totalTournamentRounds() const {
    return enemyCitizens() ? static_cast<int32_t>(enemyCitizens()->count()) : 0;
}

bool CreatureBoard::didUserFinishedCurrentTournament() const {
    Ref<Array> finished = finishedTournamentIds();
    const int32_t live = appConstant("liveTournamentId").intValue();
    if (finished)
        for (const Value& id : *finished)
            if (id.intValue() == live) return true;
    return false;
}

bool CreatureBoard::isTournamentOn() const {
    return appConstant("turnTournamentOn").boolValue() &&
           board_detail::now() < appConstant("tournamentEndTime").intValue() && !didUserFinishedCurrentTournament();
}

Ref<Array> CreatureBoard::finishedTournamentIds() const {
    Ref<UserInfo> user = gamePlayer();
    return user ? user->savedState()->arrayForKey("finishedTournamentIds") : Ref<Array>();
}

// ---------------------------------------------------------------- game

int32_t Board::totalTournamentRounds() const {
    Ref<Array> rounds = appConstant("tournamentData").as<Array>();
    return rounds ? static_cast<int32_t>(rounds->count()) : 0;
}

int32_t Board::getCurrentTournamentRoundIndex() {
    Ref<UserInfo> user = gamePlayer();
    return user ? user->currentTournamentRound() - 1 : 0;
}

bool Board::didUserFinishedCurrentTournament() const {
    if (CreatureBoard::didUserFinishedCurrentTournament()) return true;
    Ref<UserInfo> user = gamePlayer();
    return user && totalTournamentRounds() < user->currentTournamentRound();
}

bool Board::didUserFinishAllBattles() const {
    Ref<UserInfo> user = gamePlayer();
    return !user || !Level::loadById(user->currentMapLevel());
}

Ref<CreatureCitizen> Board::getNextTournamentEnemy(int32_t locationItemId) {
    Ref<UserInfo> user = gamePlayer();
    const int32_t live = appConstant("liveTournamentId").intValue();
    if (!user || didUserFinishedCurrentTournament() || live < 1) return {};
    if (Ref<CreatureCitizen> known =
            firstEnemy([live](const CreatureCitizen& enemy) {
                const auto* citizen = dynamic_cast<const Citizen*>(&enemy);
                return citizen && citizen->tournamentId() == live;
            }))
        return known;
    const int32_t round = user->currentTournamentRound();
    Ref<Dictionary> entry = tournamentRoundEntry(round);
    if (!entry) {
        LOG_DIAG("Tournament %d has no round %d", live, round);
        return {};
    }
    Ref<Citizen> enemy = Citizen::citizenWithDictionary(nullptr);
    enemy->setCitizenId(nextAvailableEnemyCitizenId());
    enemy->setItemId(entry->intForKey("itemId"));
    enemy->setTournamentId(user->currentTournamentId());
    enemy->setTournamentRound(round);
    enemy->setLocation(locationItemId);
    if (String name = entry->stringForKey("name"); !name.isNil()) enemy->setName(name);
    // "term:adjustment"; a text without the colon steers nothing.
    const String adjustLevel = entry->stringForKey("adjustLevel");
    const size_t colon = adjustLevel.view().find(':');
    if (colon != std::string_view::npos)
        enemy->setExperience(generateRandomEnemyExperienceWithTerm(adjustLevel.substring(0, colon), adjustLevel.substring(colon + 1)));
    else
        enemy->setExperience(generateRandomEnemyExperience());
    if (!enemyCitizens()) setEnemyCitizens(Array::mutableArray());
    enemyCitizens()->addObject(Value(enemy));

    Ref<AddSpecificEnemyChangeEvent> event = make<AddSpecificEnemyChangeEvent>();
    event->citizenId = enemy->citizenId();
    event->itemId = enemy->itemId();
    event->name = enemy->name();
    event->experience = enemy->experience();
    event->hitPoints = enemy->hitPoints();
    event->tournamentId = enemy->tournamentId();
    event->tournamentRound = enemy->tournamentRound();
    event->time = board_detail::now();
    event->location = locationItemId;
    board_detail::context().addChangeEvent(*event);
    return enemy;
}

Ref<CreatureCitizen> Board::generateEnemyCitizenForLevel(int32_t levelId) const {
    Ref<Level> level = Level::loadById(levelId);
    if (!level) return {};
    Ref<Dictionary> modifiers = level->battleModifiers();
    int32_t experience = generateRandomEnemyExperience();
    if (const int32_t enemyLevel = modifiers ? modifiers->intForKey("enemyLevel") : 0; enemyLevel != 0)
        experience = experienceOfLevel(enemyLevel);
    Ref<Citizen> enemy = Citizen::citizenWithDictionary(Dictionary::with({{"citizenId", nextAvailableEnemyCitizenId()},
                                                                          {"itemId", level->itemId()},
                                                                          {"levelId", levelId},
                                                                          {"experience", experience},
                                                                          {"miniBoss", Value(level->isMiniBossLevel())}})
                                                           .get());
    if (modifiers) {
        if (String name = modifiers->stringForKey("enemyName"); !name.isNil()) enemy->setName(name);
        if (const int32_t hitPoints = modifiers->intForKey("hitPoints"); hitPoints != 0) enemy->setHitPoints(hitPoints);
    }
    return enemy;
}
