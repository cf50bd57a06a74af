#pragma once
// The main screen of a running stage event, drawn as an open book: the left page holds the
// title, the grand prize, the time left and the current chapter; the right page the current
// act with its task, the acts' bar and the visit and skip buttons, or the countdown of a
// chapter still locked with its unlock button, or, once the days are over, the final offer.
// A banner slides over the book when a new chapter begins. A one-second timer keeps the
// page current while the dialog lives; it and the delayed close never outlive the dialog.
// Main thread only.

#include <cstdint>

#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UIScrollView.h"
#include "vannic/framework/Events/StageEventProgressBarView.h"
#include "vannic/framework/Events/StageEventRecords.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/Q7Button.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define STAGE_EVENT_PROGRESS_DIALOG_VIEW_FIELDS(F)                                                     \
    F(Ref<StageEvent>, stageEvent, setStageEvent)                                                      \
    F(Ref<StageEventUser>, userStageEventActivated, setUserStageEventActivated)                        \
    F(Ref<ItemBase>, grandPrizeItem, setGrandPrizeItem)                                                \
    F(int64_t, viewState, setViewState)                                                                \
    F(Ref<UIButton>, dialogCloseButton, setDialogCloseButton)                                          \
    F(Ref<UIView>, rightSideOfBookContainerView, setRightSideOfBookContainerView)                      \
    F(Ref<UILabel>, eventTitleLabel, setEventTitleLabel)                                               \
    F(Ref<Q7ImageView>, eventPrizeImageView, setEventPrizeImageView)                                   \
    F(Ref<UILabel>, grandPrizeNameLabel, setGrandPrizeNameLabel)                                       \
    F(Ref<UIButton>, grandPrizeInfoButton, setGrandPrizeInfoButton)                                    \
    F(Ref<UIView>, grandPrizeStarburstMessageContainerView, setGrandPrizeStarburstMessageContainerView) \
    F(Ref<UIView>, eventExpireTimeContainerView, setEventExpireTimeContainerView)                      \
    F(Ref<UILabel>, eventExpireTimeLabel, setEventExpireTimeLabel)                                     \
    F(Ref<UIView>, chapterTextContainerView, setChapterTextContainerView)                              \
    F(Ref<UILabel>, chapterNumberLabel, setChapterNumberLabel)                                         \
    F(Ref<UIScrollView>, chapterDescriptionScrollView, setChapterDescriptionScrollView)                \
    F(Ref<UILabel>, chapterDescriptionLabel, setChapterDescriptionLabel)                               \
    F(Ref<UIView>, actView, setActView)                                                                \
    F(Ref<UILabel>, actNumberLabel, setActNumberLabel)                                                 \
    F(Ref<UILabel>, actTitleLabel, setActTitleLabel)                                                   \
    F(Ref<Q7ImageView>, actIconImageView, setActIconImageView)                                         \
    F(Ref<UILabel>, actProgressLabel, setActProgressLabel)                                             \
    F(Ref<StageEventProgressBarView>, progressBarView, setProgressBarView)                             \
    F(Ref<UIButton>, visitActButton, setVisitActButton)                                                \
    F(Ref<UIButton>, skipActButton, setSkipActButton)                                                  \
    F(Ref<UIView>, unlockNextChapterView, setUnlockNextChapterView)                                    \
    F(Ref<UILabel>, nextChapterWillStartLabel, setNextChapterWillStartLabel)                           \
    F(Ref<UILabel>, nextChapterCountdownTimeLabel, setNextChapterCountdownTimeLabel)                   \
    F(Ref<UILabel>, unlockNextChapterDescriptionLabel, setUnlockNextChapterDescriptionLabel)           \
    F(Ref<UIButton>, unlockChapterButton, setUnlockChapterButton)                                      \
    F(Ref<UIView>, unlockGrandPrizeView, setUnlockGrandPrizeView)                                      \
    F(Ref<UILabel>, upsellTitleLabel, setUpsellTitleLabel)                                             \
    F(Ref<UILabel>, upsellDescriptionLabel, setUpsellDescriptionLabel)                                 \
    F(Ref<Q7Button>, upsellBuyButton, setUpsellBuyButton)                                              \
    F(Ref<UIView>, chapterBannerView, setChapterBannerView)                                            \
    F(Ref<UIView>, chapterBannerAnimationContainerView, setChapterBannerAnimationContainerView)        \
    F(Ref<UIImageView>, chapterBannerDimBackgroundImageView, setChapterBannerDimBackgroundImageView)   \
    F(Ref<UILabel>, bannerChapterNumberLabel, setBannerChapterNumberLabel)                             \
    F(Ref<UILabel>, bannerActNumberLabel, setBannerActNumberLabel)

class StageEventProgressDialogView : public XibDialogView, public StageEventProgressBarViewDelegate {
    DECLARE_MODEL(StageEventProgressDialogView, XibDialogView, STAGE_EVENT_PROGRESS_DIALOG_VIEW_FIELDS)
public:
    enum : int64_t { kActPage = 0, kActPageWithBanner = 1, kFinalOffer = 2 };
    static constexpr const char* kBannerFlag = "displayStageEventChapterBanner";
    static constexpr double kSkipCloseDelay = 2.0;

    StageEventProgressDialogView() = default;
    ~StageEventProgressDialogView() override;

    Ref<Object> initWithStageEvent(const Ref<StageEvent>& event);
    Ref<Object> initChapterUnlockGrandPrizeWithStageEvent(const Ref<StageEvent>& event);
    Ref<Object> initWithStageEventViewState(const Ref<StageEvent>& event, int64_t state);

    void refresh() override;
    void refreshChapterInfo();
    void refreshActView();
    void animateChapterBanner();
    void hideChapterBannerView();
    void removeSubView(UIView* view);

    void startCollectionsEventExpireTimer();
    void updateEventExpireTime();
    static String stringFormattedTimeWithStartTime(int64_t start, int64_t end);
    void stopEventExpireTimer();
    bool timerRunning() const { return eventExpireTimer_ && eventExpireTimer_->isValid(); }

    void closeDialogButtonPressed(Object* sender);
    void dontUnlockGrandPrizeButtonPressed(Object* sender);
    void prizeInfoButtonPressed(Object* sender);
    void invisiblePrizeInfoButtonPressedDown(Object* sender);
    void invisiblePrizeInfoButtonPressedUpInside(Object* sender);
    void invisiblePrizeInfoButtonPressedUpOutside(Object* sender);
    void skipActButtonPressed(Object* sender);
    void visitActButtonPressed(Object* sender);
    void unlockChapterButtonPressed(Object* sender);
    void unlockGrandPrizeButtonPressed(Object* sender);
    void closeDialogAndShowStageEventCompleteDialogGrandPrize();

    void onArrowAnimationStart() override;
    void viewWillDisappear() override;
    void dismissedWithInfo(const Value& info, Object* sender) override;

private:
    // Lays a page over the right side of the book.
    void addPage(UIView* page);
    bool pageShown(UIView* page) const;
    void setUpBar();
    Ref<Timer> eventExpireTimer_;
    Ref<Timer> pendingClose_;  // the delayed close after a skip, or the grand prize's hand-over
};
