#pragma once
// The offer to finish a building under construction at once for premium currency: the
// countdown inside a message format the opener chooses (filled with the building's name and
// the time left), and the price as it stood when the dialog opened. It closes by itself
// when the build is done. Main thread only.

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/BoardDialogs/ExpansionDialogSupport.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

// `descriptionLabel` is the interface file's "description" outlet.
#define FERTILIZE_BUILDING_DIALOG_VIEW_FIELDS(F)               \
    F(Ref<CellBase>, cell, setCell)                            \
    F(String, msgFormat, setMsgFormat)                         \
    F(Ref<Q7ImageView>, imageView, setImageView)               \
    F(Ref<UILabel>, timingLabel, setTimingLabel)               \
    F(Ref<UILabel>, descriptionLabel, setDescriptionLabel)     \
    F(Ref<UILabel>, gemsLabel, setGemsLabel)                   \
    F(Ref<UIButton>, buyWithGemsButton, setBuyWithGemsButton)

class FertilizeBuildingDialogView : public XibDialogView {
    DECLARE_MODEL(FertilizeBuildingDialogView, XibDialogView, FERTILIZE_BUILDING_DIALOG_VIEW_FIELDS)
public:
    FertilizeBuildingDialogView() = default;
    // May close while it is made (the build is done): check alreadyDismissed before showing.
    static Ref<FertilizeBuildingDialogView> viewWithCell(const Ref<CellBase>& cell, const String& msgFormat);
    void initWithCell(const Ref<CellBase>& cell, const String& msgFormat);

    void setMaturityTimingLabel();
    void initTimer();
    void clearTimer() { timer_.stop(); }
    bool timerRunning() const { return timer_.running(); }
    void instantComplete(Object* sender);
    void closeButtonClicked(Object* sender);
    void dismissed(Object* sender) override;

private:
    ExpansionDialogs::DialogTicker timer_;
    bool bought_ = false;
};
