// The genre's rules of combat: the attack with its deterministic roll and the fight
// script's damage, the prizes of a beaten enemy, the end of a combat and the arena's
// entry. The server repeats the roll and the prizes from the recorded attack.

#include <algorithm>

#include "base/PAL/MathUtil.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Combat/JavaScriptHelper.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Store/PurchaseManager.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"
#include "vannic/lumora/Items/CreatureItem.h"
#include "vannic/lumora/Shell/UserInfo.h"

using board_detail::appConstant;
using board_detail::decimalKey;

namespace {
constexpr int64_t kUltimateAttack = 1000;
constexpr int32_t kCombatAction = 62;
constexpr int32_t kCash = 0;

Ref<CreatureItem> creatureItemOf(const CreatureCitizen& citizen) { return cast<CreatureItem>(citizen.item()); }

String breedingRarity(const CreatureItem* item) {
    return item ? item->creatureField("breedingRarity").string() : String();
}

// The purchase manager's number of a currency the ultimate attack names.
int32_t currencyNumber(const String& type) {
    if (type == "favor") return 1;
    if (type == "food") return 4;
    if (type == "cash") return kCash;
    return 6;
}

int32_t scriptDamage(const Dictionary& result, const char* key) {
    return static_cast<int32_t>(std::clamp<long long>(result.longLongForKey(key), 0, INT32_MAX));
}

int32_t hitPointsAfter(int32_t hitPoints, int32_t damage) {
    return static_cast<int32_t>(std::max<int64_t>(int64_t{hitPoints} - damage, INT32_MIN));
}

// The round's prizes in the server's table; nil outside it.
Ref<Array> tournamentPrizes(int32_t round) {
    Ref<Array> rounds = appConstant("tournamentData").as<Array>();
    if (!rounds || round < 1 || static_cast<size_t>(round) > rounds->count()) return {};
    Ref<Dictionary> entry = rounds->objectAtIndex(static_cast<size_t>(round - 1)).as<Dictionary>();
    return entry ? entry->arrayForKey("prizes") : Ref<Array>();
}
}  // namespace

// ---- attacks ----

bool CreatureBoardManager::canAttackWithCitizen(const CreatureCitizen* citizen, const CreatureCitizen* enemy,
                                                const CreatureCell* cell, int64_t attackType) const {
    if (!cell || !citizen || !enemy || enemy->level() < 1) return false;
    Ref<CreatureItem> enemyItem = creatureItemOf(*enemy);
    if (!enemyItem || !enemyItem->types() || breedingRarity(enemyItem.get()).isNil()) return false;
    if (citizen->isExhausted()) return false;
    return attackType != kUltimateAttack || canUseUltimateAttack(battleType(enemy));
}

bool CreatureBoardManager::canUseUltimateAttack(const String& battleType) const {
    return PurchaseManagerRoot::instance().checkIfUserCanAfford(kCombatAction, ultimateAttackCostAmount(battleType),
                                                                currencyNumber(ultimateAttackCostType(battleType)), 0);
}

