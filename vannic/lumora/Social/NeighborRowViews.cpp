#include "vannic/lumora/Social/NeighborRowViews.h"

#include "base/PAL/AppGameConstants.h"
#include "base/platform/ui/Text.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/UserInfoBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/Social/GiftRecipientViewController.h"
#include "vannic/framework/Social/KarmaHelper.h"

DEFINE_CLASS(NeighborRowView)
DEFINE_CLASS(NeighborRequestRowView)
DEFINE_CLASS(FriendRequestRowView)

namespace {
template <class Row>
void showRatings(Row& row, const Ref<Dictionary>& item) {
    const Ref<Dictionary> entry = item ? item : Dictionary::dictionary();
    if (row.starRatingView()) row.starRatingView()->setRatingWithInt(entry->longLongForKey("happiness"));
    if (row.karmaRatingView())
        row.karmaRatingView()->setRating(static_cast<float>(KarmaHelper::getKarmaLevel(entry->longLongForKey("karmaAmount"))));
}
}  // namespace

void NeighborRowView::setWithNeighborItem(const Ref<Dictionary>& item) {
    NeighborRowViewBase::setWithNeighborItem(item);
    showRatings(*this, item);
}

void NeighborRowView::giftButtonTapped(Object* sender) {
    GameContextBase& context = GameContextBase::instance();
    const Ref<Dictionary> gifts = context.giftItems();
    if (!canSendGift() || !gifts || gifts->count() != 1) {
        NeighborRowViewBase::giftButtonTapped(sender);
        return;
    }
    const Ref<Dictionary> items = context.items();
    const Ref<ItemBase> item = items ? items->objectForKey(gifts->begin()->key).as<ItemBase>() : Ref<ItemBase>();
    if (!item) return;
    Ref<GiftRecipientViewController> recipients =
        cast<GiftRecipientViewController>(CallCenter::getInstanceOfViewController("GiftRecipientViewController"));
    if (!recipients) return;
    recipients->setUpWithItemId(item->id(), accountId(), "GameViewController", 2);
    recipients->setOnBackPageName("SocialViewController");
    PageSupport::switchTo("GiftRecipientViewController", 5);
}

void NeighborRequestRowView::setWithRequestItem(const Ref<Dictionary>& item) {
    NeighborRequestRowViewBase::setWithRequestItem(item);
    showRatings(*this, item);
}

void FriendRequestRowView::setWithRequestItem(const Ref<Dictionary>& item) {
    FriendRequestRowViewBase::setWithRequestItem(item);
    const Ref<Dictionary> entry = item ? item : Dictionary::dictionary();
    const int64_t population = entry->longLongForKey("population");
    const String populationText(std::to_string(population));
    if (populationLabel_) populationLabel_->setText(populationText);
    const auto* constants = dynamic_cast<const AppGameConstants*>(GameContextBase::instance().appConstants().get());
    const float ratio = population >= 1 ? static_cast<float>(entry->longLongForKey("happiness")) / static_cast<float>(population)
                                        : (constants ? constants->happinessNeutral() : 0.0f);
    if (!happinessImageView_) return;
    happinessImageView_->setImage(UIImage::imageNamed(UserInfoBase::happinessIconForRatio(ratio)));
    if (!populationImageView_) return;
    const Rect icon = populationImageView_->frame();
    const double textWidth = textSize(populationText, populationLabel_ ? populationLabel_->font().get() : nullptr).width;
    const double width = happinessImageView_->frame().size.width;
    happinessImageView_->setFrame(makeRect(icon.origin.x + textWidth + width + 8, icon.origin.y, icon.size.width, icon.size.height));
}

void registerNeighborRowViews() {
    registerClass<NeighborRowView>();
    registerClass<NeighborRequestRowView>();
    registerClass<FriendRequestRowView>();
}
