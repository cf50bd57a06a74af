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

namespace {
Ref<Array> iconsOf(std::initializer_list<UIImageView*> views) {
    Ref<Array> icons = Array::mutableArray();
    for (UIImageView* view : views)
        if (view) icons->addObject(Value(Ref<Object>(view)));
    return icons;
}
}  // namespace

void RatingKarmaView::collectHearts() {
    setImageViews(iconsOf({firstHeart_.get(), secondHeart_.get(), thirdHeart_.get(), fourthHeart_.get()}));
    setRating(1.0f);
}

void RatingKarmaView::init() {
    RatingView::init();
    collectHearts();
}

bool RatingKarmaView::initWithCoder(NibDecoder& coder) {
    if (!RatingView::initWithCoder(coder)) return false;
    collectHearts();
    return true;
}

void RatingStarView::collectStars() {
    setImageViews(iconsOf({firstStar_.get(), secondStar_.get(), thirdStar_.get(), fourthStar_.get(), fifthStar_.get()}));
    setRating(1.0f);
}

void RatingStarView::init() {
    RatingView::init();
    collectStars();
}

bool RatingStarView::initWithCoder(NibDecoder& coder) {
    if (!RatingView::initWithCoder(coder)) return false;
    collectStars();
    return true;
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
