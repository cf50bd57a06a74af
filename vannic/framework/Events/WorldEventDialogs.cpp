#include "vannic/framework/Events/WorldEventDialogs.h"

#include <algorithm>
#include <cstdio>

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Events/WorldEventManagerBase.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"

BEGIN_METHODS(WorldEventMenuDialogView)
METHOD("infoButtonTapped:", &WorldEventMenuDialogView::infoButtonTapped)
METHOD("refreshCommunityViews", &WorldEventMenuDialogView::refreshCommunityViews)
END_METHODS
DEFINE_CLASS(WorldEventInfoDialogView)
BEGIN_METHODS(WorldEventPrizeEligibilityNoticeDialogView)
METHOD("viewProgressButtonTapped:", &WorldEventPrizeEligibilityNoticeDialogView::viewProgressButtonTapped)
END_METHODS
BEGIN_METHODS(WorldEventPrizeUnlockedDialogView)
METHOD("viewStorage:", &WorldEventPrizeUnlockedDialogView::viewStorage)
END_METHODS

namespace world_event_ui {
void setBackground(Q7ImageView* view, const WorldEvent& event, const char* key) {
    const String url = event.getBackgroundImageUrl(key);
    if (view && !url.isEmpty()) view->setImageUrl(url);
}
}  // namespace world_event_ui

// ---- the menu ----

void WorldEventMenuDialogView::init() {
    XibDialogView::init();
    setOverallProgress(0.02f);
}

void WorldEventMenuDialogView::showMenu() {
    show();
    if (WorldEventManagerBase* worlds = world_event_ui::manager()) worlds->refreshWorldEventCommunityCount();
    timeOfLastApiCall_ = GameContextBase::instance().now();
    if (!timer_) timer_ = RunLoop::main().scheduleTimer(0.5, 0.5, [this] { refreshClock(); }, this);
    refresh();
    refreshObserver_ = NotificationCenter::defaultCenter().observe(WorldEventManagerBase::kRefreshNotification, nullptr,
                                                                   [this](const Notification&) { refreshCommunityViews(); });
}

void WorldEventMenuDialogView::refresh() {
    WorldEventManagerBase* worlds = world_event_ui::manager();
    const Ref<WorldEvent> event = worlds ? worlds->getActiveWorldEvent() : nullptr;
    if (!event) return;
    const int32_t count = worlds->getCurrentUserCount();
    const String icon = event->getResourceIconUrl();
    world_event_ui::showText(titleHeaderLabel_.get(), event->getWorldEventTitle());
    if (resourceImageView_ && !icon.isEmpty()) resourceImageView_->setImageUrl(icon);
    world_event_ui::showText(resourceLabel_.get(), StringFormats::stringWithAmount(count));
    world_event_ui::setBackground(backgroundImageView_.get(), *event, "backgroundImageName");
    const int32_t tiers = event->userTierCount();
    for (int32_t i = 0; i < tiers && individualPrizeItemViews_ && static_cast<size_t>(i) < individualPrizeItemViews_->count(); ++i) {
        auto* row = individualPrizeItemViews_->objectAtIndex(static_cast<size_t>(i)).ptr<WorldEventIndividualPrizeItemViewBase>();
        if (!row) continue;
        row->setDelegate(this);
        row->setEvent(event);
        row->setIndex(i);
        row->refresh();
    }
    setOverallProgress(WorldEventManagerBase::overallProgress(event->userThresholds().get(), event->userTierCount(), count));
    const bool locked = count < event->entryCount();
    world_event_ui::hide(communityResourceLockedView_.get(), !locked);
    world_event_ui::hide(communityResourceUnlockedView_.get(), locked);
    Q7ImageView* communityIcon = locked ? communityResourceLockedImageView_.get() : communityResourceUnlockedImageView_.get();
    if (communityIcon && !icon.isEmpty()) communityIcon->setImageUrl(icon);
    if (locked) world_event_ui::showText(communityResourceLockedLabel_.get(), StringFormats::stringWithAmount(event->entryCount()));
    world_event_ui::showText(communityDescriptionLabel_.get(), event->infoText(locked ? "communityLockedText" : "communityUnlockedText"));
    refreshCommunityViews();
    refreshClock();
}

