#include "vannic/lumora/Playback/CreaturePlayBack.h"

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Playback/RecordedCallHandlers.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"

namespace {
using Replays = ChangeEventPlayBack;

CreatureBoardManager& manager() { return CreatureBoardManager::instance(); }

Ref<CreatureCell> creatureCell(int32_t x, int32_t z, int32_t itemId) {
    return cast<CreatureCell>(Replays::exactCell(x, z, itemId));
}

CreatureBoard* playbackBoard() { return dynamic_cast<CreatureBoard*>(GameContextBase::instance().board().get()); }

// A citizen of the playback board by id: on the board, else in storage.
Ref<CreatureCitizen> citizenById(int32_t citizenId) {
    CreatureBoard* board = playbackBoard();
    if (!board) return nullptr;
    if (Ref<CreatureCitizen> citizen = cast<CreatureCitizen>(board->findCitizen(citizenId))) return citizen;
    return cast<CreatureCitizen>(board->findStoredCitizen(citizenId));
}

// The camera after a citizen's action: its habitat, or the origin when it has none.
void focusOnHabitatOf(const CreatureCitizen& citizen) {
    Ref<CreatureCell> habitat = manager().habitatOfCitizen(&citizen);
    Replays::focusCamera(habitat ? habitat->point() : Vertex{0, 0, 0});
}

bool itemIs(const CellBase& cell, bool (ItemBase::*test)() const) {
    Ref<ItemBase> item = cell.item();
    return item && (item.get()->*test)();
}

template <bool (CreatureBoardManager::*operation)(CreatureCell*)>
bool onCreatureCell(ChangeEvent&, CellBase& cell) {
    return (manager().*operation)(dynamic_cast<CreatureCell*>(&cell));
}

// Foliage steps: the answer does not decide the replay.
template <bool (CreatureBoardManager::*operation)(CreatureCell*)>
bool answerIgnored(ChangeEvent&, CellBase& cell) {
    (manager().*operation)(dynamic_cast<CreatureCell*>(&cell));
    return true;
}

bool moveFromCellToCell(ChangeEvent& event) {
    auto& e = static_cast<MoveCitizenFromCellToCellChangeEvent&>(event);
    Ref<CreatureCell> from = creatureCell(e.x, e.z, e.itemId);
    if (!from) return false;
    Ref<CreatureCell> to = creatureCell(e.newX, e.newZ, e.newItemId);
    if (!to) return false;
    if (itemIs(*from, &ItemBase::isRoost) && itemIs(*to, &ItemBase::isHabitat)) {
        manager().moveCitizenFromRoostToHabitat(e.citizenItemId, from.get(), to.get());
    } else if (itemIs(*from, &ItemBase::isBreedingCave) && itemIs(*to, &ItemBase::isRoost)) {
        manager().moveEgg(e.citizenItemId, from.get(), to.get());
    } else if (itemIs(*from, &ItemBase::isHabitat) && itemIs(*to, &ItemBase::isMetamorphosisCave)) {
        manager().moveCitizenFromHabitatToMetamorphosisCave(citizenById(e.citizenId).get(), from.get(), to.get());
    } else if (itemIs(*from, &ItemBase::isMetamorphosisCave) && itemIs(*to, &ItemBase::isHabitat)) {
        manager().moveCitizenFromMetamorphosisCaveToHabitat(citizenById(e.citizenId).get(), from.get(), to.get());
        GameControllerBase::instance().setSelectedCell(nullptr);
    }
    Replays::focusCamera(to->point());
    return true;
}
}  // namespace

