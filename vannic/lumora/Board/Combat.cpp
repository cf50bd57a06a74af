// The game's rules of combat: the fight script and its argument, the prizes of campaign
// enemies and the super food, the end of a combat at a campaign or tournament arena, the
// battle types and their ultimate attack costs, the arena's entry, and the enemies of the
// campaign's levels and of the running tournament.

#include <algorithm>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Board/BoardServices.h"
#include "vannic/framework/Board/BoardSupport.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/Combat/CampaignServices.h"
#include "vannic/framework/Combat/Level.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/Board/Board.h"
#include "vannic/lumora/Board/BoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/Citizen.h"
#include "vannic/lumora/Board/GamePlayer.h"
#include "vannic/lumora/Shell/UserInfo.h"

using board_detail::appConstant;
using board_detail::decimalKey;

namespace {
const Citizen* gameCitizen(const CreatureCitizen* citizen) { return dynamic_cast<const Citizen*>(citizen); }

int32_t levelIdOf(const CreatureCitizen& citizen) {
    const Citizen* game = gameCitizen(&citizen);
    return game ? game->levelId() : 0;
}

bool itemAnswers(int32_t itemId, bool (ItemBase::*kind)() const) {
    Ref<ItemBase> item = ItemBase::loadById(itemId);
    return item && (item.get()->*kind)();
}

bool cellIs(const CreatureCell* cell, bool (ItemBase::*kind)() const) {
    const ItemBase* item = cell ? cell->itemPointer() : nullptr;
    return item && (item->*kind)();
}

// Drops the first enemy of the board's list with the id.
void removeEnemy(BoardBase* board, int32_t citizenId) {
    auto* creatureBoard = dynamic_cast<CreatureBoard*>(board);
    if (!creatureBoard || !creatureBoard->enemyCitizens()) return;
    Array& enemies = *creatureBoard->enemyCitizens();
    for (size_t i = 0; i < enemies.count(); ++i)
        if (auto enemy = enemies.objectAtIndex(i).as<CitizenBase>(); enemy && enemy->citizenId() == citizenId) {
            enemies.removeObjectAtIndex(i);
            return;
        }
}

// The four modifiers of the enemy's campaign level; 1.0 where it has none.
void addLevelModifiers(Dictionary& info, const CreatureCitizen& enemy) {
    Ref<Level> level = levelIdOf(enemy) >= 1 ? Level::loadById(levelIdOf(enemy)) : Ref<Level>();
    Ref<Dictionary> modifiers = level ? level->battleModifiers() : Ref<Dictionary>();
    for (const char* key : {"critModifier", "damageModifier", "enemyDamageModifier", "ultimateDamageModifier"}) {
        const float value = modifiers ? modifiers->floatForKey(key) : 0.0f;
        info.setObject(Value(value != 0.0f ? value : 1.0f), Value(key));
    }
}
}  // namespace

// ---- the fight ----

String BoardManager::fightScript() const { return appConstant("fightCalculatorScript").string(); }

Ref<Dictionary> BoardManager::fightInfoForCitizen(const CreatureCitizen& citizen, const CreatureCitizen& enemy,
                                                  int64_t attackType) const {
    Ref<Dictionary> info = CreatureBoardManager::fightInfoForCitizen(citizen, enemy, attackType);
    Ref<Dictionary> colors = appConstant("subcategoryToTypeMap").as<Dictionary>();
    bool found = false;
    const Value color = colors ? colors->objectForKey(format("%lld", static_cast<long long>(attackType)), &found) : Value();
    if (found && !color.isNilOrNull()) info->setObject(color, Value("attackColor"));
    addLevelModifiers(*info, enemy);
    return info;
}

Ref<Dictionary> BoardManager::rewardCombatPrizeForEnemy(const CreatureCitizen& enemy, const String& hashString) {
    if (const int32_t levelId = levelIdOf(enemy); levelId >= 1) {
        Ref<Dictionary> rewards = CampaignServices::instance().giveRewardsForLevel(levelId, hashString);
        return rewards ? rewards : Dictionary::mutableDictionary();
    }
    return CreatureBoardManager::rewardCombatPrizeForEnemy(enemy, hashString);
}