Ref<Dictionary> CreatureBoardManager::attackWithCitizen(int32_t citizenId, CreatureCitizen* enemy, CreatureCell* cell,
                                                        int64_t attackType) {
    Ref<BoardBase> current = BoardBase::currentBoard();
    Ref<CreatureCitizen> citizen = current ? cast<CreatureCitizen>(current->findCitizen(citizenId)) : Ref<CreatureCitizen>();
    if (!canAttackWithCitizen(citizen.get(), enemy, cell, attackType)) return {};
    GameContextBase& context = board_detail::context();
    UserInfoBase* player = board_detail::player();

    int64_t cost = 0;
    String costType = "cash";
    if (attackType == kUltimateAttack) {
        const String type = battleType(enemy);
        costType = ultimateAttackCostType(type);
        // A negative amount in the server's table charges nothing rather than paying out.
        cost = std::max<int64_t>(0, ultimateAttackCostAmount(type));
        if (player) {
            if (costType == "favor") player->setFavorAmount(player->favorAmount() - cost);
            else if (costType == "food") player->setFood(player->food() - cost);
            else player->setCash(player->cash() - cost);
        }
    }

    Ref<AttackCitizenChangeEvent> event = make<AttackCitizenChangeEvent>();
    event->time = context.now();
    event->x = cell->x();
    event->z = cell->z();
    event->itemId = cell->itemId();
    event->citizenId = citizen->citizenId();
    event->enemyCitizenId = enemy->citizenId();
    event->attackType = attackType;
    event->lastAttack = false;
    event->attackCost = static_cast<int32_t>(cost);
    event->attackCostType = costType;
    context.addChangeEvent(*event);

    String rollText;
    if (appConstant("isDeterministicLootEnabled").boolValue()) {
        rollText = format("%d%d%d%d%d%d", cell->lootedCount(), cell->x(), cell->z(), cell->itemId(), citizen->citizenId(),
                          enemy->citizenId());
        cell->setLootedCount(cell->lootedCount() + 1);
    } else {
        rollText = format("%d%d%d%d%d%d%d", event->version, event->time, cell->x(), cell->z(), cell->itemId(),
                          citizen->citizenId(), enemy->citizenId());
    }
    int32_t roll = MathUtil::computeHash(rollText, player ? player->id() : 0);
    if (const int32_t multiplicand = appConstant("fightPercentageMultiplicand").intValue(); multiplicand != 0)
        roll %= multiplicand;

    Ref<Dictionary> info = fightInfoForCitizen(*citizen, *enemy, attackType);
    info->setObject(Value(Dictionary::mutableWith({{"attackRoll", roll}, {"criticalRoll", roll}})), Value("rolls"));
    Ref<JavaScriptHelper> script = JavaScriptHelper::initWithScript(fightScript());
    Ref<Dictionary> answer = script->executeFunction("attackWithCitizen", info.get()).as<Dictionary>();
    Ref<Dictionary> result = answer ? answer->mutableCopy() : Dictionary::mutableDictionary();

    // Damage below 0 would heal: it counts as none; beyond the integer range it saturates.
    const int32_t damage = scriptDamage(*result, "damage");
    const int32_t enemyDamage = scriptDamage(*result, "enemyDamage");
    event->damage = damage;
    event->enemyDamage = enemyDamage;

    bool lastAttack = false;
    enemy->setHitPoints(hitPointsAfter(enemy->hitPoints(), damage));
    if (enemy->hitPoints() < 1) {
        enemy->setExhausted();
        Ref<Dictionary> rewards = rewardCombatPrizeForEnemy(*enemy, rollText);
        result->setObject(Value(rewards), Value("rewards"));
        event->rewardString = rewardStringFromRewards(rewards.get());
        lastAttack = true;
    } else {
        citizen->setHitPoints(hitPointsAfter(citizen->hitPoints(), enemyDamage));
        if (citizen->hitPoints() < 1) {
            citizen->setExhausted();
            lastAttack = true;
        }
    }
    if (lastAttack) {
        event->lastAttack = true;
        result->setObject(Value(enemy->hitPoints() < 1), Value("didWin"));
        result->setObject(Value(enemy->hitPoints() > 0), Value("didLose"));
        endCombat(citizen.get(), *enemy);
    }
    return result;
}

Ref<Dictionary> CreatureBoardManager::fightInfoForCitizen(const CreatureCitizen& citizen, const CreatureCitizen& enemy,
                                                          int64_t attackType) const {
    Ref<CreatureItem> citizenItem = creatureItemOf(citizen);
    Ref<CreatureItem> enemyItem = creatureItemOf(enemy);
    Ref<Dictionary> info = Dictionary::mutableDictionary();
    info->setObject(Value(citizen.level()), Value("citizenLevel"));
    if (citizenItem && citizenItem->types()) info->setObject(Value(citizenItem->types()), Value("citizenTypes"));
    if (String rarity = breedingRarity(citizenItem.get()); !rarity.isNil())
        info->setObject(Value(rarity), Value("citizenBreedingRarity"));
    info->setObject(Value(enemy.level()), Value("enemyCitizenLevel"));
    if (enemyItem && enemyItem->types()) info->setObject(Value(enemyItem->types()), Value("enemyCitizenTypes"));
    if (String rarity = breedingRarity(enemyItem.get()); !rarity.isNil())
        info->setObject(Value(rarity), Value("enemyCitizenBreedingRarity"));
    info->setObject(Value(static_cast<long long>(attackType)), Value("attackType"));
    return info;
}

// ---- prizes ----

