#include "vannic/lumora/Events/WorldEventManager.h"

#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/MasterViewControllerBase.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/lumora/Items/Item.h"
#include "vannic/lumora/ShellScreens/MasterViewController.h"

namespace {
Value sharedGameWorldEvents() { return Value(&WorldEventManager::instance()); }
}  // namespace

BEGIN_METHODS(WorldEventManager)
CLASS_METHOD("instance", &sharedGameWorldEvents)
END_METHODS

void WorldEventManager::checkRewards() {
    const auto* board = dynamic_cast<const BoardBase*>(GameContextBase::instance().board().get());
    if (!board || board->boardVersion() != kHomeBoardVersion) return;
    WorldEventManagerBase::checkRewards();
}

String WorldEventManager::lockedPrizeImageUrl(const ItemBase* item) const {
    const auto* gameItem = dynamic_cast<const Item*>(item);
    if (!gameItem) return WorldEventManagerBase::lockedPrizeImageUrl(item);
    return ImageUtil::itemThumbnailImageUrlWithFileName(gameItem->getShadowImagePath());
}

String WorldEventManager::unlockedPrizeImageUrl(const ItemBase* item) const {
    const auto* gameItem = dynamic_cast<const Item*>(item);
    if (!gameItem) return WorldEventManagerBase::unlockedPrizeImageUrl(item);
    return ImageUtil::itemThumbnailImageUrlWithFileName(gameItem->getAdultImagePath());
}

void WorldEventManager::showStorageForUnlockedPrize(int32_t) {
    if (auto* root = dynamic_cast<MasterViewController*>(MasterViewControllerBase::existingInstance()))
        root->jumpToPageNamed("StashViewController", 16, false);
}

void WorldEventManager::worldEventPrizeEligibilityNoticeDialogClosed() { showMenuDialog(); }