bool BoardManager::userIsEligibleToReceiveCombatReward(int32_t itemId) {
    if (!CreatureBoardManager::userIsEligibleToReceiveCombatReward(itemId)) return false;
    if (itemId != appConstant("superFoodItemId").intValue()) return true;
    Ref<UserInfo> user = gamePlayer();
    if (!user) return false;
    if (user->isSuperFoodUnlocked()) return true;
    if (!userIsEligibleToBuildSuperFoodCrops()) return false;
    user->unlockSuperFood();
    return true;
}

bool BoardManager::endCombat(CreatureCitizen* citizen, CreatureCitizen& enemy) {
    if (!CreatureBoardManager::endCombat(citizen, enemy)) return false;
    BoardServices::instance().updateUserStat(800, 1, static_cast<int64_t>(enemy.location()));
    bool answer = true;
    if (itemAnswers(enemy.location(), &ItemBase::isArena)) {
        answer = CampaignServices::instance().completeLevelForEnemy(enemy);
    } else if (itemAnswers(enemy.location(), &ItemBase::isTournamentArena)) {
        Ref<UserInfo> user = gamePlayer();
        const int32_t tournamentId = user ? user->currentTournamentId() : 0;
        const int32_t round = user ? user->currentTournamentRound() : 0;
        const int32_t live = appConstant("liveTournamentId").intValue();
        if (auto board = cast<CreatureBoard>(BoardBase::ownBoard()); board && board->enemyCitizens()) {
            Array& enemies = *board->enemyCitizens();
            for (size_t i = enemies.count(); i-- > 0;)
                if (const auto* other = enemies.objectAtIndex(i).ptr<Citizen>();
                    other && other->tournamentId() > 0 && other->tournamentId() != live)
                    enemies.removeObjectAtIndex(i);
        }
        Ref<Array> rounds = appConstant("tournamentData").as<Array>();
        const int64_t roundCount = rounds ? static_cast<int64_t>(rounds->count()) : 0;
        if (roundCount < static_cast<int64_t>(round) + 1) {
            Ref<UserFinishTournamentChangeEvent> event = make<UserFinishTournamentChangeEvent>();
            event->time = board_detail::now();
            event->tournamentId = live;
            board_detail::context().addChangeEvent(*event);
            addFinishedTournamentId(live);
        } else if (user) {
            user->savedState()->setInt(tournamentId, "currentTournamentId");
            user->savedState()->setInt(round + 1, "currentTournamentRoundId");
        }
    }
    removeEnemy(BoardBase::currentBoard().get(), enemy.citizenId());
    if (BoardBase::ownBoard() != BoardBase::currentBoard()) removeEnemy(BoardBase::ownBoard().get(), enemy.citizenId());
    return answer;
}

String BoardManager::battleType(const CreatureCitizen* enemy) const {
    Ref<UserInfo> user = gamePlayer();
    if (user && user->currentMapLevel() == 1) return "tutorial";
    const Citizen* citizen = gameCitizen(enemy);
    if (!citizen || citizen->tournamentId() < 1 || citizen->tournamentRound() < 1) return "normal";
    return "tournament";
}

String BoardManager::ultimateAttackCostType(const String& battleType) const {
    Ref<Dictionary> costs = appConstant("ultimateAttackCosts").as<Dictionary>();
    Ref<Dictionary> amounts = costs ? costs->dictionaryForKey(battleType) : Ref<Dictionary>();
    if (amounts)
        for (const char* type : {"favor", "food", "cash"})
            if (amounts->intForKey(type) != 0) return type;
    return {};
}

int64_t BoardManager::ultimateAttackCostAmount(const String& battleType) const {
    const String type = ultimateAttackCostType(battleType);
    if (type.isNil()) return 0;
    Ref<Dictionary> costs = appConstant("ultimateAttackCosts").as<Dictionary>();
    return costs->dictionaryForKey(battleType)->intForKey(type);
}

