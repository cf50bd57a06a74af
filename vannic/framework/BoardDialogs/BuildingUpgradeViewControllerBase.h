#pragma once
// The building upgrade page: the building's place in its upgrade chain as a row of rank
// dots over a filled bar, the current and next levels side by side, the parts the next
// level needs and its price; the upgrade keeps the cell's rotation and is paid once. The
// game screen sets the cell, then switches to the page. Main thread only.

#include <cstdint>
#include <set>

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"

#define BUILDING_UPGRADE_VIEW_CONTROLLER_OUTLETS(F)                 \
    F(Ref<UILabel>, headerLabel, setHeaderLabel)                    \
    F(Ref<UILabel>, currentNameLabel, setCurrentNameLabel)          \
    F(Ref<UIView>, currentEarnView, setCurrentEarnView)             \
    F(Ref<UILabel>, currentEarnLabel, setCurrentEarnLabel)          \
    F(Ref<UILabel>, currentTimeLabel, setCurrentTimeLabel)          \
    F(Ref<UILabel>, currentEarnRankLabel, setCurrentEarnRankLabel)  \
    F(Ref<Q7ImageView>, currentLevelImage, setCurrentLevelImage)    \
    F(Ref<UIView>, currentSubViewHolder, setCurrentSubViewHolder)   \
    F(Ref<UILabel>, nextNameLabel, setNextNameLabel)                \
    F(Ref<UIView>, nextEarnView, setNextEarnView)                   \
    F(Ref<UILabel>, nextEarnLabel, setNextEarnLabel)                \
    F(Ref<UILabel>, nextTimeLabel, setNextTimeLabel)                \
    F(Ref<UILabel>, nextEarnRankLabel, setNextEarnRankLabel)        \
    F(Ref<Q7ImageView>, nextLevelImage, setNextLevelImage)          \
    F(Ref<UIView>, nextSubViewHolder, setNextSubViewHolder)         \
    F(Ref<UILabel>, costLabel, setCostLabel)                        \
    F(Ref<UIView>, partsView, setPartsView)                         \
    F(Ref<UILabel>, partLabel, setPartLabel)                        \
    F(Ref<UIView>, coinsView, setCoinsView)                         \
    F(Ref<UILabel>, coinCostLabel, setCoinCostLabel)                \
    F(Ref<UIView>, gemsView, setGemsView)                           \
    F(Ref<UILabel>, gemCostLabel, setGemCostLabel)                  \
    F(Ref<UIButton>, upgradeButton, setUpgradeButton)               \
    F(Ref<UIButton>, getMaterialButton, setGetMaterialButton)       \
    F(Ref<UIImageView>, progressImageView, setProgressImageView)    \
    F(Ref<UIView>, progressBubblesView, setProgressBubblesView)

#define BUILDING_UPGRADE_VIEW_CONTROLLER_FIELDS(F) \
    F(Ref<CellBase>, cell, setCell)                \
    BUILDING_UPGRADE_VIEW_CONTROLLER_OUTLETS(F)

class BuildingUpgradeViewControllerBase : public VannicViewController {
    DECLARE_MODEL(BuildingUpgradeViewControllerBase, VannicViewController, BUILDING_UPGRADE_VIEW_CONTROLLER_FIELDS)
public:
    BuildingUpgradeViewControllerBase();
    ~BuildingUpgradeViewControllerBase() override;

    void viewDidLoad() override;
    void viewDidUnload();
    void refresh() override;
    void setBarProgressWithNumberOfRanks(int32_t ranks, int32_t completedRanks, const std::set<int32_t>& upgradeRanks);
    void upgrade(Object* sender);
    void handleUpgradeFail();
    void requestPart(Object* sender);
    void playTapSound();
    void dismissed(Object* sender);
    void cleanup();

    // The dot images, by whether the rank is an upgrade rank and whether it is done.
    static const char* dotImageName(bool upgradeRank, bool filled);
    static constexpr const char* kActiveDotImage = "upgrade_progress_dot_active.png";

private:
    bool upgraded_ = false;
};
