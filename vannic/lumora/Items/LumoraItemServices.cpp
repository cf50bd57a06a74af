#include "vannic/lumora/Items/LumoraItemServices.h"

#include "vannic/framework/Quests/QuestManagerBase.h"
#include "vannic/framework/Quests/VannicQuestManager.h"

#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/BoardManagerBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/BoardObjects/InteractiveReward.h"
#include "vannic/framework/GameController/GameControllerBase.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/lumora/Board/CreatureBoard.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"

DEFINE_CLASS(LumoraItemServices)

namespace {
// The reward kind of an item given by id.
constexpr int32_t kInteractiveRewardItem = 32;

// Definitions are looked up long before and after the controller lives; they never make it.
const GameControllerBase* controller() { return SingletonSlot<GameControllerBase>::existing(); }
}  // namespace

// ---- the game controller's maps ----

const DefinitionMap* LumoraItemServices::itemDefinitionMap() const { return controller() ? &controller()->itemMap() : nullptr; }

const DefinitionMap* LumoraItemServices::craftDefinitionMap() const { return controller() ? &controller()->craftMap() : nullptr; }

// ---- the current board ----

Ref<Object> LumoraItemServices::cellAtServerPoint(int32_t x, int32_t z) const {
    Ref<BoardBase> board = BoardBase::currentBoard();
    return board ? board->cellAtServerPoint(x, z) : Ref<CellBase>();
}

bool LumoraItemServices::cellFacts(const Object& object, CellFacts& facts) const {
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

bool LumoraItemServices::citizenWorldPosition(const Object& object, double& x, double& z) const {
    const auto* citizen = dynamic_cast<const CreatureCitizen*>(&object);
    Ref<CreatureBoard> board = cast<CreatureBoard>(BoardBase::currentBoard());
    Ref<CreatureCell> cell = citizen && board ? board->cellById(citizen->currentCellId()) : Ref<CreatureCell>();
    if (!cell) return false;
    const Vertex point = cell->point();
    x = point.x;
    z = point.z;
    return true;
}

void LumoraItemServices::setLootedCount(Object& object, int32_t count) const {
    if (auto* cell = dynamic_cast<CellBase*>(&object)) cell->setLootedCount(count);
}

int32_t LumoraItemServices::numItems(const String& predicateSelector) const {
    return BoardManagerBase::instance().numItems(predicateSelector.view());
}

int64_t LumoraItemServices::limitIncrease(const Object& item) const { return BoardManagerBase::instance().limitIncrease(&item); }

// ---- rewards ----

void LumoraItemServices::addReward(int32_t kind, int64_t value, const Rect& rect) const {
    InteractiveReward::instance().addReward(kind, value, rect);
}

void LumoraItemServices::addItemReward(int32_t itemId, int64_t quantity, const Rect& rect, bool checkStorage) const {
    InteractiveReward::instance().addReward(kInteractiveRewardItem, itemId, rect, quantity, checkStorage);
}

// ---- storage ----

int64_t LumoraItemServices::numberOfItemsInStorage(int32_t itemId) const {
    return BoardManagerBase::instance().numberOfItemsInStorage(itemId);
}

bool LumoraItemServices::storeItem(int32_t itemId, int64_t quantity, bool checkCapacity) const {
    return BoardManagerBase::instance().storeItem(itemId, quantity, checkCapacity);
}

int64_t LumoraItemServices::quantityWithMaterialLimit(int64_t quantity, const Object& item) const {
    return BoardManagerBase::instance().quantityWithMaterialLimit(quantity, dynamic_cast<const ItemBase*>(&item));
}

String LumoraItemServices::itemThumbnailImageUrl(const String& fileName) const {
    return ImageUtil::itemThumbnailImageUrlWithFileName(fileName);
}

String LumoraItemServices::craftThumbnailImageUrl(const String& fileName) const {
    return ImageUtil::craftThumbnailImageUrlWithFileName(fileName);
}

bool LumoraItemServices::isCurrentQuest(int32_t questId, bool unexpiredOnly) const {
    Ref<QuestBase> quest = QuestBase::loadById(questId);
    return quest && QuestManagerBase::instance().isCurrentQuest(*quest) && !(unexpiredOnly && quest->isExpired());
}

void LumoraItemServices::gainItem(const Object& item, int64_t quantity) const {
    if (const auto* definition = dynamic_cast<const ItemBase*>(&item)) VannicQuestManager::shared().gainItem(definition, quantity);
}
