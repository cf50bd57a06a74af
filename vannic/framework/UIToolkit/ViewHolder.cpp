#include "vannic/framework/UIToolkit/ViewHolder.h"

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ViewUtil.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIActivityIndicatorView.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "vannic/framework/Shell/RootGameContext.h"

DEFINE_CLASS(ViewHolder)

namespace {
ViewHolder::MemoryCacheLookup& memoryCacheLookup() {
    static ViewHolder::MemoryCacheLookup lookup = nullptr;
    return lookup;
}

bool hasValue(const Dictionary* strings, const String& text) {
    if (!strings) return false;
    for (const auto& entry : *strings)
        if (entry.value.isString() && entry.value.string() == text) return true;
    return false;
}
}  // namespace

ViewHolder::ViewHolder() : activityIndicator_(make<UIActivityIndicatorView>()) {
    activityIndicator_->setFrame(makeRect(0, 0, 20, 20));
    activityIndicator_->setAutoresizingMask(UIView::FlexibleLeftMargin | UIView::FlexibleRightMargin |
                                            UIView::FlexibleTopMargin | UIView::FlexibleBottomMargin);
}

ViewHolder::~ViewHolder() = default;

void ViewHolder::setShowActivity(bool show) {
    Ref<UIView> view = view_.lock();
    if (!view) return;
    if (show) {
        activityIndicator_->startAnimating();
        ViewUtil::addView(activityIndicator_.get(), view.get());
    } else {
        activityIndicator_->stopAnimating();
        ViewUtil::removeSubviewsOf(view.get(), UIActivityIndicatorView::staticClassInfo());
    }
}

bool ViewHolder::showsActivity() const {
    Ref<UIView> view = view_.lock();
    return view && activityIndicator_->superview() == view.get() && activityIndicator_->isAnimating();
}

void ViewHolder::setImage(const Ref<UIImage>& image) {
    if (auto* imageView = dynamic_cast<UIImageView*>(view_.lock().get())) imageView->setImage(image);
    advanceSequence();
}

bool ViewHolder::setImage(const Ref<UIImage>& image, uint32_t sequence) {
    if (sequence != sequence_) return false;
    setImage(image);
    ++sequence_;
    return true;
}

void ViewHolder::setImageFromCacheWithUrl(const String& url, uint32_t sequence) {
    setImage(imageInMemory(url), sequence);
}

void ViewHolder::setImageFromCacheWithParams(const Array* params) {
    if (!params || params->count() < 2) return;
    setImageFromCacheWithUrl(params->objectAtIndex(0).string(), static_cast<uint32_t>(params->objectAtIndex(1).intValue()));
}

void ViewHolder::setMemoryCacheLookup(MemoryCacheLookup lookup) { memoryCacheLookup() = lookup; }

Ref<UIImage> ViewHolder::imageInMemory(const String& url) {
    MemoryCacheLookup lookup = memoryCacheLookup();
    return lookup ? lookup(url) : Ref<UIImage>();
}

void ViewHolder::displayClientStringMarkers(UIView* view, const String& text) {
    if (!view || !ConfigManager::instance().C_SHOW_FPS()) return;
    CALayer* layer = view->layer();
    if (!RootGameContext::shouldShowClientServerStringMarkers()) {
        layer->setBorderWidth(0);
        return;
    }
    Ref<Bundle> bundle = RootGameContext::currentBundle();
    const bool fromBundle = bundle && hasValue(bundle->stringsTable(String()).get(), text);
    const bool fromServer = hasValue(RootGameContext::instance().appStrings().get(), text);
    Ref<UIColor> colour;
    if (fromBundle && fromServer) {
        colour = UIColor::colorWithRed(0.5f, 0, 0.5f, 1);
    } else if (fromBundle) {
        colour = UIColor::colorWithRed(0, 0, 1, 1);
    } else if (fromServer) {
        colour = UIColor::colorWithRed(1, 0, 0, 1);
    } else {
        layer->setBorderWidth(0);
        return;
    }
    layer->setBorderColor(colour);
    layer->setBorderWidth(2.0);
}
