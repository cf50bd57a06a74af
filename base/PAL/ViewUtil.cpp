#include "base/PAL/ViewUtil.h"

#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/device/ScreenProfile.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UIGestureRecognizer.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UIScrollView.h"
#include "base/platform/ui/UIView.h"

// Read from the screen profile each time rather than cached: the profile is fixed for a
// real process, and tests switch it.
bool ViewUtil::isTablet() { return ScreenProfile::current().idiom == UserInterfaceIdiom::Pad; }

int ViewUtil::screenType() {
    // Every screen here drives display links, so the scale alone tells the types apart.
    const bool doubleScale = ScreenMetrics::scale() == 2.0;
    if (isTablet()) return doubleScale ? 50 : 40;
    if (ScreenMetrics::isRetina4Display()) return 30;
    return doubleScale ? 20 : 10;
}

namespace {

struct ViewUtilCaches {
    Ref<Dictionary> nibNames;
    Ref<Dictionary> frameSizes;
    float sizeFactor = 0;
    float rectFactor = 0;
};

ViewUtilCaches& caches() {
    static ViewUtilCaches kept;
    return kept;
}

Ref<Dictionary>& made(Ref<Dictionary>& dictionary) {
    if (!dictionary) dictionary = Dictionary::mutableDictionary();
    return dictionary;
}

float factorKept(float& kept) {
    if (kept < 1) kept = ConfigManager::instance().C_SCALING_FACTOR();
    return kept;
}

bool bundleHasNib(const String& name) { return !Bundle::mainBundle()->pathForResource(name.view(), "nib").isEmpty(); }

}  // namespace

String ViewUtil::nibNameForClassName(const String& className, long long interfaceOrientation) {
    const char* orientation = (interfaceOrientation == 3 || interfaceOrientation == 4) ? "-Landscape" : "-Portrait";
    const char* device = isTablet() ? "~ipad" : ScreenMetrics::isRetina4Display() ? "-568h" : "~iphone";
    const String key = format("%@%@%@", className, String(orientation), String(device));
    Ref<Dictionary>& names = made(caches().nibNames);
    const Value cached = names->objectForKey(key);
    if (cached.isString()) return cached.string();
    String name = className;
    for (const String& candidate : {key, format("%@%@", className, String(orientation)), format("%@%@", className, String(device))}) {
        if (bundleHasNib(candidate)) {
            name = candidate;
            break;
        }
    }
    names->setObject(Value(name), Value(key));
    return name;
}

Ref<Dictionary> ViewUtil::cachedNibNamesForClassNameAndOrientation() { return made(caches().nibNames); }

Size ViewUtil::cachedFrameSize(const UIView* view) {
    if (!view) return {};
    Ref<Dictionary>& sizes = made(caches().frameSizes);
    const String name(view->className());
    const Value kept = sizes->objectForKey(name);
    if (kept.isObject()) return sizeFromValue(kept);
    const Size size = view->frame().size;
    sizes->setObject(Value(make<GeometryValue>(size)), Value(name));
    return size;
}

void ViewUtil::resetCaches() { caches() = ViewUtilCaches(); }

Size ViewUtil::scaledSizeMake(float width, float height) {
    const float f = factorKept(caches().sizeFactor);
    return {width * f, height * f};
}

Rect ViewUtil::scaledRectMake(const Rect& rect) {
    const double f = factorKept(caches().rectFactor);
    return makeRect(rect.origin.x * f, rect.origin.y * f, rect.size.width * f, rect.size.height * f);
}

void ViewUtil::setAnchorPoint(const Point& point, UIView* view) {
    if (!view) return;
    CALayer* layer = view->layer();
    const Size size = view->bounds().size;
    const AffineTransform& t = view->transform();
    const auto apply = [&t](const Point& p) { return Point{t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty}; };
    const Point anchor = layer->anchorPoint();
    const Point now = apply({size.width * point.x, size.height * point.y});
    const Point old = apply({size.width * anchor.x, size.height * anchor.y});
    const Point position = layer->position();
    layer->setPosition({position.x - old.x + now.x, position.y - old.y + now.y});
    layer->setAnchorPoint(point);
}

void ViewUtil::setupView(UIView* view, const Dictionary* dictionary) {
    if (!view || !dictionary) return;
    if (Ref<Dictionary> frame = dictionary->objectForKey("frame").as<Dictionary>()) {
        const auto number = [&frame](const char* key) { return static_cast<double>(frame->objectForKey(key).floatValue()); };
        view->setFrame(scaledRectMake(makeRect(number("x"), number("y"), number("width"), number("height"))));
    }
    auto* label = dynamic_cast<UILabel*>(view);
    Ref<Dictionary> font = dictionary->objectForKey("font").as<Dictionary>();
    if (!label || !font) return;
    const Ref<UIFont> current = label->font();
    const Value style = font->objectForKey("style");
    const String name = style.isString() ? style.string() : current ? current->fontName() : String();
    const Value size = font->objectForKey("size");
    const double pointSize = size.isNumber() ? size.doubleValue() : current ? current->pointSize() : 17;
    if (Ref<UIFont> chosen = UIFont::fontWithName(name, pointSize)) label->setFont(chosen);
    Ref<Array> colour = font->objectForKey("color").as<Array>();
    if (!colour || colour->count() < 4) return;
    float rgba[4];
    for (size_t i = 0; i < 4; ++i) {
        const Value component = colour->objectAtIndex(i);
        if (!component.isNumber()) return;
        rgba[i] = component.floatValue();
    }
    label->setTextColor(UIColor::colorWithRed(rgba[0], rgba[1], rgba[2], rgba[3]));
}

void ViewUtil::disableCancelTouches(UIScrollView* scrollView) {
    if (!scrollView) return;
    for (const Ref<UIGestureRecognizer>& recognizer : scrollView->gestureRecognizers()) recognizer->setCancelsTouchesInView(false);
    scrollView->setCanCancelContentTouches(false);
}

void ViewUtil::rotateDegree(UIImageView* view, float angle) {
    if (view) view->setTransform(AffineTransform::makeRotation(angle));
}

void ViewUtil::flipHoziontal(UIImageView* view) {
    if (!view) return;
    const AffineTransform current = view->transform();
    view->setTransform({-current.a, 0, 0, 1, current.tx, 0});
}

void ViewUtil::addView(UIView* view, UIView* container) {
    if (!view || !container) return;
    const Size outer = container->frame().size, inner = view->frame().size;
    const Rect frame = view->frame();
    view->setFrame(makeRect(std::trunc((outer.width - inner.width) * 0.5), std::trunc((outer.height - inner.height) * 0.5),
                            frame.size.width, frame.size.height));
    view->setUserInteractionEnabled(false);
    container->addSubview(view);
}

void ViewUtil::removeSubviewsOf(UIView* view, const ClassInfo& cls) {
    if (!view) return;
    // The index stays after a removal: the next subview has moved into it.
    for (size_t i = 0; i < view->subviews().size();) {
        UIView* subview = view->subviews()[i].get();
        if (subview->isKindOfClass(cls)) {
            subview->removeFromSuperview();
        } else {
            ++i;
        }
    }
}
