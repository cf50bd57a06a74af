#pragma once
// The game's answers to what the creature board asks: the selection and the camera through
// the game controller, sounds through the sound effects, the figures' walks through the
// citizen manager, the creature actions quests count through the quest manager. Dialogs
// are not built yet and keep the base's answers.

#include "vannic/lumora/Board/CreatureBoardServices.h"

class LumoraCreatureBoardServices : public CreatureBoardServices {
    DECLARE_CLASS(LumoraCreatureBoardServices, CreatureBoardServices)
public:
    LumoraCreatureBoardServices() = default;

    void initializeGraphicsPathForCitizen(CitizenBase& citizen, CellBase* cell) override;
    void setSelectedCellWithCameraFocus(CellBase* cell) override;
    void focusCameraOnPoint(const Vertex& point) override;
    void playSound(const String& name) override;
    // The promotion billboard follows the board; the screenshot page shows none.
    void refreshPromotionAdBillboard(bool screenshotShown) override;
    // Creature actions the quests count.
    void finishCrossbreeding(const ItemBase& item) override;
    void completeEvolution(const ItemBase& item, int32_t level) override;
    void updateCitizenAtLevel(int32_t level, const ItemBase& item) override;
    void collectFromHospital(int32_t itemId) override;
};