std::vector<ChangeEventReplay> creatureChangeEventReplays() {
    using K = ReplayKind;
    using M = CreatureBoardManager;
    std::vector<ChangeEventReplay> rows;
    rows.push_back(cellReplay("HarvestHabitatCellChangeEvent", 7, "x z itemId nowInMilliseconds", K::ExactCell,
                           [](ChangeEvent&, CellBase& cell) { return manager().harvestHabitatCell(&cell); }));
    rows.push_back(cellReplay("FertilizeContractChangeEvent", 7, "x z itemId fertilizeCost", K::ExactCell, onCreatureCell<&M::fertilizeContract>));
    rows.push_back(cellReplay("BuyCitizenToRoostChangeEvent", 7, "x z itemId citizenItemId", K::ExactCell, [](ChangeEvent& e, CellBase& cell) {
        return manager().buyCitizen(static_cast<BuyCitizenToRoostChangeEvent&>(e).citizenItemId, dynamic_cast<CreatureCell*>(&cell));
    }));
    ChangeEventReplay trade = cellReplay("TradeCitizenEggChangeEvent", 6, "x z itemId", K::ExactCell, onCreatureCell<&M::tradeEgg>);
    trade.acceptsFilled = [](ChangeEvent& e) {
        Ref<ItemBase> item = ItemBase::loadById(static_cast<TradeCitizenEggChangeEvent&>(e).itemId);
        return item && item->isRoost();
    };
    rows.push_back(std::move(trade));
    rows.push_back(cellReplay("FoliageStartRemovalChangeEvent", 6, "x z itemId", K::ExactCell, answerIgnored<&M::startFoliageRemovalAtCell>));
    rows.push_back(cellReplay("FoliageFertilizeRemovalChangeEvent", 6, "x z itemId", K::ExactCell,
                           answerIgnored<&M::fertilizeFoliageRemovalAtCell>));
    rows.push_back(cellReplay("FoliageCompleteRemovalChangeEvent", 6, "x z itemId", K::ExactCell,
                           answerIgnored<&M::completeFoliageRemovalAtCell>));
    rows.push_back(cellReplay("MoveCitizenChangeEvent", 7, "x z itemId citizenId", K::ExactCell, [](ChangeEvent& e, CellBase& cell) {
        // Without its citizen the move would act on no one: nothing is called, and the
        // record still counts as replayed, as it was recorded.
        if (Ref<CreatureCitizen> citizen = citizenById(static_cast<MoveCitizenChangeEvent&>(e).citizenId))
            manager().moveCitizenFromHabitatToHabitat(citizen.get(), dynamic_cast<CreatureCell*>(&cell));
        return true;
    }));
    rows.push_back(cellReplay("FertilizeMetamorphosisChangeEvent", 7, "x z itemId fertilizeCost", K::ExactCellNoCamera,
                           onCreatureCell<&M::fertilizeMetamorphosis>));
    rows.push_back(eventReplay("UpgradeAndMoveCellChangeEvent", 9, "x z itemId newX newZ newItemId", [](ChangeEvent& event) {
        auto& e = static_cast<UpgradeAndMoveCellChangeEvent&>(event);
        Ref<CellBase> cell = Replays::exactCell(e.x, e.z, e.itemId);
        if (!cell) return false;
        const Vertex point = Replays::pointFromServerUnits(e.newX, e.newZ);
        if (!manager().upgradeAndMoveCell(cell.get(), point, e.newItemId)) return false;
        Replays::focusCamera(point);
        return true;
    }));
    rows.push_back(eventReplay("SellCitizenChangeEvent", 4, "citizenId", [](ChangeEvent& e) {
        // Kept alive through the sale.
        Ref<CreatureCitizen> citizen = citizenById(static_cast<SellCitizenChangeEvent&>(e).citizenId);
        if (!citizen) return false;
        manager().sellCitizen(citizen.get());
        focusOnHabitatOf(*citizen);
        return true;
    }));
    rows.push_back(eventReplay("CitizenNameChangeChangeEvent", 5, "citizenId changedName", [](ChangeEvent& event) {
        auto& e = static_cast<CitizenNameChangeChangeEvent&>(event);
        Ref<CreatureCitizen> citizen = citizenById(e.citizenId);
        if (!citizen) return false;
        manager().citizenChangeNameTo(citizen.get(), e.changedName);
        focusOnHabitatOf(*citizen);
        return true;
    }));
    rows.push_back(eventReplay("FeedCitizenChangeEvent", 4, "citizenId", [](ChangeEvent& e) {
        Ref<CreatureCitizen> citizen = citizenById(static_cast<FeedCitizenChangeEvent&>(e).citizenId);
        if (!citizen || !manager().feedCitizen(citizen.get())) return false;
        focusOnHabitatOf(*citizen);
        return true;
    }));
    rows.push_back(eventReplay("StoreCitizenChangeEvent", 8, "x z itemId citizenItemId citizenId", [](ChangeEvent& event) {
        auto& e = static_cast<StoreCitizenChangeEvent&>(event);
        Ref<CreatureCitizen> citizen = citizenById(e.citizenId);
        if (!citizen || citizen->itemId() != e.citizenItemId) return false;
        CreatureBoard* board = playbackBoard();
        Ref<CreatureCell> cave = board ? board->storageCaveCell() : nullptr;
        if (!cave) return false;
        Ref<CreatureCell> habitat = manager().habitatOfCitizen(citizen.get());
        if (habitat && itemIs(*habitat, &ItemBase::isHabitat))
            manager().moveCitizenFromHabitatToStorageCave(citizen.get(), habitat.get(), cave.get());
        Replays::focusCamera(cave->point());
        return true;
    }));
    rows.push_back(eventReplay("UnstoreCitizenChangeEvent", 11, "x z itemId citizenItemId citizenId newX newZ newItemId", [](ChangeEvent& event) {
        auto& e = static_cast<UnstoreCitizenChangeEvent&>(event);
        Ref<CreatureCell> habitat = creatureCell(e.newX, e.newZ, e.newItemId);
        if (!habitat) return false;
        Ref<CreatureCitizen> citizen = citizenById(e.citizenId);
        if (!citizen || citizen->itemId() != e.citizenItemId) return false;
        CreatureBoard* board = playbackBoard();
        Ref<CreatureCell> cave = board ? board->storageCaveCell() : nullptr;
        if (!cave) return false;
        if (itemIs(*habitat, &ItemBase::isHabitat))
            manager().moveCitizenFromStorageCaveToHabitat(citizen.get(), cave.get(), habitat.get());
        Replays::focusCamera(habitat->point());
        return true;
    }));
    // This game has no monsters: a record of an attack on one is never applied.
    rows.push_back(eventReplay("AttackMonsterChangeEvent", 5, "citizenId move", [](ChangeEvent&) { return false; }));
    rows.push_back(eventReplay("MoveCitizenFromCellToCellChangeEvent", 12,
                            "x z itemId citizenItemId citizenId newX newZ newItemId name", moveFromCellToCell));
    return rows;
}

void registerCreaturePlayBack() {
    ChangeEventPlayBack::instance().addReplays(creatureChangeEventReplays());
    BlockingCallWithCallResult& calls = BlockingCallWithCallResult::instance();
    calls.setRedo("breedCitizen", [](const Dictionary& parameters) {
        Ref<CreatureCell> cave = creatureCell(parameters.intForKey("x"), parameters.intForKey("z"), parameters.intForKey("itemId"));
        if (!cave) return false;
        if (!manager().breedCitizenAtCell(cave.get(), parameters.intForKey("parent1Id"), parameters.intForKey("parent2Id"),
                                          parameters.boolForKey("isBoosted")))
            return false;
        Replays::focusCamera(cave->point());
        return true;
    });
    calls.setRedo("fightCitizen", [](const Dictionary& parameters) {
        Ref<CellBase> cell = Replays::exactCell(parameters.intForKey("x"), parameters.intForKey("z"), parameters.intForKey("itemId"));
        if (!cell) return false;
        Replays::focusCamera(cell->point());
        return true;
    });
}
