#pragma once
// The purchase of a block of land offered next to the board: coins (for a player with
// enough neighbours) or premium currency. A successful purchase closes the dialog and
// shows the expansion's reward or the offer to finish its build early. Main thread only.

#include <cstdint>

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

// `descriptionLabel` is the interface file's "description" outlet: the name is taken by
// every object's own description.
#define BLOCK_EXPANSION_DIALOG_VIEW_FIELDS(F)                  \
    F(Ref<UIButton>, buyButton, setBuyButton)                  \
    F(Ref<UIButton>, buyWithGemsButton, setBuyWithGemsButton)  \
    F(Ref<UILabel>, descriptionLabel, setDescriptionLabel)     \
    F(Ref<UILabel>, coinsLabel1, setCoinsLabel1)               \
    F(Ref<UILabel>, coinsLabel2, setCoinsLabel2)               \
    F(Ref<UILabel>, gemsLabel, setGemsLabel)                   \
    F(Ref<UILabel>, neighborsLabel, setNeighborsLabel)         \
    F(Ref<UIView>, coinsView, setCoinsView)                    \
    F(Ref<UIView>, gemsView, setGemsView)                      \
    F(Ref<UIImageView>, tutorialArrow, setTutorialArrow)       \
    F(Ref<Array>, seasonalOverlays, setSeasonalOverlays)

class BlockExpansionDialogView : public XibDialogView {
    DECLARE_MODEL(BlockExpansionDialogView, XibDialogView, BLOCK_EXPANSION_DIALOG_VIEW_FIELDS)
public:
    BlockExpansionDialogView() = default;
    static Ref<BlockExpansionDialogView> viewWithBlockExpansion(int64_t expansionId);
    void initWithBlockExpansion(int64_t expansionId);

    // Tag 1 pays premium currency, any other tag coins.
    void buyExpansion(Object* sender);
    void closeButtonClicked(Object* sender);

    int64_t expansionId() const { return expansionId_; }
    int32_t requiredPermits() const { return requiredPermits_; }
    int32_t requiredFavorCost() const { return requiredFavorCost_; }
    int32_t requiredCost() const { return requiredCost_; }
    int32_t requiredGroupSize() const { return requiredGroupSize_; }
    int32_t requiredMaturity() const { return requiredMaturity_; }

private:
    int64_t expansionId_ = 0;
    int32_t requiredPermits_ = 0;
    int32_t requiredFavorCost_ = 0;
    int32_t requiredCost_ = 0;
    int32_t requiredGroupSize_ = 0;
    int32_t requiredMaturity_ = 0;
};
