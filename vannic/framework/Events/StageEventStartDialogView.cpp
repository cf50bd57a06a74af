#include "vannic/framework/Events/StageEventStartDialogView.h"

#include "vannic/framework/Events/StageEventDialogSupport.h"
#include "vannic/framework/Events/StageEventProgressDialogView.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"

BEGIN_METHODS(StageEventStartDialogView)
METHOD("startNowButtonPressed:", &StageEventStartDialogView::startNowButtonPressed)
METHOD("startLaterButtonPressed:", &StageEventStartDialogView::startLaterButtonPressed)
METHOD("prizeInfoButtonPressed:", &StageEventStartDialogView::prizeInfoButtonPressed)
METHOD("invisiblePrizeInfoButtonPressedDown:", &StageEventStartDialogView::invisiblePrizeInfoButtonPressedDown)
METHOD("invisiblePrizeInfoButtonPressedUpInside:", &StageEventStartDialogView::invisiblePrizeInfoButtonPressedUpInside)
METHOD("invisiblePrizeInfoButtonPressedUpOutside:", &StageEventStartDialogView::invisiblePrizeInfoButtonPressedUpOutside)
END_METHODS

Ref<StageEventStartDialogView> StageEventStartDialogView::dialog() {
    Ref<StageEventStartDialogView> view = make<StageEventStartDialogView>();
    view->init();
    return view;
}

void StageEventStartDialogView::init() {
    XibDialogView::init();
    const Ref<StageEvent> event = stage_event_ui::service().getActiveStageEvent();
    if (!event) return;
    if (headerTitleLabel_) headerTitleLabel_->setText(event->name());
    if (eventDescriptionLabel_) eventDescriptionLabel_->setText(event->info() ? event->info()->stringForKey("description") : String());
    grandPrizeItem_ = stage_event_ui::grandPrize(event.get());
    if (grandPrizeItem_) {
        if (grandPrizeNameLabel_) grandPrizeNameLabel_->setText(stage_event_ui::prizeName(*grandPrizeItem_));
        if (grandPrizeImage_)
            grandPrizeImage_->setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(stage_event_ui::adultImagePath(*grandPrizeItem_)));
    }
    if (grandPrizeStarburstMessageContainerView_)
        grandPrizeStarburstMessageContainerView_->setTransform(
            AffineTransform::makeRotation(stage_event_ui::kPrizeTilt).concat(grandPrizeStarburstMessageContainerView_->transform()));
}

void StageEventStartDialogView::startNowButtonPressed(Object* sender) {
    StageEventManager& manager = stage_event_ui::service();
    // Refused with no run to show (the offer ended while the dialog was up): said, and the
    // book stays shut rather than opening on nothing.
    if (!manager.handleActivateStageEventAction() && !manager.getUserStageEventActivated()) {
        stage_event_ui::showNotReady();
        dismissed(sender);
        return;
    }
    Ref<StageEventProgressDialogView> progress = make<StageEventProgressDialogView>();
    progress->initWithStageEvent(manager.getActiveStageEvent());
    progress->show();
    accepted(sender);
}

void StageEventStartDialogView::startLaterButtonPressed(Object* sender) { dismissed(sender); }

void StageEventStartDialogView::prizeInfoButtonPressed(Object*) { stage_event_ui::showItemInfo(grandPrizeItem_); }

void StageEventStartDialogView::invisiblePrizeInfoButtonPressedDown(Object*) {
    stage_event_ui::prizeAreaTouched(*this, grandPrizeInfoButton_.get(), stage_event_ui::PrizeTouch::Down);
}

void StageEventStartDialogView::invisiblePrizeInfoButtonPressedUpInside(Object* sender) {
    stage_event_ui::prizeAreaTouched(*this, grandPrizeInfoButton_.get(), stage_event_ui::PrizeTouch::UpInside);
    prizeInfoButtonPressed(sender);
}

void StageEventStartDialogView::invisiblePrizeInfoButtonPressedUpOutside(Object*) {
    stage_event_ui::prizeAreaTouched(*this, grandPrizeInfoButton_.get(), stage_event_ui::PrizeTouch::UpOutside);
}
