#include "vannic/framework/Social/RatingViews.h"

#include "base/platform/ui/UIImage.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/UIToolkit/ConfirmDialogs.h"

BEGIN_METHODS(RatingView)
METHOD("setRating:", &RatingView::setRating)
METHOD("setRatingWithInt:", &RatingView::setRatingWithInt)
END_METHODS
DEFINE_CLASS(RatingKarmaView)
DEFINE_CLASS(RatingStarView)
DEFINE_CLASS(RatingMultiKarmaView)
DEFINE_CLASS(RatingBigKarmaView)
DEFINE_CLASS(RatingBigStarView)
BEGIN_METHODS(SocialRatingDialogView)
CLASS_METHOD("viewWithRating:", &SocialRatingDialogView::viewWithRating)
END_METHODS

void RatingView::setRating(float rating) {
    if (!imageViews_) imageViews_ = Array::array();
    float index = 0;
    for (const Value& element : *imageViews_) {
        if (auto* icon = element.ptr<UIView>()) icon->setHidden(index >= rating);
        index += 1;
    }
}

// A plain rating view keeps the icons its file connected.
void RatingView::collectIcons() {
    const std::vector<UIImageView*> named = icons();
    if (named.empty()) return;
    Ref<Array> gathered = Array::mutableArray();
    for (UIImageView* icon : named)
        if (icon) gathered->addObject(Value(Ref<Object>(icon)));
    setImageViews(gathered);
    setRating(1.0f);
}

void RatingView::init() {
    XibView::init();
    collectIcons();
}

bool RatingView::initWithCoder(NibDecoder& coder) {
    if (!XibView::initWithCoder(coder)) return false;
    collectIcons();
    return true;
}

std::vector<UIImageView*> RatingKarmaView::icons() const { return {firstHeart_.get(), secondHeart_.get(), thirdHeart_.get(), fourthHeart_.get()}; }

std::vector<UIImageView*> RatingStarView::icons() const {
    return {firstStar_.get(), secondStar_.get(), thirdStar_.get(), fourthStar_.get(), fifthStar_.get()};
}

Ref<SocialRatingDialogView> SocialRatingDialogView::viewWithRating(float karmaLevel) {
    Ref<SocialRatingDialogView> dialog = make<SocialRatingDialogView>();
    dialog->initWithKarma(karmaLevel);
    return dialog;
}

void SocialRatingDialogView::initWithKarma(float karmaLevel) {
    XibDialogView::init();
    if (karmaView_) karmaView_->setRating(karmaLevel);
    if (dynamicBgImageView_) dynamicBgImageView_->setImage(UIImage::nonCachedImageNamed(PageSupport::boardImageName("dialog_backgr_medium.png")));
    if (guideImageView_) guideImageView_->setImage(UIImage::nonCachedImageNamed(PageSupport::boardImageName("dialog_bevel_social_rating.png")));
    showSeasonalOverlaysOnlyOnFirstBoardVersion(seasonalOverlays_.get());
}
