#pragma once
// What a bought block gives (coins, experience and an item), optionally followed by the
// offer to finish its build early once the player closes it. Showing only: the board
// manager grants the reward when the block is added. Main thread only.

#include <cstdint>

#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define EXPANSION_REWARD_DIALOG_VIEW_FIELDS(F)                                         \
    F(Ref<UILabel>, expansionRewardHeaderLabel, setExpansionRewardHeaderLabel)         \
    F(Ref<UILabel>, expansionRewardDialogLabel, setExpansionRewardDialogLabel)         \
    F(Ref<UILabel>, expansionRewardCashLabel, setExpansionRewardCashLabel)             \
    F(Ref<UILabel>, expansionRewardXPLabel, setExpansionRewardXPLabel)                 \
    F(Ref<Q7ImageView>, expansionRewardHostImage, setExpansionRewardHostImage)         \
    F(Ref<Q7ImageView>, expansionRewardItemImageView, setExpansionRewardItemImageView) \
    F(Ref<UIImageView>, expansionRewardCashImageView, setExpansionRewardCashImageView) \
    F(Ref<UIImageView>, expansionRewardXPImageView, setExpansionRewardXPImageView)     \
    F(Ref<UIView>, expansionRewardContainerView, setExpansionRewardContainerView)      \
    F(Ref<UIView>, expansionRewardItemView, setExpansionRewardItemView)

class ExpansionRewardDialogView : public XibDialogView {
    DECLARE_MODEL(ExpansionRewardDialogView, XibDialogView, EXPANSION_REWARD_DIALOG_VIEW_FIELDS)
public:
    ExpansionRewardDialogView() = default;
    static Ref<ExpansionRewardDialogView> viewWithId(int64_t expansionId, bool needShowInstantCompleteDialog);
    void initWithId(int64_t expansionId, bool needShowInstantCompleteDialog);

    void accepted(Object* sender) override { dismissed(sender); }
    // Closes; the finish-early dialog follows only when this call closed it.
    void dismissed(Object* sender) override;

    int64_t expansionId() const { return expansionId_; }
    bool needShowInstantCompleteDialog() const { return needShowInstantCompleteDialog_; }

private:
    int64_t expansionId_ = 0;
    bool needShowInstantCompleteDialog_ = false;
};