// ---- the arena's entry ----

int64_t BoardManager::arenaCost(const CreatureCell* cell) const {
    return cellIs(cell, &ItemBase::isTournamentArena) ? CreatureBoardManager::arenaCost(cell) : 0;
}

bool BoardManager::canStartArenaCooldown(const CreatureCell* cell, const CreatureCitizen* citizen,
                                         const CreatureCitizen* enemy) const {
    if (!CreatureBoardManager::canStartArenaCooldown(cell, citizen, enemy)) return false;
    if (!cellIs(cell, &ItemBase::isArena)) return true;
    Ref<UserInfo> user = gamePlayer();
    return user && user->energy() >= appConstant("arenaEnergyCost").intValue();
}

bool BoardManager::startArenaCooldown(CreatureCell* cell, CreatureCitizen* citizen, CreatureCitizen* enemy) {
    if (!canStartArenaCooldown(cell, citizen, enemy)) return false;
    // A mini boss keeps the damage of earlier fights.
    citizen->setHitPoints(citizen->getMaxHP());
    if (!enemy->miniBoss()) enemy->setHitPoints(enemy->getMaxHP());
    const int32_t now = board_detail::now();
    const int64_t cost = arenaCost(cell);
    sendStartArenaChangeEvent(*cell, citizen->citizenId(), enemy->citizenId(), cost, now);
    Ref<UserInfo> user = gamePlayer();
    if (cellIs(cell, &ItemBase::isArena)) {
        if (user) user->addToEnergy(-static_cast<int64_t>(appConstant("arenaEnergyCost").intValue()));
    } else {
        cell->setStartTime(now);
        cell->setFlags(0);
        if (user) user->setCash(user->cash() - cost);
    }
    BoardServices::instance().playSound("Arena_Start_Fight");
    return true;
}

// ---- enemies and tournaments ----

Ref<CreatureCitizen> BoardManager::getNextEnemy(int32_t arenaItemId) {
    auto board = cast<CreatureBoard>(BoardBase::ownBoard());
    if (!board || !itemAnswers(arenaItemId, &ItemBase::isTournamentArena) || !board->isTournamentOn()) return {};
    return board->getNextTournamentEnemy(arenaItemId);
}

Ref<CreatureCitizen> BoardManager::enemyCitizenForLevelId(int32_t levelId) const {
    auto board = cast<CreatureBoard>(BoardBase::currentBoard());
    if (!board) return {};
    return board->firstEnemy([levelId](const CreatureCitizen& enemy) { return levelIdOf(enemy) == levelId; });
}

Ref<CreatureCitizen> BoardManager::getEnemyForLevel(int32_t levelId, int32_t locationItemId) {
    if (Ref<CreatureCitizen> known = enemyCitizenForLevelId(levelId)) return known;
    auto board = cast<Board>(BoardBase::currentBoard());
    Ref<CreatureCitizen> enemy = board ? board->generateEnemyCitizenForLevel(levelId) : Ref<CreatureCitizen>();
    if (!enemy) return {};
    enemy->setLocation(locationItemId);
    if (!board->enemyCitizens()) board->setEnemyCitizens(Array::mutableArray());
    board->enemyCitizens()->addObject(Value(enemy));
    Ref<AddSpecificEnemyChangeEvent> event = make<AddSpecificEnemyChangeEvent>();
    event->time = board_detail::now();
    event->citizenId = enemy->citizenId();
    event->itemId = enemy->itemId();
    event->name = enemy->name();
    event->experience = enemy->experience();
    event->hitPoints = enemy->hitPoints();
    event->location = locationItemId;
    event->levelId = levelId;
    board_detail::context().addChangeEvent(*event);
    return enemy;
}

void BoardManager::addFinishedTournamentId(int32_t tournamentId) {
    CreatureBoardManager::addFinishedTournamentId(tournamentId);
    BoardServices::instance().updateUserStat(801, 1, static_cast<int64_t>(tournamentId));
}
