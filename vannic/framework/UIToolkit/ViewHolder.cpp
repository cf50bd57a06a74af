#include "vannic/framework/UIToolkit/ViewHolder.h"

#include "base/platform/ui/UIActivityIndicatorView.h"
#include "base/platform/ui/UIImage.h"

DEFINE_CLASS(ViewHolder)

ViewHolder::ViewHolder() = default;
ViewHolder::ViewHolder(const Ref<UIImageView>& imageView) : imageView_(imageView) {}
ViewHolder::~ViewHolder() = default;

void ViewHolder::setShowActivity(bool show) {
    if (!imageView_) return;
    if (show && !activity_) {
        activity_ = make<UIActivityIndicatorView>(UIActivityIndicatorView::StyleWhite);
        imageView_->addSubview(activity_.get());
    }
    if (!activity_) return;
    if (show) {
        const Rect bounds = imageView_->bounds();
        activity_->setCenter({bounds.origin.x + bounds.size.width / 2, bounds.origin.y + bounds.size.height / 2});
        activity_->startAnimating();
    } else {
        activity_->stopAnimating();
    }
}

bool ViewHolder::showsActivity() const { return activity_ && activity_->isAnimating(); }

void ViewHolder::clearImageNow() {
    if (imageView_) imageView_->setImage(nullptr);
}

bool ViewHolder::setImage(const Ref<UIImage>& image, uint64_t sequence) {
    if (sequence != sequence_) return false;
    if (imageView_) imageView_->setImage(image);
    ++sequence_;
    return true;
}
