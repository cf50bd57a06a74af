#include "apps/devserver/GameRules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "base/PAL/MathUtil.h"
#include "base/platform/foundation/ClassInfo.h"

namespace server_rules {

namespace {
constexpr int kDefaultLootTotal = 1000;

std::string decimal(long long number) { return std::to_string(number); }

void addTo(Dictionary& totals, const std::string& key, long long quantity) {
    totals.setLongLong(totals.longLongForKey(key) + quantity, Value(key));
}

std::set<std::string> typesOf(const Value& item) {
    std::set<std::string> types;
    if (Ref<Array> list = member(item, "types").as<Array>())
        for (const Value& type : *list) types.insert(type.stringValue().str());
    return types;
}

// The rarity classes as the egg's reveal reads them.
int rarityWeight(const Value& creature) {
    const std::string rarity = member(creature, "breedingRarity").stringValue().lowercaseString().str();
    if (rarity.find("ultra") != std::string::npos) return 1;
    if (rarity.find("super") != std::string::npos) return 2;
    if (rarity.find("rare") != std::string::npos) return 4;
    return 8;
}
}  // namespace

Value member(const Value& object, std::string_view key) {
    const Object* held = object.object();
    if (!held) return Value();
    if (const auto* plain = dynamic_cast<const Dictionary*>(held)) return plain->objectForKey(key);
    return held->classInfo().fieldNamed(key) ? valueForKey(*held, key) : Value();
}

Value item(const Dictionary& gameData, long long id) { return member(gameData.objectForKey("items"), decimal(id)); }

Value constant(const Dictionary& gameData, std::string_view key) { return member(gameData.objectForKey("appConstants"), key); }

long long scheduleValue(const Value& schedule, long long level) {
    const auto* levels = schedule.ptr<Dictionary>();
    if (!levels) return 0;
    long long best = -1;
    long long value = levels->longLongForKey("0");
    for (const auto& entry : *levels) {
        const long long key = entry.key.longLongValue();
        if (key <= level && key > best) {
            best = key;
            value = entry.value.longLongValue();
        }
    }
    return value;
}

long long playerLevel(const Dictionary& gameData, long long experience) {
    Ref<Array> schedule = gameData.arrayForKey("levelSchedule");
    if (!schedule) return 1;
    for (size_t i = 0; i < schedule->count(); ++i)
        if ((*schedule)[i].longLongValue() > experience) return static_cast<long long>(i) + 1;
    return static_cast<long long>(schedule->count()) + 1;
}

int roll(const std::string& text, long long playerId) { return MathUtil::computeHash(String(text), static_cast<int>(playerId)); }

Ref<Dictionary> rollLoots(const Dictionary& gameData, const Value& lootIds, const std::string& hash, long long playerId) {
    Ref<Dictionary> totals = Dictionary::mutableDictionary();
    const auto* ids = lootIds.ptr<Array>();
    if (!ids) return totals;
    const long long configured = constant(gameData, "lootTotalFrequency").longLongValue();
    const long long total = configured > kDefaultLootTotal ? configured : kDefaultLootTotal;
    const Value loots = gameData.objectForKey("loots");
    long long position = 0;
    for (const Value& lootId : *ids) {
        const std::string tableHash = hash + decimal(position++);
        const Value table = member(loots, decimal(lootId.intValue()));
        Ref<Array> entries = member(table, "info").as<Array>();
        if (!entries) continue;
        long long remainder = roll(tableHash + decimal(member(table, "id").intValue()), playerId) % total;
        for (const Value& entry : *entries) {
            const long long weight = member(entry, "frequency").intValue();
            if (remainder < weight) {
                if (const int itemId = member(entry, "itemId").intValue()) addTo(*totals, decimal(itemId), member(entry, "quantity").intValue());
                break;
            }
            remainder -= weight;
        }
    }
    return totals;
}

long long maxEnergy(const Dictionary& gameData, const Dictionary& player) {
    const long long level = playerLevel(gameData, player.longLongForKey("experience"));
    const Value schedule = gameData.objectForKey("energySchedule");
    const long long bonus = schedule.isNilOrNull() ? player.longLongForKey("maxEnergy") : scheduleValue(schedule, level);
    return bonus + level * constant(gameData, "maxEnergyLevelIncrement").longLongValue() +
           constant(gameData, "defaultMaxEnergy").longLongValue();
}

Energy regeneratedEnergy(const Energy& held, long long now, long long period, long long increment, long long maximum) {
    if (maximum != 0 && held.value == maximum) return {maximum, now};
    if (held.checkpoint == 0 || period == 0 || now <= held.checkpoint) return {held.value, now};
    const long long units = (now - held.checkpoint) / period;
    const long long remainder = now - held.checkpoint - units * period;
    const long long gain = units * increment;
    long long value = gain >= 1 && held.value + gain > 0 ? held.value + gain : held.value;
    if (maximum != 0) {
        value = std::min(value, maximum);
        if (period >= 1 && value == maximum) return {maximum, now};
    }
    return {value, now - remainder};
}

std::vector<Candidate> breedingCandidates(const Dictionary& gameData, int parent1ItemId, int parent2ItemId, bool boosted) {
    std::vector<Candidate> candidates;
    const auto add = [&](int itemId, const Value& definition) {
        for (const Candidate& held : candidates)
            if (held.itemId == itemId) return;
        candidates.push_back({itemId, boosted ? 1 : rarityWeight(member(definition, "creature"))});
    };
    const Value parent1 = item(gameData, parent1ItemId), parent2 = item(gameData, parent2ItemId);
    if (parent1.isNilOrNull() || parent2.isNilOrNull()) return candidates;
    add(parent1ItemId, parent1);
    add(parent2ItemId, parent2);
    const std::set<std::string> types1 = typesOf(parent1), types2 = typesOf(parent2);
    if (types1 == types2) return candidates;
    std::set<std::string> both = types1;
    both.insert(types2.begin(), types2.end());
    // By id, so the roll lands alike however the game data is ordered.
    std::map<long long, Value> hybrids;
    if (const auto* items = gameData.objectForKey("items").ptr<Dictionary>())
        for (const auto& entry : *items)
            if (!member(entry.value, "creature").isNilOrNull() && typesOf(entry.value) == both)
                hybrids.emplace(member(entry.value, "id").longLongValue(), entry.value);
    for (const auto& [id, definition] : hybrids) add(static_cast<int>(id), definition);
    return candidates;
}

int chosenCandidate(const std::vector<Candidate>& candidates, int roll) {
    long long total = 0;
    for (const Candidate& candidate : candidates) total += candidate.weight;
    if (total <= 0) return 0;
    long long left = roll % total;
    for (const Candidate& candidate : candidates) {
        if (left < candidate.weight) return candidate.itemId;
        left -= candidate.weight;
    }
    return 0;
}

std::vector<Prize> miningFind(const Dictionary& gameData, const Value& tunnel, long long time, long long movesUsed,
                              long long numPrizes, const std::vector<int>& won, long long playerId) {
    std::vector<int> kinds = won;
    const auto isWon = [&kinds](int id) { return std::find(kinds.begin(), kinds.end(), id) != kinds.end(); };
    const long long limit = constant(gameData, "miningBonusRewardTypes").longLongValue();
    const int goal = member(tunnel, "goalItemId").intValue();
    const Ref<Dictionary> rolled =
        rollLoots(gameData, member(tunnel, "lootIds"), decimal(time) + decimal(movesUsed) + decimal(numPrizes), playerId);
    std::vector<Prize> prizes;
    for (const auto& entry : *rolled) {
        const int id = entry.key.intValue();
        const auto distinct = static_cast<long long>(kinds.size());
        Prize prize;
        if (distinct >= limit && !isWon(goal)) prize = {goal, 1};
        else if (isWon(id) || distinct <= limit) prize = {id, entry.value.longLongValue()};
        else continue;
        if (prize.itemId == 0 || prize.quantity == 0 || item(gameData, prize.itemId).isNilOrNull()) continue;
        prizes.push_back(prize);
        if (!isWon(prize.itemId)) kinds.push_back(prize.itemId);
    }
    if (prizes.empty()) prizes.push_back({goal, 1});
    return prizes;
}

Value tunnelWithTool(const Dictionary& gameData, int toolItemId) {
    if (const auto* tunnels = constant(gameData, "secondaryResourceLoop").ptr<Dictionary>())
        for (const auto& entry : *tunnels)
            if (toolItemId > 0 && member(entry.value, "toolItemId").intValue() == toolItemId) return entry.value;
    return Value();
}

long long proratedRepairCost(long long fullPrice, long long maxMoves, long long movesLeft) {
    if (maxMoves <= 0) return fullPrice;
    const float spent = static_cast<float>(fullPrice) * static_cast<float>(maxMoves - movesLeft);
    return static_cast<long long>(std::ceil(spent / static_cast<float>(maxMoves)));
}

Ref<Dictionary> combatPrizes(const Dictionary& gameData, long long levelId, long long tournamentRound, long long level,
                             const std::string& hash, long long playerId) {
    Ref<Dictionary> totals = Dictionary::mutableDictionary();
    const auto addAll = [&](const Ref<Dictionary>& more) {
        for (const auto& entry : *more) addTo(*totals, entry.key.stringValue().str(), entry.value.longLongValue());
    };
    if (levelId >= 1) {
        const Value rewards = member(member(gameData.objectForKey("levels"), decimal(levelId)), "rewards");
        if (const auto* fixed = member(rewards, "itemIds").ptr<Dictionary>())
            for (const auto& entry : *fixed) addTo(*totals, entry.key.stringValue().str(), entry.value.longLongValue());
        addAll(rollLoots(gameData, member(rewards, "lootIds"), hash, playerId));
        return totals;
    }
    Ref<Array> lootIds = Array::mutableArray();
    Ref<Dictionary> fixed = Dictionary::mutableDictionary();
    const Ref<Array> rounds = constant(gameData, "tournamentData").as<Array>();
    if (constant(gameData, "turnTournamentOn").boolValue() && rounds && tournamentRound >= 1 &&
        tournamentRound <= static_cast<long long>(rounds->count())) {
        if (Ref<Array> prizes = member((*rounds)[static_cast<size_t>(tournamentRound - 1)], "prizes").as<Array>())
            for (const Value& prize : *prizes) {
                if (const int itemId = member(prize, "itemId").intValue())
                    addTo(*fixed, decimal(itemId), member(prize, "quantity").longLongValue());
                else if (const Value lootId = member(prize, "lootId"); !lootId.isNilOrNull())
                    lootIds->addObject(lootId);
            }
    }
    if (lootIds->isEmpty() && fixed->isEmpty()) {
        const Value schedule = constant(gameData, "combatWinLossLootSchedule");
        long long best = 0;
        if (const auto* levels = schedule.ptr<Dictionary>())
            for (const auto& entry : *levels)
                if (const long long key = entry.key.longLongValue(); key <= level && key > best) best = key;
        if (Ref<Array> scheduled = member(schedule, decimal(best)).as<Array>()) lootIds = scheduled;
    }
    addAll(rollLoots(gameData, Value(lootIds), hash, playerId));
    addAll(fixed);
    return totals;
}

}  // namespace server_rules
