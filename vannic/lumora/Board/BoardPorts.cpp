#include "vannic/lumora/Board/BoardPorts.h"

#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/BoardObjects/InteractiveReward.h"
#include "vannic/framework/Citizens/CitizenBase.h"
#include "vannic/framework/Items/ItemBase.h"

DEFINE_CLASS(BoardItemServices)
DEFINE_CLASS(BoardChangeEventServices)
DEFINE_CLASS(BoardGameContextServices)
DEFINE_CLASS(BoardApiServices)

// ---- items and loot ----

Ref<Object> BoardItemServices::cellAtServerPoint(int32_t x, int32_t z) const {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? board->cellAtServerPoint(x, z) : Ref<CellBase>();
}

bool BoardItemServices::cellFacts(const Object& object, CellFacts& facts) const {
    const auto* cell = dynamic_cast<const CellBase*>(&object);
    if (!cell) return false;
    facts.itemId = cell->itemId();
    facts.secondaryItemId = cell->secondaryItemId();
    facts.craftId = cell->craftId();
    facts.startTime = cell->startTime();
    facts.lootedCount = cell->lootedCount();
    facts.isFertilized = cell->isFertilized();
    const Vertex point = cell->point();
    facts.gridX = point.x;
    facts.gridZ = point.z;
    return true;
}

void BoardItemServices::setLootedCount(Object& object, int32_t count) const {
    if (auto* cell = dynamic_cast<CellBase*>(&object)) cell->setLootedCount(count);
}

int32_t BoardItemServices::numItems(const String& predicateSelector) const {
    return BoardManagerBase::instance().numItems(predicateSelector.view());
}

int64_t BoardItemServices::quantityWithMaterialLimit(int64_t quantity, const Object& item) const {
    return BoardManagerBase::instance().quantityWithMaterialLimit(quantity, dynamic_cast<const ItemBase*>(&item));
}

int64_t BoardItemServices::limitIncrease(const Object& item) const { return BoardManagerBase::instance().limitIncrease(&item); }

void BoardItemServices::addReward(int32_t kind, int64_t value, const Rect& rect) const {
    InteractiveReward::instance().addReward(kind, value, rect);
}

void BoardItemServices::addItemReward(int32_t itemId, int64_t quantity, const Rect& rect, bool checkStorage) const {
    InteractiveReward::instance().addReward(32, itemId, rect, quantity, checkStorage);
}

// ---- change events ----

Ref<Object> BoardChangeEventServices::cellAt(int32_t x, int32_t z, int32_t itemId) const {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? board->exactCellAtServerPoint(x, z, itemId) : Ref<CellBase>();
}

int32_t BoardChangeEventServices::secondaryItemIdOfCell(const Object& object) const {
    const auto* cell = dynamic_cast<const CellBase*>(&object);
    return cell ? cell->secondaryItemId() : 0;
}

Ref<Object> BoardChangeEventServices::citizenWithId(int32_t citizenId) const {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? board->findCitizen(citizenId) : Ref<CitizenBase>();
}

int32_t BoardChangeEventServices::itemIdOfCitizen(const Object& object) const {
    const auto* citizen = dynamic_cast<const CitizenBase*>(&object);
    return citizen ? citizen->itemId() : 0;
}

// ---- game context ----

void BoardGameContextServices::setCellsToBoardType(Object& object, int32_t boardType) const {
    if (auto* board = dynamic_cast<BoardBase*>(&object)) board->setCellsToBoardType(boardType);
}

int32_t BoardGameContextServices::boardVersion(const Object& object) const {
    const auto* board = dynamic_cast<const BoardBase*>(&object);
    return board ? board->boardVersion() : 0;
}

// ---- API client ----

void BoardApiServices::clearCachedItemsOfBoard() {
    if (Ref<BoardBase> board = BoardBase::ownBoard())
        for (const Ref<CellBase>& cell : board->cells()) cell->clearCachedItems();
}
