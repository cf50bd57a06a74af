#pragma once
// The stage event's reward dialog: after a finished act its prizes (or a no-prize text), and
// after the grand prize a spinning starburst with sparkles that closes by itself. Its
// buttons lead back to the progress dialog, on to the grand prize, or to the storage page.
// Timers and delayed closes die with the dialog. Main thread only.

#include <cstdint>
#include <vector>

#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Events/StageEventPrizeView.h"
#include "vannic/framework/Events/StageEventRecords.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define STAGE_EVENT_COMPLETE_DIALOG_VIEW_FIELDS(F)                                          \
    F(Ref<StageEvent>, stageEvent, setStageEvent)                                           \
    F(int64_t, currentViewState, setCurrentViewState)                                       \
    F(Ref<Dictionary>, challengeInfo, setChallengeInfo)                                     \
    F(Ref<Dictionary>, prizeData, setPrizeData)                                             \
    F(bool, lastChallenge, setLastChallenge)                                                \
    F(int32_t, totalRewardedPrizeCount, setTotalRewardedPrizeCount)                         \
    F(Ref<UIView>, dialogStateContainerView, setDialogStateContainerView)                   \
    F(Ref<UILabel>, headerTitleLabel, setHeaderTitleLabel)                                  \
    F(Ref<UIView>, chapterPrizeView, setChapterPrizeView)                                   \
    F(Ref<UILabel>, headerTitleLabelInActPrizeView, setHeaderTitleLabelInActPrizeView)      \
    F(Ref<UILabel>, actPrizeTitleLabel, setActPrizeTitleLabel)                              \
    F(Ref<UILabel>, actPrizeMessageLabel, setActPrizeMessageLabel)                          \
    F(Ref<UIView>, prizeContainerView, setPrizeContainerView)                               \
    F(Ref<UIView>, buttonContainerView, setButtonContainerView)                             \
    F(Ref<UIButton>, actCollectPrizeButton, setActCollectPrizeButton)                       \
    F(Ref<UIButton>, viewInStorageButton, setViewInStorageButton)                           \
    F(Ref<UIView>, noPrizeView, setNoPrizeView)                                             \
    F(Ref<UILabel>, noPrizeMessageLabel, setNoPrizeMessageLabel)                            \
    F(Ref<UIButton>, noPrizeButton, setNoPrizeButton)                                       \
    F(Ref<UIView>, grandPrizeView, setGrandPrizeView)                                       \
    F(Ref<Q7ImageView>, grandPrizeImageView, setGrandPrizeImageView)                        \
    F(Ref<UILabel>, grandPrizeMessageLabel, setGrandPrizeMessageLabel)                      \
    F(Ref<UIImageView>, grandPrizeSparkleAnimationImageView, setGrandPrizeSparkleAnimationImageView) \
    F(Ref<UIImageView>, bigStarburstImageView, setBigStarburstImageView)

class StageEventCompleteDialogView : public XibDialogView {
    DECLARE_MODEL(StageEventCompleteDialogView, XibDialogView, STAGE_EVENT_COMPLETE_DIALOG_VIEW_FIELDS)
public:
    enum : int64_t { kChallengePrizes = 0, kGrandPrize = 2, kNoPrize = 3 };
    static constexpr double kGrandPrizeSpin = 26.0;
    static constexpr double kGrandPrizeClose = 5.0;
    static constexpr int kPrizeSpacing = 35;
    static constexpr int kButtonSpacing = 5;

    StageEventCompleteDialogView() = default;
    ~StageEventCompleteDialogView() override;

    Ref<Object> initWithStageEvent(const Ref<StageEvent>& event, int64_t dayIndex, int64_t challengeIndex, int64_t state);
    void setupPrizesWithData(const Dictionary* rewards);
    void refresh() override;
    void horizontallyCenterPrizes();
    void showSparkleAnimationWithView(UIImageView* view);
    static void showSpinAnimationOnView(UIView* view, double duration, bool reverseSpin, double repeat);

    void collectButtonPressed();
    void nextChapterButtonPressed(Object* sender);
    void collectChapterPrizeButtonPressed(Object* sender);
    void storageButtonTapped(Object* sender);
    void closeDialogButtonPressed(Object* sender);
    void closeDialog();
    static bool shouldShowStageEventProgressDialogView();

    // The tiles, one per prize place of the interface file, in order.
    const std::vector<Ref<StageEventPrizeView>>& prizeViewCollection() const { return prizeViewCollection_; }

private:
    // Runs fn on the main loop after the delay unless the dialog is gone or closed by then.
    void later(double delay, void (StageEventCompleteDialogView::*fn)());
    void setText(UILabel* label, const char* key);
    std::vector<Ref<StageEventPrizeView>> prizeViewCollection_;
    std::vector<Ref<Timer>> timers_;
};
