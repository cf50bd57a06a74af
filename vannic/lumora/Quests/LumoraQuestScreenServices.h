#pragma once
// The game's answers to what the quest screens ask of the game screen: the way home goes
// through the root controller's services; placement and the market wait for the game
// screen, so they are logged and do nothing yet.

#include "vannic/framework/QuestScreens/QuestScreenServices.h"

class LumoraQuestScreenServices : public QuestScreenServices {
    DECLARE_CLASS(LumoraQuestScreenServices, QuestScreenServices)
public:
    LumoraQuestScreenServices() = default;
    void gotoMyFarm() override;
    void placeItemInWorld(int32_t itemId, int32_t gameMode) override;
    void goToMarket(int32_t category, int32_t subcategory, int32_t itemId) override;
    void trackXpromoInstallQuestImpression(const Ref<Object>& quest) override;
};