void WorldEventMenuDialogView::refreshCommunityViews() {
    WorldEventManagerBase* worlds = world_event_ui::manager();
    if (!worlds) return;
    world_event_ui::showText(communityResourceUnlockedLabel_.get(),
            StringFormats::stringWithAmount(WorldEventManagerBase::truncatedCount(worlds->getActiveWorldEventCommunityCount())));
    const Ref<WorldEvent> event = worlds->getActiveWorldEvent();
    const int32_t tiers = event ? event->communityTierCount() : 0;
    for (int32_t i = 0; i < tiers && communityPrizeItemViews_ && static_cast<size_t>(i) < communityPrizeItemViews_->count(); ++i) {
        auto* row = communityPrizeItemViews_->objectAtIndex(static_cast<size_t>(i)).ptr<WorldEventCommunityPrizeItemViewBase>();
        if (!row) continue;
        row->setEvent(event);
        row->setIndex(i);
        row->refresh();
    }
}

void WorldEventMenuDialogView::buyWorldEventResources(int32_t count, int64_t favorCost, int32_t threshold) {
    if (WorldEventManagerBase* worlds = world_event_ui::manager()) worlds->buyWorldEventResources(count, favorCost, threshold);
    refresh();
}

WorldEventMenuDialogView::Clock WorldEventMenuDialogView::clockFor(int64_t remaining) {
    const int64_t r = std::max<int64_t>(0, remaining);
    const int64_t days = r / 86400;
    Clock clock;
    clock.days = format("%d %@", static_cast<int>(days), StringFormats::localizedString(days == 1 ? "S_BASE_DAY" : "S_BASE_DAYS"));
    clock.hours = format("%02d", static_cast<int>((r / 3600) % 24));
    clock.minutes = format("%02d", static_cast<int>((r % 3600) / 60));
    clock.seconds = format("%02d", static_cast<int>(r % 60));
    return clock;
}

void WorldEventMenuDialogView::refreshClock() {
    WorldEventManagerBase* worlds = world_event_ui::manager();
    const Ref<WorldEvent> event = worlds ? worlds->getActiveWorldEvent() : nullptr;
    if (!event) return;
    const int64_t now = GameContextBase::instance().now();
    const int64_t remaining = std::max<int64_t>(0, event->endAccumulationTime() - now);
    const Clock clock = clockFor(remaining);
    world_event_ui::showText(daysLabel_.get(), clock.days);
    world_event_ui::showText(hoursLabel_.get(), clock.hours);
    world_event_ui::showText(minutesLabel_.get(), clock.minutes);
    world_event_ui::showText(secondsLabel_.get(), clock.seconds);
    const int64_t delay = event->info() ? event->info()->longLongForKey("apiCallDelay") : 0;
    if (delay > 0 && now - timeOfLastApiCall_ >= delay) {
        worlds->refreshWorldEventCommunityCount();
        timeOfLastApiCall_ = now;
    }
    if (remaining == 0) dismissed(nullptr);
}

void WorldEventMenuDialogView::setOverallProgress(float progress) {
    overallProgress_ = std::clamp(progress + kProgressLead, 0.f, 1.f);
    if (!progressBarBackgroundView_ || !progressBarFillView_) return;
    Rect fill = progressBarFillView_->frame();
    fill.size.width = progressBarBackgroundView_->frame().size.width * overallProgress_;
    progressBarFillView_->setFrame(fill);
}

void WorldEventMenuDialogView::infoButtonTapped(Object*) {
    Ref<WorldEventInfoDialogView> info = make<WorldEventInfoDialogView>();
    info->init();
    info->show();
}

void WorldEventMenuDialogView::dismissed(Object* sender) {
    if (individualPrizeItemViews_)
        for (const Value& row : *individualPrizeItemViews_)
            if (auto* personal = row.ptr<WorldEventIndividualPrizeItemViewBase>()) personal->setDelegate(nullptr);
    if (timer_) timer_->invalidate();
    timer_ = nullptr;
    refreshObserver_.reset();
    XibDialogView::dismissed(sender);
}

// ---- information ----

void WorldEventInfoDialogView::init() {
    XibDialogView::init();
    WorldEventManagerBase* worlds = world_event_ui::manager();
    const Ref<WorldEvent> event = worlds ? worlds->getActiveWorldEvent() : nullptr;
    if (!event) return;
    world_event_ui::showText(contentTextView_.get(), event->infoText("worldEventDescriptionText"));
    world_event_ui::showText(headerLabel_.get(), event->getWorldEventTitle());
    world_event_ui::setBackground(backgroundImageView_.get(), *event, "communityUnlockedBackgroundImageName");
}

// ---- the community opens ----

