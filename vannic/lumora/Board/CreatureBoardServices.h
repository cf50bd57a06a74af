#pragma once
// What the creature board asks of the parts of the game above it: the citizens' figures
// and their walking paths, sounds by name, dialogs, the camera and selection, the quests
// of creatures, and particles on a citizen's figure. The game installs its own object at
// start-up (SingletonSlot<CreatureBoardServices>::useClass); until a part exists its
// operations answer as a missing receiver would: nothing happens, and queries answer nil.

#include <cstdint>

#include "base/PAL/Vertex.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class CellBase;
class CitizenBase;
class ItemBase;

class CreatureBoardServices : public Object {
    DECLARE_CLASS(CreatureBoardServices, Object)
    DECLARE_SINGLETON(CreatureBoardServices)
public:
    CreatureBoardServices() = default;

    // ---- citizens' figures ----
    // Puts the figure on its walking path at the cell, chosen by the building's kind.
    virtual void initializeGraphicsPathForCitizen(CitizenBase& citizen, CellBase* cell) {}
    // A particle scheme on the citizen's figure, at the offset from its display position.
    virtual void showCitizenParticle(CitizenBase& citizen, const String& scheme, float offsetXZ, float scale) {}

    // ---- sounds and dialogs ----
    virtual void playSound(const String& name) {}
    // A failure overlay with its description, and a button that runs the action when given.
    virtual void showFailureOverlay(const String& description, const String& buttonText, const String& action) {}
    // The storage of the part is full: the stash dialog offers the silo and the fire mill.
    virtual void showStashFullDialog(const ItemBase& part, CellBase* silo) {}

    // ---- game controller ----
    virtual Ref<CellBase> previousSelectedCell() const { return {}; }
    virtual void setSelectedCellWithCameraFocus(CellBase* cell) {}
    virtual void focusCameraOnPoint(const Vertex& point) {}
    virtual void refreshContextualMenu() {}

    // ---- promotions: the promotion billboard is refreshed, or hidden on a screenshot ----
    virtual void refreshPromotionAdBillboard(bool screenshotShown) {}

    // ---- quests of creatures ----
    virtual void finishCrossbreeding(const ItemBase& item) {}
    virtual void completeEvolution(const ItemBase& item, int32_t level) {}
    virtual void updateCitizenAtLevel(int32_t level, const ItemBase& item) {}
    virtual void collectFromHospital(int32_t itemId) {}
};
