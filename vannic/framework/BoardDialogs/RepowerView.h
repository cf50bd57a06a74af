#pragma once
// The view of a powered building: while it can be repowered, the offer (its span in days
// and its premium price); otherwise the countdown to the end of its power, refreshed every
// second. Main thread only.

#include <cstdint>

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/BoardDialogs/ExpansionDialogSupport.h"
#include "vannic/framework/Tutorial/TutorialDialogView.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"

#define REPOWER_VIEW_FIELDS(F)                                  \
    F(Ref<CellBase>, cell, setCell)                             \
    F(Ref<UILabel>, headerLabel, setHeaderLabel)                \
    F(Ref<UILabel>, repowerTextLabel, setRepowerTextLabel)      \
    F(Ref<UILabel>, repowerCostLabel, setRepowerCostLabel)      \
    F(Ref<UILabel>, descriptionLabel, setDescriptionLabel)      \
    F(Ref<UIButton>, actionButton, setActionButton)             \
    F(Ref<UILabel>, actionLabel, setActionLabel)                \
    F(Ref<UIButton>, closeButton, setCloseButton)               \
    F(Ref<UIButton>, cancelButton, setCancelButton)             \
    F(Ref<Q7ImageView>, itemImageView, setItemImageView)        \
    F(Ref<UIView>, coinsView, setCoinsView)                     \
    F(Ref<UIView>, repowerView, setRepowerView)                 \
    F(Ref<UIView>, progressBarView, setProgressBarView)         \
    F(Ref<UIImageView>, progressBar, setProgressBar)            \
    F(Ref<UILabel>, progressLabel, setProgressLabel)

class RepowerView : public TutorialDialogView {
    DECLARE_MODEL(RepowerView, TutorialDialogView, REPOWER_VIEW_FIELDS)
public:
    RepowerView() = default;
    void initWithCell(const Ref<CellBase>& cell);
    void setup();
    void updateProgress();
    void repowerCell(Object* sender);
    void dismissed(Object* sender) override;
    bool timerRunning() const { return timer_.running(); }

    // The item's power span: "repowerSpan" of its info when not 0, else its lifespan.
    static int32_t powerSpan(const ItemBase& item);

private:
    ExpansionDialogs::DialogTicker timer_;
    bool repowered_ = false;
};
