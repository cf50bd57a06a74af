#include "vannic/framework/UIToolkit/Q7DialogBgView.h"

#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/UIToolkit/ImagePort.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

BEGIN_METHODS(Q7DialogBgView)
    METHOD("initialize", &Q7DialogBgView::initialize)
    METHOD("setupImageUrls:", &Q7DialogBgView::setupImageUrls)
    METHOD("setupBgSmall:", &Q7DialogBgView::setupBgSmall)
    METHOD("setupBgMedium", &Q7DialogBgView::setupBgMedium)
    METHOD("setupTopDecals", &Q7DialogBgView::setupTopDecals)
    METHOD("setupBottomDecals", &Q7DialogBgView::setupBottomDecals)
END_METHODS

Q7DialogBgView::~Q7DialogBgView() = default;

void Q7DialogBgView::initClearHiddenView(UIView* view) {
    if (!view) return;
    view->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    view->setBackgroundColor(UIColor::clearColor());
    view->setContentMode(ContentModeScaleAspectFit);
    view->setHidden(true);
}

void Q7DialogBgView::initialize() {
    setBackgroundColor(UIColor::clearColor());
    setAutoresizesSubviews(true);
    setUserInteractionEnabled(false);
    dialogBgImage_ = make<Q7ImageView>(bounds());
    topDecalImage_ = make<Q7ImageView>(Rect{});
    bottomLeftDecalImage_ = make<Q7ImageView>(Rect{});
    bottomRightDecalImage_ = make<Q7ImageView>(Rect{});
    ViewArrangement::removeAllSubviews(*this);
    for (Q7ImageView* view : {dialogBgImage_.get(), topDecalImage_.get(), bottomLeftDecalImage_.get(), bottomRightDecalImage_.get()}) {
        initClearHiddenView(view);
        addSubview(view);
    }
    dialogBgImage_->setHidden(false);
    initialized_ = true;
}

void Q7DialogBgView::initializeOnce() {
    if (!initialized_) initialize();
}

void Q7DialogBgView::setupImageUrls(const String& style) {
    dialogBgUrl_ = format("dialog_bg_regular_border_%@.png", style);
    dialogBgMediumUrl_ = format("dialog_bg_medium_border_%@.png", style);
    dialogBgSmallUrl_ = format("dialog_bg_small_border_%@.png", style);
    topDecalUrl_ = format("dialog_bg_decal_topleft_%@.png", style);
    bottomLeftDecalUrl_ = format("dialog_bg_decal_bottomleft_%@.png", style);
    bottomRightDecalUrl_ = format("dialog_bg_decal_bottomright_%@.png", style);
}

void Q7DialogBgView::setupBgSmall(bool small) {
    initializeOnce();
    dialogBgImage_->setImageUrl(ImagePort::defaultImageUrlWithFileName(small ? dialogBgSmallUrl_ : dialogBgUrl_));
}

void Q7DialogBgView::setupBgMedium() {
    initializeOnce();
    dialogBgImage_->setImageUrl(ImagePort::defaultImageUrlWithFileName(dialogBgMediumUrl_));
}

Size Q7DialogBgView::decalBase(const char* bundleName) {
    Ref<UIImage> image = UIImage::imageNamed(bundleName);
    if (!image) return {};
    const double s = ConfigManager::instance().C_SCALING_FACTOR();
    return {image->size().width * 0.5 * s, image->size().height * 0.5 * s};
}

void Q7DialogBgView::setupTopDecals() {
    initializeOnce();
    const Size base = decalBase("dialog_bg_decal_topleft.png");
    topDecalImage_->setFrame(makeRect(0, 0, std::trunc(base.width), std::trunc(base.height)));
    topDecalImage_->setHidden(false);
    topDecalImage_->setImageUrl(ImagePort::defaultImageUrlWithFileName(topDecalUrl_));
}

void Q7DialogBgView::setupBottomDecals() {
    initializeOnce();
    const Size frameSize = frame().size;
    const Size left = decalBase("dialog_bg_decal_bottomleft.png");
    const double leftHeight = std::trunc(left.height);
    bottomLeftDecalImage_->setFrame(makeRect(0, frameSize.height - leftHeight, std::trunc(left.width), leftHeight));
    const Size right = decalBase("dialog_bg_decal_bottomright.png");
    bottomRightDecalImage_->setFrame(makeRect(std::trunc(frameSize.width - right.width), std::trunc(frameSize.height - right.height),
                                              std::trunc(right.width), std::trunc(right.height)));
    for (Q7ImageView* decal : {bottomLeftDecalImage_.get(), bottomRightDecalImage_.get()}) decal->setHidden(false);
    bottomLeftDecalImage_->setImageUrl(ImagePort::defaultImageUrlWithFileName(bottomLeftDecalUrl_));
    bottomRightDecalImage_->setImageUrl(ImagePort::defaultImageUrlWithFileName(bottomRightDecalUrl_));
}