Ref<WorldEventPrizeEligibilityNoticeDialogView> WorldEventPrizeEligibilityNoticeDialogView::dialogWithWorldEvent(const Ref<WorldEvent>& event) {
    Ref<WorldEventPrizeEligibilityNoticeDialogView> view = make<WorldEventPrizeEligibilityNoticeDialogView>();
    view->init();
    view->initWithWorldEvent(event);
    return view;
}

void WorldEventPrizeEligibilityNoticeDialogView::initWithWorldEvent(const Ref<WorldEvent>& event) {
    if (!event) return;
    world_event_ui::showText(titleLabel_.get(), event->infoText("titleText"));
    world_event_ui::showText(subHeaderLabel_.get(), event->infoText("eligibleSubHeaderText"));
    world_event_ui::showText(descriptionLabel_.get(), event->infoText("eligibleText"));
    world_event_ui::setBackground(backgroundView_.get(), *event, "communityUnlockedBackgroundImageName");
}

void WorldEventPrizeEligibilityNoticeDialogView::viewProgressButtonTapped(Object* sender) {
    dismissed(sender);
    if (WorldEventManagerBase* worlds = world_event_ui::manager()) worlds->worldEventPrizeEligibilityNoticeDialogClosed();
}

// ---- a prize given ----

Ref<WorldEventPrizeUnlockedDialogView> WorldEventPrizeUnlockedDialogView::dialogWithOptions(const Ref<Dictionary>& options) {
    Ref<WorldEventPrizeUnlockedDialogView> view = make<WorldEventPrizeUnlockedDialogView>();
    view->init();
    view->initWithOptions(options);
    return view;
}

String WorldEventPrizeUnlockedDialogView::fillName(const String& text, const String& name) {
    const std::string_view source = text.view();
    const size_t at = source.find("%@");
    if (at == std::string_view::npos) return text;
    return String(std::string(source.substr(0, at)) + name.str() + std::string(source.substr(at + 2)));
}

void WorldEventPrizeUnlockedDialogView::initWithOptions(const Ref<Dictionary>& options) {
    if (!options) return;
    prizeItemId_ = options->intForKey("rewardItemId");
    const Ref<ItemBase> prize = ItemBase::loadById(prizeItemId_);
    const auto* event = options->objectForKey("worldEvent").ptr<WorldEvent>();
    storable_ = prize && prize->isStorable();
    if (event) {
        world_event_ui::showText(titleLabel_.get(), event->getWorldEventTitle());
        world_event_ui::showText(subHeaderLabel_.get(), event->infoText("subHeaderText"));
        const Ref<ItemBase> resource = ItemBase::loadById(event->itemId());
        if (resourceImageView_ && resource) resourceImageView_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(resource->imagePath()));
        const String text = event->infoText(options->boolForKey("isCommunityReward") ? "communityRewardText" : "personalRewardText");
        if (!text.isEmpty()) world_event_ui::showText(descriptionLabel_.get(), fillName(text, prize ? prize->name() : String("")));
        world_event_ui::setBackground(backgroundView_.get(), *event, "prizeUnlockedBackgroundImageName");
    }
    if (prize) {
        WorldEventManagerBase* worlds = world_event_ui::manager();
        if (prizeImageView_ && worlds) prizeImageView_->setImageUrl(worlds->unlockedPrizeImageUrl(prize.get()));
        world_event_ui::showText(prizeLabel_.get(), prize->name());
    }
    world_event_ui::showText(resourceLabel_.get(), StringFormats::stringWithAmount(options->longLongForKey("threshold")));
    world_event_ui::showText(qtyLabel_.get(), format("x%d", options->intForKey("rewardQuantity")));
    if (viewStorageButton_)
        viewStorageButton_->setTitle(storable_ ? StringFormats::localizedString("S_XIB_VIEW_IN_STORAGE") : String("OK"), UIControl::StateNormal);
}

void WorldEventPrizeUnlockedDialogView::viewStorage(Object* sender) {
    ViewUtilOverlays::dismissAllDialogs();
    dismissed(sender);
    if (storable_)
        if (WorldEventManagerBase* worlds = world_event_ui::manager()) worlds->showStorageForUnlockedPrize(prizeItemId_);
}

void registerWorldEventDialogClasses() {
    registerWorldEventPrizeRowClasses();
    registerClass<WorldEventMenuDialogView>();
    registerClass<WorldEventInfoDialogView>();
    registerClass<WorldEventPrizeUnlockedDialogView>();
    registerClass<WorldEventPrizeEligibilityNoticeDialogView>();
}
