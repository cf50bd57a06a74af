#pragma once
// The game's answers to what the creature board asks: the selection and the camera through
// the game controller, sounds through the sound effects, the figures' walks through the
// citizen manager, the creature actions quests count through the quest manager, the
// failure messages and the storage-full dialog over the screen.

#include "vannic/lumora/Board/CreatureBoardServices.h"

class LumoraCreatureBoardServices : public CreatureBoardServices {
    DECLARE_CLASS(LumoraCreatureBoardServices, CreatureBoardServices)
public:
    LumoraCreatureBoardServices() = default;

    void initializeGraphicsPathForCitizen(CitizenBase& citizen, CellBase* cell) override;
    void setSelectedCellWithCameraFocus(CellBase* cell) override;
    void focusCameraOnPoint(const Vertex& point) override;
    void playSound(const String& name) override;
    // A message failure dialog over the screen.
    void showFailureOverlay(const String& description, const String& buttonText, const String& action) override;
    // The promotion billboard follows the board; the screenshot page shows none.
    void refreshPromotionAdBillboard(bool screenshotShown) override;
    // Creature actions the quests count.
    void finishCrossbreeding(const ItemBase& item) override;
    void completeEvolution(const ItemBase& item, int32_t level) override;
    void updateCitizenAtLevel(int32_t level, const ItemBase& item) override;
    void collectFromHospital(int32_t itemId) override;
    // The storage-full dialog: the silo's upgrade on the left, the silo and the fire mill
    // focused by the two buttons.
    void showStashFullDialog(const ItemBase& part, CellBase* silo) override;
};
