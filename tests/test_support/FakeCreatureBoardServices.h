#pragma once
// A recording stand-in for what the creature board asks of the game above it: figures
// placed, sounds, dialogs, camera moves and creature quests, in order; the previous
// selection is scriptable.

#include <string>
#include <vector>

#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Citizens/CitizenBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/lumora/Board/CreatureBoardServices.h"

class FakeCreatureBoardServices : public CreatureBoardServices {
public:
    struct Placement {
        int32_t citizenId;
        int32_t cellId;  // 0 for no cell
    };
    struct Overlay {
        std::string description, buttonText, action;
    };
    std::vector<Placement> placements;
    std::vector<std::string> sounds;
    std::vector<std::string> citizenParticles;
    std::vector<Overlay> overlays;
    std::vector<std::string> stashDialogs;  // the part's id
    std::vector<std::string> quests;        // "crossbreeding 2001", "evolution 2001 3", ...
    std::vector<int32_t> focusedCells;
    Ref<CellBase> previous;

    void initializeGraphicsPathForCitizen(CitizenBase& citizen, CellBase* cell) override {
        placements.push_back({citizen.citizenId(), cell ? cell->cellId() : 0});
    }
    void showCitizenParticle(CitizenBase&, const String& scheme, float, float) override {
        citizenParticles.push_back(scheme.str());
    }
    void playSound(const String& name) override { sounds.push_back(name.str()); }
    void showFailureOverlay(const String& description, const String& buttonText, const String& action) override {
        overlays.push_back({description.str(), buttonText.str(), action.str()});
    }
    void showStashFullDialog(const ItemBase& part, CellBase*) override { stashDialogs.push_back(std::to_string(part.id())); }
    Ref<CellBase> previousSelectedCell() const override { return previous; }
    void setSelectedCellWithCameraFocus(CellBase* cell) override { focusedCells.push_back(cell ? cell->cellId() : 0); }
    void finishCrossbreeding(const ItemBase& item) override { quests.push_back("crossbreeding " + std::to_string(item.id())); }
    void completeEvolution(const ItemBase& item, int32_t level) override {
        quests.push_back("evolution " + std::to_string(item.id()) + " " + std::to_string(level));
    }
    void collectFromHospital(int32_t itemId) override { quests.push_back("hospital " + std::to_string(itemId)); }
};
