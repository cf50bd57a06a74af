#include "vannic/framework/UIToolkit/XibView.h"

#include <unordered_map>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/PAL/ViewUtil.h"
#include "base/PAL/XibViewPal.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/UIDevice.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/framework/UIToolkit/Q7ScalingView.h"
#include "vannic/framework/UIToolkit/ViewArrangement.h"

BEGIN_METHODS(XibView)
    METHOD("setGlView:", &XibView::setGlView)
    METHOD("playTapSound", &XibView::playTapSound)
    METHOD("playTapConfirmSound", &XibView::playTapConfirmSound)
    METHOD("backPressed", &XibView::backPressed)
END_METHODS

namespace {

// Base name -> the name the rotation search chose, per orientation; kept for the run.
struct XibNameCaches {
    std::unordered_map<std::string, String> landscape;
    std::unordered_map<std::string, String> portrait;
};

XibNameCaches& xibNameCaches() {
    static XibNameCaches caches;
    return caches;
}

bool bundleHoldsNib(const String& name) { return !Bundle::mainBundle()->pathForResource(name.view(), "nib").isEmpty(); }

String rotationName(std::unordered_map<std::string, String>& cache, const String& base, const char* word) {
    auto kept = cache.find(base.str());
    if (kept != cache.end()) return kept->second;
    const String device(ViewUtil::isTablet() ? "~ipad" : "~iphone");
    const String oriented = format(word, base);
    String name = base;
    for (const String& candidate : {format("%@%@", oriented, device), oriented}) {
        if (bundleHoldsNib(candidate)) {
            name = candidate;
            break;
        }
    }
    cache.emplace(base.str(), name);
    return name;
}

}  // namespace

XibView::~XibView() = default;

void XibView::resetNibNameCaches() {
    xibNameCaches() = XibNameCaches();
    ViewUtil::resetCaches();
}

String XibView::nibName() const { return XibViewPal::nibNameForClass(String(className())); }

void XibView::init() {
    setupView();
    if (allowIPadScaling()) scaleUpContent();
    setFrame(loadedFrameRect());
}

bool XibView::initWithCoder(NibDecoder& coder) {
    if (!UIView::initWithCoder(coder)) return false;
    setupView();
    return true;
}

void XibView::initNibNames() {
    const String base = nibName();
    landscapeNibName_ = rotationName(xibNameCaches().landscape, base, "%@-Landscape");
    portraitNibName_ = rotationName(xibNameCaches().portrait, base, "%@-Portrait");
}

String XibView::nibNameForInterfaceOrientation(long long orientation) const {
    return ViewUtil::nibNameForClassName(nibName(), orientation);
}

void XibView::setupView() {
    setupUIKitView();
    setupQ7UIView();
}

void XibView::setupUIKitView() {
    String name;
    if (ConfigManager::instance().C_CASUAL_DONT_AUTOROTATE()) {
        name = nibName();
    } else {
        initNibNames();
        if (portraitNibName_ != landscapeNibName_ && !rotationObserver_) {
            rotationObserver_ = NotificationCenter::defaultCenter().observe(UIDevice::kOrientationDidChangeNotification, nullptr,
                                                                            [this](const Notification&) { orientationChanged(); });
        }
        name = nibNameForInterfaceOrientation(ScreenMetrics::currentOrientation());
    }
    loadNibObjects(name);
}

void XibView::loadNibObjects(const String& name) {
    loadedNibName_ = name;
    fileViews_.clear();
    Ref<Array> objects = XibViewPal::loadObjectsWithName(name, this);
    loadedView_ = objects ? cast<UIView>((*objects)[0].as<Object>()) : nullptr;
    if (!loadedView_) return;
    for (size_t i = 1; i < objects->count(); ++i)
        if (Ref<UIView> view = (*objects)[i].as<UIView>()) fileViews_.emplace_back(view);
    XibViewPal::setViewProperties(this, loadedView_.get());
    addSubviewSuper(loadedView_.get());
}

// A tablet's own file is laid out for it and takes the factor in its size only; a phone's
// file is its layout scaled up whole, contents and texts with it, so a dialog or a row made
// by code fills its enlarged frame. The file's other views (the pages code lays into the
// content later) are part of that layout and scale with it. Either way no walk over a page
// holding it scales it again.
void XibView::scaleLoadedView() {
    if (!loadedView_) return;
    if (loadedNibName_.view().ends_with("~ipad")) {
        ViewArrangement::setScaledSize(*loadedView_, loadedView_->frame().size);
    } else {
        Q7ScalingView::scaleUpLayout(*loadedView_);
        for (const WeakRef<UIView>& kept : fileViews_)
            if (Ref<UIView> view = kept.lock()) Q7ScalingView::scaleUpLayout(*view);
    }
    // The content has its size: this view takes it without resizing the content a second time.
    const bool resizes = autoresizesSubviews();
    setAutoresizesSubviews(false);
    UIView::setFrame(Rect{frame().origin, loadedView_->frame().size});
    setAutoresizesSubviews(resizes);
    Q7ScalingView::markScaledUp(*this);
}

void XibView::scaleUpContent() {
    if (loadedView_ && !Q7ScalingView::isScaledUp(*this)) scaleLoadedView();
}

void XibView::orientationChanged() {
    const long orientation = UIDevice::currentDevice().orientation();
    if (orientation >= UIDevice::OrientationPortrait && orientation <= UIDevice::OrientationLandscapeRight)
        transitionToInterfaceOrientation(orientation);
}

void XibView::transitionToInterfaceOrientation(long long orientation) {
    Ref<XibView> keep(this);
    const Point centre = center();
    setFrame(Rect{});
    const String name = nibNameForInterfaceOrientation(orientation);
    if (loadedView_) loadedView_->removeFromSuperview();
    loadedView_ = nullptr;
    loadNibObjects(name);
    if (allowIPadScaling()) scaleLoadedView();
    setFrame(loadedFrameRect());
    setCenter(centre);
}

bool XibView::contentScaledUp() const { return loadedView_ && Q7ScalingView::isScaledUp(*loadedView_); }

Rect XibView::loadedFrameRect() const { return loadedView_ ? loadedView_->frame() : Rect{}; }

void XibView::setFrame(const Rect& frame) {
    UIView::setFrame(frame);
    if (loadedView_) loadedView_->setFrame(Rect{{0, 0}, frame.size});
}

void XibView::addSubview(UIView* view) {
    if (loadedView_ && view != loadedView_.get()) {
        loadedView_->addSubview(view);
        return;
    }
    UIView::addSubview(view);
}

bool XibView::allowIPadScaling() const { return ConfigManager::instance().C_SCALING_FACTOR() > 1; }

void XibView::playTapSound() { DialogServices::instance().playSoundForAction("tapXibView"); }

void XibView::playTapConfirmSound() { DialogServices::instance().playSoundForAction("tapConfirmXibView"); }

void XibView::setValueForUndefinedKey(const Value&, std::string_view key) {
    LOG_DIAG("*** XibView: Undefined user defined runtime attribute '%@' | %@", String(key), nibName());
}
