#pragma once
// The world event's screens: the menu (the personal ladder's bar, the count, the community
// section and the time left), the information dialog, and the dialog of a prize given.
// They read the records through the manager and change nothing but through its purchase.
// Main thread only.

#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Events/WorldEventPrizeRows.h"
#include "vannic/framework/Events/WorldEventRecords.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/Q7Button.h"
#include "vannic/framework/UIToolkit/Q7Label.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define WORLD_EVENT_MENU_DIALOG_VIEW_FIELDS(F)                                                 \
    F(Ref<UIView>, progressBarBackgroundView, setProgressBarBackgroundView)                    \
    F(Ref<UIView>, progressBarFillView, setProgressBarFillView)                                \
    F(Ref<UILabel>, titleHeaderLabel, setTitleHeaderLabel)                                     \
    F(Ref<UIView>, communityResourceLockedView, setCommunityResourceLockedView)                \
    F(Ref<UIView>, communityResourceUnlockedView, setCommunityResourceUnlockedView)            \
    F(Ref<Q7ImageView>, communityResourceLockedImageView, setCommunityResourceLockedImageView) \
    F(Ref<Q7ImageView>, communityResourceUnlockedImageView, setCommunityResourceUnlockedImageView) \
    F(Ref<UILabel>, communityResourceLockedLabel, setCommunityResourceLockedLabel)             \
    F(Ref<UILabel>, communityResourceUnlockedLabel, setCommunityResourceUnlockedLabel)         \
    F(Ref<UILabel>, communityDescriptionLabel, setCommunityDescriptionLabel)                   \
    F(Ref<UILabel>, daysLabel, setDaysLabel)                                                   \
    F(Ref<UILabel>, hoursLabel, setHoursLabel)                                                 \
    F(Ref<UILabel>, minutesLabel, setMinutesLabel)                                             \
    F(Ref<UILabel>, secondsLabel, setSecondsLabel)                                             \
    F(Ref<UILabel>, resourceLabel, setResourceLabel)                                           \
    F(Ref<Q7ImageView>, resourceImageView, setResourceImageView)                               \
    F(Ref<Q7ImageView>, backgroundImageView, setBackgroundImageView)                           \
    F(Ref<Array>, individualPrizeItemViews, setIndividualPrizeItemViews)                       \
    F(Ref<Array>, communityPrizeItemViews, setCommunityPrizeItemViews)

class WorldEventMenuDialogView : public XibDialogView, public WorldEventIndividualPrizeItemViewDelegate {
    DECLARE_MODEL(WorldEventMenuDialogView, XibDialogView, WORLD_EVENT_MENU_DIALOG_VIEW_FIELDS)
public:
    static constexpr float kProgressLead = 0.008f;

    WorldEventMenuDialogView() = default;
    void init() override;
    // Shown, the community count asked for, the clock started, filled.
    void showMenu();
    void refresh() override;
    void refreshCommunityViews();
    void refreshClock();
    // The bar's fill: the fraction plus the bar's lead, held to 0…1.
    void setOverallProgress(float progress);
    float overallProgress() const { return overallProgress_; }
    void infoButtonTapped(Object* sender);
    // A row's purchase, then the whole menu again.
    void buyWorldEventResources(int32_t count, int64_t favorCost, int32_t threshold) override;
    void dismissed(Object* sender) override;

    // "1 day" / "2 days", hours, minutes, seconds of the time left.
    struct Clock {
        String days, hours, minutes, seconds;
    };
    static Clock clockFor(int64_t remaining);

private:
    Ref<Timer> timer_;
    ObserverToken refreshObserver_;
    int64_t timeOfLastApiCall_ = 0;
    float overallProgress_ = 0;
};

#define WORLD_EVENT_INFO_DIALOG_VIEW_FIELDS(F)              \
    F(Ref<UILabel>, contentTextView, setContentTextView)    \
    F(Ref<Q7ImageView>, backgroundImageView, setBackgroundImageView) \
    F(Ref<UILabel>, headerLabel, setHeaderLabel)

class WorldEventInfoDialogView : public XibDialogView {
    DECLARE_MODEL(WorldEventInfoDialogView, XibDialogView, WORLD_EVENT_INFO_DIALOG_VIEW_FIELDS)
public:
    WorldEventInfoDialogView() = default;
    void init() override;
};

#define WORLD_EVENT_PRIZE_UNLOCKED_DIALOG_VIEW_FIELDS(F)        \
    F(Ref<Q7ImageView>, prizeImageView, setPrizeImageView)      \
    F(Ref<UILabel>, titleLabel, setTitleLabel)                  \
    F(Ref<UILabel>, subHeaderLabel, setSubHeaderLabel)          \
    F(Ref<UILabel>, descriptionLabel, setDescriptionLabel)      \
    F(Ref<Q7ImageView>, resourceImageView, setResourceImageView) \
    F(Ref<UILabel>, resourceLabel, setResourceLabel)            \
    F(Ref<Q7ImageView>, backgroundView, setBackgroundView)      \
    F(Ref<UILabel>, prizeLabel, setPrizeLabel)                  \
    F(Ref<UIButton>, viewStorageButton, setViewStorageButton)   \
    F(Ref<UILabel>, qtyLabel, setQtyLabel)                      \
    F(int32_t, prizeItemId, setPrizeItemId)

class WorldEventPrizeUnlockedDialogView : public XibDialogView {
    DECLARE_MODEL(WorldEventPrizeUnlockedDialogView, XibDialogView, WORLD_EVENT_PRIZE_UNLOCKED_DIALOG_VIEW_FIELDS)
public:
    WorldEventPrizeUnlockedDialogView() = default;
    static Ref<WorldEventPrizeUnlockedDialogView> dialogWithOptions(const Ref<Dictionary>& options);
    void initWithOptions(const Ref<Dictionary>& options);
    void viewStorage(Object* sender);
    // The server's text with its one "%@" replaced by the name; any other "%" stays as it is.
    static String fillName(const String& text, const String& name);

private:
    bool storable_ = false;
};

#define WORLD_EVENT_ELIGIBILITY_DIALOG_VIEW_FIELDS(F)        \
    F(Ref<UILabel>, titleLabel, setTitleLabel)               \
    F(Ref<UILabel>, subHeaderLabel, setSubHeaderLabel)       \
    F(Ref<UILabel>, descriptionLabel, setDescriptionLabel)   \
    F(Ref<Q7ImageView>, backgroundView, setBackgroundView)

// Shown once, when the player's own count reaches the entry count: the community prizes
// are open; its button leads to the event's progress.
class WorldEventPrizeEligibilityNoticeDialogView : public XibDialogView {
    DECLARE_MODEL(WorldEventPrizeEligibilityNoticeDialogView, XibDialogView, WORLD_EVENT_ELIGIBILITY_DIALOG_VIEW_FIELDS)
public:
    WorldEventPrizeEligibilityNoticeDialogView() = default;
    static Ref<WorldEventPrizeEligibilityNoticeDialogView> dialogWithWorldEvent(const Ref<WorldEvent>& event);
    void initWithWorldEvent(const Ref<WorldEvent>& event);
    void viewProgressButtonTapped(Object* sender);
};

void registerWorldEventDialogClasses();
