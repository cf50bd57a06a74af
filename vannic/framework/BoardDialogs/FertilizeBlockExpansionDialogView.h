#pragma once
// The offer to finish the build of a bought block (or of a timed expansion) at once for
// premium currency: the time left counts down every second with the progress bar and the
// price, and the dialog closes by itself once the build is done. Main thread only.

#include <cstdint>

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/BoardDialogs/ExpansionDialogSupport.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

// `descriptionLabel` is the interface file's "description" outlet.
#define FERTILIZE_BLOCK_EXPANSION_DIALOG_VIEW_FIELDS(F)             \
    F(Ref<UILabel>, timingLabel, setTimingLabel)                    \
    F(Ref<UILabel>, gemsLabel, setGemsLabel)                        \
    F(Ref<UILabel>, descriptionLabel, setDescriptionLabel)          \
    F(Ref<UIButton>, buyWithGemsButton, setBuyWithGemsButton)       \
    F(Ref<UIButton>, waitButton, setWaitButton)                     \
    F(Ref<UIImageView>, progressBarImageView, setProgressBarImageView) \
    F(Ref<UIImageView>, tutorialArrow, setTutorialArrow)            \
    F(Ref<Array>, seasonalOverlays, setSeasonalOverlays)

class FertilizeBlockExpansionDialogView : public XibDialogView {
    DECLARE_MODEL(FertilizeBlockExpansionDialogView, XibDialogView, FERTILIZE_BLOCK_EXPANSION_DIALOG_VIEW_FIELDS)
public:
    FertilizeBlockExpansionDialogView() = default;
    // May close during its creation (the build is done): check alreadyDismissed before showing.
    static Ref<FertilizeBlockExpansionDialogView> viewWithId(int64_t expansionId, bool isForPendingExpansion);
    void initWithId(int64_t expansionId, bool isForPendingExpansion);

    // One tick of the countdown.
    void setMaturityTimingLabel();
    void instantComplete(Object* sender);
    void closeButtonClicked(Object* sender);
    void dismissed(Object* sender) override;
    void initTimer();
    void clearTimer() { timer_.stop(); }
    bool timerRunning() const { return timer_.running(); }

    int64_t expansionId() const { return expansionId_; }
    bool isForPendingExpansion() const { return isForPendingExpansion_; }

private:
    // The premium price of finishing now; NO when neither block nor timed expansions are on.
    bool price(int64_t& favorCost) const;

    int64_t expansionId_ = 0;
    bool isForPendingExpansion_ = false;
    ExpansionDialogs::DialogTicker timer_;
};
