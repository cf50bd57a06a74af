#pragma once
// The mine's entrance page, before any digging: the goal item the tunnel yields and how
// many of them complete its collection, the goal items held against their limit, the
// tools owned against theirs, and what a start costs. From here a round starts, tools or
// gems are bought, the goal item is looked at, or, with the goal items at their limit,
// the player goes straight to the land expansion. Reached as "MiningSetupViewController".
// Main thread only.

#include <cstdint>

#include "base/PAL/Vertex.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Mining/MiningResource.h"
#include "vannic/framework/ShellScreens/ViewControllerBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"

class CellBase;

#define MINING_SETUP_VIEW_CONTROLLER_FIELDS(F)                                          \
    F(Ref<Q7ImageView>, backgroundImageView, setBackgroundImageView)                    \
    F(Ref<UIView>, hudView, setHudView)                                                 \
    F(Ref<UIButton>, closeButton, setCloseButton)                                       \
    F(Ref<UIButton>, helpButton, setHelpButton)                                         \
    F(Ref<UIButton>, gemButton, setGemButton)                                           \
    F(Ref<UIView>, gemSaleOverlay, setGemSaleOverlay)                                   \
    F(Ref<UIButton>, expansionPartsButton, setExpansionPartsButton)                     \
    F(Ref<Q7ImageView>, expansionToolsHudImageView, setExpansionToolsHudImageView)      \
    F(Ref<Q7ImageView>, expansionToolsImageView, setExpansionToolsImageView)            \
    F(Ref<UIButton>, expansionStartButton, setExpansionStartButton)                     \
    F(Ref<Q7ImageView>, expansionGoalImageView, setExpansionGoalImageView)              \
    F(Ref<UIView>, expansionProgressBarBackground, setExpansionProgressBarBackground)   \
    F(Ref<UIView>, expansionProgressBarFill, setExpansionProgressBarFill)               \
    F(Ref<UIView>, expansionMessageView, setExpansionMessageView)                       \
    F(Ref<UIButton>, expandNowButton, setExpandNowButton)                               \
    F(Ref<UILabel>, expansionPartsLabel, setExpansionPartsLabel)                        \
    F(Ref<UILabel>, expansionMessageLabel, setExpansionMessageLabel)                    \
    F(Ref<UIView>, buttonCenteringView, setButtonCenteringView)

// What the tunnel panel shows, from the counts it is made of.
struct MiningCollectionFigures {
    int64_t held = 0;
    int64_t limit = 0;
    int32_t needed = 0;
    // The bar's share: full when there is nothing to collect, never past full.
    double fraction() const;
    bool atLimit() const { return held >= limit; }
};

class MiningSetupViewController : public VannicViewController {
    DECLARE_MODEL(MiningSetupViewController, VannicViewController, MINING_SETUP_VIEW_CONTROLLER_FIELDS)
public:
    static constexpr const char* kPageName = "MiningSetupViewController";

    MiningSetupViewController();
    bool isFullScreen() const override { return true; }

    void setupWithCell(CellBase* cell);
    void didJumpIntoPage() override;
    void refresh() override;
    void setupViews();
    void setupExpansionTunnel();
    void setupTunnel(const MiningResource& tunnel);
    void updateHud();

    void startExpansionMining();
    void exit();
    void showTutorial();
    void goToFPStore();
    void expansionInfoPressed();
    void expandNowButtonPressed(Object* sender);
    void expansionPartsButtonPressed(Object* sender);
    void startMining(int32_t tunnelId);
    void showMiningMiniTutorial();

    int32_t expansionTunnelId() const { return expansionTunnelId_; }
    bool setupViewsComplete() const { return setupViewsComplete_; }
    const Vertex& cellPoint() const { return cellPoint_; }
    Ref<MiningResource> tunnel() const { return MiningResource::tunnelWithId(expansionTunnelId_); }

private:
    int32_t expansionTunnelId_ = 0;
    bool setupViewsComplete_ = false;
    Vertex cellPoint_{};
};
