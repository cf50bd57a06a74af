#pragma once
// The page on which the player picks one creature for a building: a metamorphosis cave
// (evolve it), a trade shop (trade it) or the storage cave (take a stored one out to a
// habitat). It keeps the building's point and item and finds the live cell again when the
// player acts; every action ends back on the game screen. Reached as
// "CreatureSelectViewController". Main thread only.

#include <cstdint>
#include <vector>

#include "base/PAL/Vertex.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/lumora/Combat/CreatureSelectListView.h"

#define CREATURE_SELECT_VIEW_CONTROLLER_FIELDS(F)                                        \
    F(Ref<UIView>, xibContainer, setXibContainer)                                        \
    F(Ref<UIButton>, evolveButton, setEvolveButton)                                      \
    F(Ref<UILabel>, evolveLabel, setEvolveLabel)                                         \
    F(Ref<UIButton>, tradeButton, setTradeButton)                                        \
    F(Ref<UILabel>, tradeLabel, setTradeLabel)                                           \
    F(Ref<UIButton>, unstoreButton, setUnstoreButton)                                    \
    F(Ref<UILabel>, unstoreLabelLine1, setUnstoreLabelLine1)                             \
    F(Ref<UILabel>, unstoreLabelLine2, setUnstoreLabelLine2)                             \
    F(Ref<UILabel>, generalSelectLabel, setGeneralSelectLabel)                           \
    F(Ref<UIImageView>, generalSelectImageView, setGeneralSelectImageView)               \
    F(Ref<UILabel>, storageSelectLabel, setStorageSelectLabel)                           \
    F(Ref<UIImageView>, storageImageView, setStorageImageView)                           \
    F(Ref<UILabel>, storageCapacityLabel, setStorageCapacityLabel)                       \
    F(Ref<UIView>, noDragonsAvailableView, setNoDragonsAvailableView)                    \
    F(Ref<UILabel>, noDragonsAvailableLabel, setNoDragonsAvailableLabel)                 \
    F(Ref<UIButton>, closeButton, setCloseButton)                                        \
    F(Ref<UIImageView>, dragonSelectorStorageImageView, setDragonSelectorStorageImageView) \
    F(Ref<UIImageView>, dragonSelectorEvolveImageView, setDragonSelectorEvolveImageView) \
    F(Ref<Array>, seasonalOverlays, setSeasonalOverlays)

class CreatureSelectViewController : public VannicViewController, public CreatureSelectListViewDelegate {
    DECLARE_MODEL(CreatureSelectViewController, VannicViewController, CREATURE_SELECT_VIEW_CONTROLLER_FIELDS)
public:
    static constexpr const char* kPageName = "CreatureSelectViewController";

    CreatureSelectViewController();
    bool isFullScreen() const override { return true; }

    // The creatures the building can take (citizens keyed by id), in the page's order.
    void setupWithCitizens(const Dictionary* citizens, const CellBase* cell);
    // Every stored creature.
    void setupWithStoredCitizens(const Dictionary* citizens, const CellBase* cell);
    // By level, kind and name; in a metamorphosis cave those that can morph first.
    void sortCitizenArray();
    // The action button of the building's kind, shown off; the empty note; the list reloaded.
    void resetInterface();
    void loadCreatureSelectListView();
    void willJumpIntoPage() override;
    // The rows' countdowns stop with the page.
    void willJumpOutOfPage() override;
    void viewWillAppear(bool animated) override;

    void didSelectRow() override;
    void didDeselectRow() override;
    // The action button: the selected creature evolves, trades or leaves the storage.
    void selectCitizen();
    void startMorphStage1(const Ref<CreatureCitizen>& citizen);
    // The gem store, from the level the home screen offers it.
    void goldButtonTapped();
    void backPressed() override;
    void dismissed();
    void playTapSound();

    const std::vector<Ref<CreatureCitizen>>& citizenArray() const { return citizenArray_; }
    const Ref<ItemBase>& cellItem() const { return cellItem_; }
    const Vertex& point() const { return point_; }
    CreatureSelectListView* creatureSelectListView() const { return creatureSelectListView_.get(); }

private:
    void setUp(const Dictionary* citizens, const CellBase* cell, bool everyCitizen);
    // The building as the board holds it now; nil when it is gone.
    Ref<CellBase> liveCell() const;
    // The button of the building's kind and whether the selected creature may use it.
    UIButton* actionButton() const;
    void unstore(const Ref<CreatureCitizen>& citizen);
    void trade(const Ref<CreatureCitizen>& citizen, const Ref<CellBase>& post);

    std::vector<Ref<CreatureCitizen>> citizenArray_;
    Ref<ItemBase> cellItem_;
    Vertex point_;
    Ref<CreatureSelectListView> creatureSelectListView_;
};