Ref<Dictionary> CreatureBoardManager::rewardCombatPrizeForEnemy(const CreatureCitizen& enemy, const String& hashString) {
    Ref<Dictionary> prizes = Dictionary::mutableDictionary();
    UserInfoBase* player = board_detail::player();
    const int64_t level = player ? player->level() : 0;

    Ref<Dictionary> schedule = appConstant("combatWinLossLootSchedule").as<Dictionary>();
    int32_t scheduleKey = 0;
    if (schedule)
        for (const Dictionary::Entry& entry : *schedule)
            if (const int32_t key = entry.key.intValue(); key <= level && key > scheduleKey) scheduleKey = key;

    Ref<Array> lootIds = Array::mutableArray();
    Ref<Array> fixedPrizes = Array::mutableArray();
    Ref<CreatureBoard> board = cast<CreatureBoard>(BoardBase::ownBoard());
    if (board && board->isTournamentOn() && appConstant("tournamentData").as<Array>()) {
        Ref<Array> roundPrizes = tournamentPrizes(enemy.citizenTournamentRound());
        // A round the table does not hold has no prizes at all.
        if (!roundPrizes) return prizes;
        for (const Value& value : *roundPrizes) {
            Ref<Dictionary> prize = value.as<Dictionary>();
            if (!prize) continue;
            if (prize->containsKey("itemId")) fixedPrizes->addObject(value);
            else if (prize->containsKey("lootId")) lootIds->addObject(prize->objectForKey("lootId"));
        }
    }
    if (lootIds->isEmpty() && fixedPrizes->isEmpty() && schedule) {
        if (Ref<Array> scheduled = schedule->arrayForKey(decimalKey(scheduleKey))) lootIds = scheduled;
    }

    std::vector<std::pair<int32_t, int64_t>> granted;
    Ref<Dictionary> rolled = lootItemIdsFromLootArray(lootIds.get(), hashString);
    for (const Dictionary::Entry& entry : *rolled) granted.emplace_back(entry.key.intValue(), entry.value.longLongValue());
    for (const Value& value : *fixedPrizes) {
        const Dictionary* prize = value.ptr<Dictionary>();
        granted.emplace_back(prize->intForKey("itemId"), prize->longLongForKey("quantity"));
    }
    for (const auto& [itemId, quantity] : granted) {
        Ref<ItemBase> item = ItemBase::loadById(itemId);
        if (!item) continue;
        const int64_t limited = quantityWithMaterialLimit(quantity, item.get());
        if (limited < 1 || !userIsEligibleToReceiveCombatReward(itemId)) continue;
        prizes->setObject(Value(limited), Value(format("%d", itemId)));
        storeItem(itemId, limited);
        BoardServices::instance().gainItem(item.get(), limited);
    }
    return prizes;
}

// ---- the end of a combat ----

bool CreatureBoardManager::endCombat(CreatureCitizen*, CreatureCitizen& enemy) {
    BoardServices& services = BoardServices::instance();
    services.completeDragonCombat(enemy.itemId());
    if (enemy.hitPoints() > 0) return false;
    services.winDragonCombat(enemy.itemId());
    return true;
}

// ---- costs and the arena's entry ----

String CreatureBoardManager::ultimateAttackCostType(const String&) const {
    Ref<Dictionary> cost = appConstant("ultimateAttackCost").as<Dictionary>();
    return cost ? cost->stringForKey("type") : String();
}

int64_t CreatureBoardManager::ultimateAttackCostAmount(const String&) const {
    Ref<Dictionary> cost = appConstant("ultimateAttackCost").as<Dictionary>();
    return cost ? cost->intForKey("amount") : 0;
}

int64_t CreatureBoardManager::arenaCost(const CreatureCell*) const {
    auto* player = dynamic_cast<UserInfo*>(board_detail::player());
    return player ? player->limitAtCurrentLevel("combatCostScheduleMap") : 0;
}

bool CreatureBoardManager::canStartArenaCooldown(const CreatureCell* cell, const CreatureCitizen* citizen,
                                                 const CreatureCitizen* enemy) const {
    if (!cell || !cell->canShowArena() || !citizen || !citizen->canBattleInArena() || !enemy) return false;
    return PurchaseManagerRoot::instance().checkIfUserCanAfford(kCombatAction, arenaCost(cell), kCash, 0);
}

bool CreatureBoardManager::startArenaCooldown(CreatureCell* cell, CreatureCitizen* citizen, CreatureCitizen* enemy) {
    if (!canStartArenaCooldown(cell, citizen, enemy)) return false;
    sendStartArenaChangeEvent(*cell, citizen->citizenId(), enemy->citizenId(), arenaCost(cell), board_detail::now());
    BoardServices::instance().playSound("Arena_Start_Fight");
    return true;
}

void CreatureBoardManager::sendStartArenaChangeEvent(const CreatureCell& cell, int32_t citizenId, int32_t enemyCitizenId,
                                                     int64_t cost, int32_t time) {
    Ref<StartArenaCooldownChangeEvent> event = make<StartArenaCooldownChangeEvent>();
    event->time = time;
    event->x = cell.x();
    event->z = cell.z();
    event->itemId = cell.itemId();
    event->playerCitizenId = citizenId;
    event->enemyCitizenId = enemyCitizenId;
    event->cashAmount = cost;
    board_detail::context().addChangeEvent(*event);
}

// ---- tournaments ----

Ref<CreatureCitizen> CreatureBoardManager::getNextEnemy(int32_t) { return {}; }

void CreatureBoardManager::addFinishedTournamentId(int32_t tournamentId) {
    UserInfoBase* player = board_detail::player();
    if (!player) return;
    Mutable<Dictionary> state = player->savedState();
    Ref<Array> finished = state->arrayForKey("finishedTournamentIds");
    Ref<Array> updated = finished ? finished->mutableCopy() : Array::mutableArray();
    updated->addObject(Value(tournamentId));
    state->setObject(Value(updated), Value("finishedTournamentIds"));
    BoardServices::instance().completeDragonTournament(tournamentId);
}
