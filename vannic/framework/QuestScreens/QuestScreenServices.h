#pragma once
// What the quest screens ask of the game screen, which stands above them. The game installs
// its own object at start-up (SingletonSlot<QuestScreenServices>::install); until then the
// requests do nothing.

#include <cstdint>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class UIView;

class QuestScreenServices : public Object {
    DECLARE_CLASS(QuestScreenServices, Object)
    DECLARE_SINGLETON(QuestScreenServices)
public:
    QuestScreenServices() = default;
    // Back to the player's own board.
    virtual void gotoMyFarm() {}
    // The game screen carries the item, ready to be placed in that game mode.
    virtual void placeItemInWorld(int32_t itemId, int32_t gameMode) { (void)itemId, (void)gameMode; }
    virtual void goToMarket(int32_t category, int32_t subcategory, int32_t itemId) { (void)category, (void)subcategory, (void)itemId; }
    // The view the quest complete dialog shows under; nil for the top.
    virtual UIView* questCompleteDialogUnderView() { return nullptr; }
    virtual void trackXpromoInstallQuestImpression(const Ref<Object>& quest) { (void)quest; }
};
