#include "vannic/lumora/Citizens/CreatureCitizen.h"

#include "base/PAL/VertexMath.h"
#include "base/platform/foundation/Array.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/framework/Shell/GameContextServices.h"
#include "vannic/lumora/Board/CreatureCell.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/GameController/CreatureGameController.h"
#include "vannic/lumora/Items/CreatureItem.h"

BEGIN_METHODS(CreatureCitizen)
METHOD("tappedCell", &CreatureCitizen::tappedCell)
METHOD("level", &CreatureCitizen::level)
END_METHODS

CreatureCitizen::CreatureCitizen() {
    hitPoints_ = 100;
    boardVersion_ = 1;
}

void CreatureCitizen::setExperience(int32_t experience) {
    experience_ = experience;
    levelDirty_ = true;
}

void CreatureCitizen::setJustMorphed(bool justMorphed) {
    justMorphed_ = justMorphed;
    if (justMorphed) levelDirty_ = true;
}

int32_t CreatureCitizen::level() const {
    if (!levelDirty_) return cachedLevel_;
    const int32_t perLevel = items_detail::appConstant("numberOfFeedingPerLevel").intValue();
    int32_t level = perLevel != 0 ? experience() / perLevel : 0;
    Ref<CreatureItem> creature = cast<CreatureItem>(item());
    // Without its kind the level is not kept: the kind may arrive later.
    if (!creature) return level;
    const bool levelReached = perLevel != 0 ? experience() % perLevel == 0 : experience() == 0;
    if (levelReached && !justMorphed()) {
        if (Ref<Array> morphingLevels = creature->getMorphingLevels())
            for (const Value& morphingLevel : *morphingLevels)
                if (level == morphingLevel.intValue() + 1) {
                    --level;
                    break;
                }
    }
    cachedLevel_ = level;
    levelDirty_ = false;
    return level;
}

bool CreatureCitizen::isHome() const { return isHome(items_detail::appConstant("userCitizenEnabled").boolValue()); }

bool CreatureCitizen::isHome(bool perCitizenCells) const {
    if (perCitizenCells) return currentCellId() == homeCellId();
    Ref<ItemBase> where = ItemBase::loadById(location());
    return where && where->isHabitat();
}

void CreatureCitizen::setLocationToHabitat(const CellBase* habitat) {
    if (habitat) {
        setLocation(habitat->itemId());
        setHomeCellId(habitat->cellId());
        setCurrentCellId(habitat->cellId());
        return;
    }
    Ref<BoardBase> own = BoardBase::ownBoard();
    if (own && boardVersion() != GameContextServices::instance().boardVersion(*own)) setLocation(4001);
}

double CreatureCitizen::incomeRateWithItem() const {
    return CreatureBoardManager::instance().incomeRateWithItem(item().get(), level());
}

bool CreatureCitizen::isInBoard() const {
    Ref<BoardBase> own = BoardBase::ownBoard();
    return own && boardVersion() == GameContextServices::instance().boardVersion(*own);
}

Ref<ItemBase> CreatureCitizen::locationItem() const { return ItemBase::loadById(location()); }

Ref<CreatureCell> CreatureCitizen::cell() const { return cast<CreatureCell>(CitizenBase::cell()); }

Ref<CellBase> CreatureCitizen::tappedCell() const { return cell(); }

bool CreatureCitizen::isTappable() const {
    auto* controller = dynamic_cast<CreatureGameController*>(SingletonSlot<GameControllerBase>::existing());
    return controller && controller->adShowingCitizenId() == citizenId();
}

Vertex CreatureCitizen::worldPosition() const {
    const Vertex own = position();
    Ref<CreatureCell> at = cell();
    return at ? vertexAdd(at->point(), own) : own;
}

int32_t CreatureCitizen::getMaxLevel() const {
    Ref<ItemBase> kind = item();
    const int32_t custom = kind && kind->info() ? kind->info()->intForKey("maxDragonLevel") : 0;
    if (custom > 0 && items_detail::appConstant("customLevelEnabled").intValue() != 0) return custom;
    return items_detail::appConstant("maxCitizenLevel").intValue();
}

bool CreatureCitizen::canMorph() const {
    const int32_t perLevel = items_detail::appConstant("numberOfFeedingPerLevel").intValue();
    const int32_t fedLevel = perLevel != 0 ? experience() / perLevel : 0;
    return !isExhausted() && fedLevel != level() && itemId() != 2090;
}
