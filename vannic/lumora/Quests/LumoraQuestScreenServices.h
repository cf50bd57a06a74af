#pragma once
// The game's answers to what the quest screens ask of the game screen: the way home goes
// through the root controller's services; placing a reward and the market go to the game
// screen the registry holds under "GameViewController".

#include "vannic/framework/QuestScreens/QuestScreenServices.h"

class LumoraQuestScreenServices : public QuestScreenServices {
    DECLARE_CLASS(LumoraQuestScreenServices, QuestScreenServices)
public:
    LumoraQuestScreenServices() = default;
    void gotoMyFarm() override;
    // The game screen takes the item as its current item and places it in that mode.
    void placeItemInWorld(int32_t itemId, int32_t gameMode) override;
    // The game screen opens the market at the item.
    void goToMarket(int32_t category, int32_t subcategory, int32_t itemId) override;
    void trackXpromoInstallQuestImpression(const Ref<Object>& quest) override;
};
