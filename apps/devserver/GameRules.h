#pragma once
// The game's rules as the local server applies them: what energy a player has and may buy,
// which egg two parents make, what a find in the mine and a won fight pay. Each is a
// function of the game data and of the numbers the client's action carries, so the server
// repeats the client's rolls (HMAC-SHA256 keyed by the player's id, folded to 31 bits) and
// can tell a fair claim from a false one.
//
// Game-data objects are dictionaries, or records where the client's model classes share
// the process; both are read alike.

#include <string>
#include <string_view>
#include <vector>

#include "base/platform/foundation/Dictionary.h"

namespace server_rules {

// A member of a game-data object; nil when it has none (a record is never asked for a field
// its class lacks).
Value member(const Value& object, std::string_view key);
// The item of that id; nil when the game data has none.
Value item(const Dictionary& gameData, long long id);
Value constant(const Dictionary& gameData, std::string_view key);

// The value of a level schedule (level as decimal text -> value) at a level: the entry of
// the greatest level not above it, else the entry of "0", else 0.
long long scheduleValue(const Value& schedule, long long level);
// The level that much experience reaches on the game data's `levelSchedule`.
long long playerLevel(const Dictionary& gameData, long long experience);

// The roll of a text for the player.
int roll(const std::string& text, long long playerId);
// Each loot table of the list rolled with the hash text followed by its position, the table
// choosing by the roll of that text followed by the table's id: item id (decimal text) ->
// quantity, in the order the tables give them.
Ref<Dictionary> rollLoots(const Dictionary& gameData, const Value& lootIds, const std::string& hash, long long playerId);

// ---- energy ----
struct Energy {
    long long value = 0;
    long long checkpoint = 0;  // server time from which regeneration counts
};
// The player record's maximum: its bonus (the `energySchedule` at its level, else its own
// `maxEnergy`), the constants' `maxEnergyLevelIncrement` per level and `defaultMaxEnergy`.
long long maxEnergy(const Dictionary& gameData, const Dictionary& player);
// The energy at `now`: one `energyIncrement` per whole `energyRecoveryTime` since the
// checkpoint, up to the maximum; the part period already run is kept (dropped at the
// maximum).
Energy regeneratedEnergy(const Energy& held, long long now, long long period, long long increment, long long maximum);

// ---- breeding ----
struct Candidate {
    int itemId = 0;
    int weight = 0;
};
// The kinds an egg of two parents may be: each parent's kind, and, for parents of different
// types, every creature whose types are those of both parents together. Each weighs by its
// `breedingRarity` (common 8, rare 4, super rare 2, ultra 1); a boosted breeding weighs all
// alike.
std::vector<Candidate> breedingCandidates(const Dictionary& gameData, int parent1ItemId, int parent2ItemId, bool boosted);
// The candidate the roll lands on, counting the weights in order; 0 for none.
int chosenCandidate(const std::vector<Candidate>& candidates, int roll);

// ---- mining ----
struct Prize {
    int itemId = 0;
    long long quantity = 0;
};
// What one find in the tunnel gives, as the client rolls it: the tunnel's loot with the text
// of the find's time, the moves it took and the player's prizes so far; no more than the
// constants' `miningBonusRewardTypes` kinds besides the goal item in one round (`won`: the
// kinds the round gave before), and the goal item when nothing else comes.
std::vector<Prize> miningFind(const Dictionary& gameData, const Value& tunnel, long long time, long long movesUsed,
                              long long numPrizes, const std::vector<int>& won, long long playerId);
// The tunnel of the constants' `secondaryResourceLoop` that takes this tool; nil for none.
Value tunnelWithTool(const Dictionary& gameData, int toolItemId);
// A repair's price part-way through a round: the full price by the share of the moves spent,
// rounded up (in single precision, as the client counts it).
long long proratedRepairCost(long long fullPrice, long long maxMoves, long long movesLeft);

// ---- fights ----
// What beating an enemy pays, item id (decimal text) -> quantity: a campaign level's enemy
// its level's "itemIds" and rolled "lootIds"; a tournament round's enemy the round's prizes;
// any other the `combatWinLossLootSchedule` loot at the player's level. `hash` is the
// attack's roll text.
Ref<Dictionary> combatPrizes(const Dictionary& gameData, long long levelId, long long tournamentRound, long long level,
                             const std::string& hash, long long playerId);

}  // namespace server_rules
