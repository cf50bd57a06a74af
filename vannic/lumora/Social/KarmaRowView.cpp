#include "vannic/lumora/Social/KarmaRowView.h"

#include "vannic/framework/Social/KarmaHelper.h"

DEFINE_CLASS(KarmaRowView)

void KarmaRowView::setWithKarmaItem(const Ref<Dictionary>& item) {
    KarmaRowViewBase::setWithKarmaItem(item);
    const Ref<Dictionary> entry = item ? item : Dictionary::dictionary();
    if (starRatingView_) starRatingView_->setRatingWithInt(entry->longLongForKey("happiness"));
    if (karmaRatingView_) karmaRatingView_->setRating(static_cast<float>(KarmaHelper::getKarmaLevel(entry->longLongForKey("karma"))));
}
