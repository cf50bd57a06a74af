#pragma once
// The page on which the player picks one exhausted creature to heal in a hospital. It
// keeps the hospital's point and item id and finds the live cell again on confirming; the
// game screen moves the creature in. Reached as "CreatureHospitalViewController". Main
// thread only.

#include <cstdint>

#include "base/PAL/Vertex.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/lumora/Combat/CreatureSelectListView.h"

#define CREATURE_HOSPITAL_VIEW_CONTROLLER_FIELDS(F)                                      \
    F(int32_t, cellItemId, setCellItemId)                                                \
    F(int32_t, cellx, setCellx)                                                          \
    F(int32_t, cellz, setCellz)                                                          \
    F(Vertex, point, setPoint)                                                           \
    F(Ref<ItemBase>, cellItem, setCellItem)                                              \
    F(Ref<UIView>, selectDragonViewContainer, setSelectDragonViewContainer)              \
    F(Ref<UIView>, selectDragonListViewXibContainer, setSelectDragonListViewXibContainer) \
    F(Ref<UIButton>, selectDragonButton, setSelectDragonButton)                          \
    F(Ref<UILabel>, hospitalFPCostLabel, setHospitalFPCostLabel)                         \
    F(Ref<UIView>, noDragonsAvailableView, setNoDragonsAvailableView)                    \
    F(Ref<UILabel>, noDragonsAvailableLabel, setNoDragonsAvailableLabel)

class CreatureHospitalViewController : public VannicViewController, public CreatureSelectListViewDelegate {
    DECLARE_MODEL(CreatureHospitalViewController, VannicViewController, CREATURE_HOSPITAL_VIEW_CONTROLLER_FIELDS)
public:
    static constexpr const char* kPageName = "CreatureHospitalViewController";

    CreatureHospitalViewController();
    bool isFullScreen() const override { return true; }

    void refreshForItemId(int32_t itemId, int32_t x, int32_t z, const Ref<CellBase>& cell);
    // A new list of the board's exhausted creatures and the price, each visit.
    void willJumpIntoPage() override;
    void willJumpOutOfPage() override;
    void refreshCreatureSelectListView();
    void setHospitalFPCost();
    // Nothing selected, the button off, the empty note when nobody is listed.
    void resetInterface();

    void didSelectRow() override;
    void didDeselectRow() override;
    // The selected creature goes in when it still may; the page closes either way.
    void selectCitizen();
    void dismissed();
    void backPressed() override;

    CreatureSelectListView* creatureSelectListView() const { return creatureSelectListView_.get(); }

private:
    Ref<CreatureSelectListView> creatureSelectListView_;
};
