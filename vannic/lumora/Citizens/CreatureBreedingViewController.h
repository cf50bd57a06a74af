#pragma once
// The page on which the player picks two parents for a breeding cave and starts a normal or
// a boosted breeding. Both lists hold the same creatures; one picked on a side is greyed on
// the other. The page keeps the cave's point and item and finds the live cave again when the
// player breeds; it always ends back on the game screen. Reached as
// "CreatureBreedingViewController". Main thread only.

#include <cstdint>
#include <vector>

#include "base/PAL/Vertex.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UITableView.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"

#define CREATURE_BREEDING_VIEW_CONTROLLER_FIELDS(F)                               \
    F(Ref<UITableView>, creature1TableView, setCreature1TableView)                \
    F(Ref<UITableView>, creature2TableView, setCreature2TableView)                \
    F(Ref<UIButton>, breedingButton, setBreedingButton)                           \
    F(Ref<UIButton>, boostedBreedingButton, setBoostedBreedingButton)             \
    F(Ref<UILabel>, breedingCostLabel, setBreedingCostLabel)                      \
    F(Ref<UILabel>, boostedBreedingCostLabel, setBoostedBreedingCostLabel)        \
    F(Ref<UIView>, costView, setCostView)                                         \
    F(Ref<UIView>, boostedCostView, setBoostedCostView)                           \
    F(Ref<Q7ImageView>, boostedTypeImageView, setBoostedTypeImageView)            \
    F(Ref<UIButton>, closeButton, setCloseButton)                                 \
    F(Ref<UIImageView>, dragonSelectorImageView1, setDragonSelectorImageView1)    \
    F(Ref<UIImageView>, dragonSelectorImageView2, setDragonSelectorImageView2)    \
    F(Ref<Array>, seasonalOverlays, setSeasonalOverlays)

class CreatureBreedingViewController : public VannicViewController, public UITableViewDataSource, public UITableViewDelegate {
    DECLARE_MODEL(CreatureBreedingViewController, VannicViewController, CREATURE_BREEDING_VIEW_CONTROLLER_FIELDS)
public:
    static constexpr const char* kPageName = "CreatureBreedingViewController";
    static constexpr double kRowHeight = 55;

    CreatureBreedingViewController();
    ~CreatureBreedingViewController() override;
    bool isFullScreen() const override { return true; }

    // The parents offered (citizens keyed by id; those whose kind may not be a parent are
    // left out) and the cave they are for.
    void setupWithCitizens(const Dictionary* citizens, const CellBase* breedingCaveCell);
    // Left by level, kind and name; right with the current world's creatures first.
    void sortCitizenArray();
    // No parent picked, the buttons off, both lists at their top.
    void resetInterface();
    // Two rows picked, of two different creatures.
    bool bothParentsSelected() const;

    // The buttons' actions: the price checked first (coins; the boosted price in its own
    // currency), nothing more when it cannot be paid.
    void breed(Object* sender);
    void boostedBreed(Object* sender);
    // Sends the picked pair to the live cave (when there are two), then leaves.
    void breedAction(bool boosted);
    void dismissed();
    void backPressed() override;
    void playTapSound();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void willJumpOutOfPage() override;

    // The row height: 55 points at the interface scale.
    static double rowHeight();
    // The icon of the boosted price's currency.
    static const char* boostedCostIcon(const String& costType);

    const std::vector<Ref<CreatureCitizen>>& citizenArrayLeft() const { return citizenArrayLeft_; }
    const std::vector<Ref<CreatureCitizen>>& citizenArrayRight() const { return citizenArrayRight_; }
    long selectedCreature1Row() const { return selectedCreature1Row_; }
    long selectedCreature2Row() const { return selectedCreature2Row_; }
    const Vertex& breedingCavePoint() const { return cavePoint_; }
    int32_t breedingCaveItemId() const { return caveItemId_; }

    long tableViewNumberOfRowsInSection(UITableView& tableView, long section) override;
    Ref<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(UITableView& tableView, const IndexPath& indexPath) override;

private:
    // The list's creatures, the other side's and the selections of both; nil for a table
    // that is neither list.
    struct Side {
        std::vector<Ref<CreatureCitizen>>* citizens;
        long* selected;
        const std::vector<Ref<CreatureCitizen>>* otherCitizens;
        long otherSelected;
    };
    Side sideOf(const UITableView& tableView);
    // The creature at the row, nil for a row outside the list.
    static Ref<CreatureCitizen> at(const std::vector<Ref<CreatureCitizen>>& citizens, long row);
    void reloadTables();
    void showPrices();

    std::vector<Ref<CreatureCitizen>> citizenArrayLeft_;
    std::vector<Ref<CreatureCitizen>> citizenArrayRight_;
    long selectedCreature1Row_ = -1;
    long selectedCreature2Row_ = -1;
    Vertex cavePoint_;
    int32_t caveItemId_ = 0;
};
