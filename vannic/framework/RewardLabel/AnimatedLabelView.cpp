#include "vannic/framework/RewardLabel/AnimatedLabelView.h"

#include <algorithm>
#include <cmath>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Shell/RootGameContext.h"

BEGIN_METHODS(AnimatedLabelView)
    METHOD("initialize", &AnimatedLabelView::initialize)
    METHOD("setMessage:", &AnimatedLabelView::setMessage)
    METHOD("setLabelAnimationDelegate:", &AnimatedLabelView::setLabelAnimationDelegate)
    METHOD("setLabelAnimationDidStopSelector:", &AnimatedLabelView::setLabelAnimationDidStopSelector)
END_METHODS

namespace {

// How far the view may hang over either side of the screen, and how far it rises.
constexpr double kOverhang = 80;
constexpr double kRise = 50;

String localized(const char* key) {
    Ref<Bundle> bundle = RootGameContext::currentBundle();
    return bundle ? bundle->localizedStringForKey(key, String(""), String()) : String(key);
}

}  // namespace

void AnimatedLabelView::init() {
    XibView::init();
    initialize();
    itemLabels_ = {itemLabel1_.get(), itemLabel2_.get(), itemLabel3_.get(), itemLabel4_.get(), itemLabel5_.get()};
    itemIcons_ = {itemIcon1_.get(), itemIcon2_.get(), itemIcon3_.get(), itemIcon4_.get(), itemIcon5_.get()};
}

void AnimatedLabelView::initialize() {
    if (itemMessageLabel_) itemMessageLabel_->setHidden(true);
    for (UILabel* label : {itemLabel1_.get(), itemLabel2_.get(), itemLabel3_.get(), itemLabel4_.get(), itemLabel5_.get()})
        if (label) label->setHidden(true);
    for (Q7ImageView* icon : {itemIcon1_.get(), itemIcon2_.get(), itemIcon3_.get(), itemIcon4_.get(), itemIcon5_.get()})
        if (icon) icon->setHidden(true);
    position_ = 0;
    setAlpha(1);
}

Size AnimatedLabelView::sizeThatFits(const Size&) const { return {frame().size.width, kRowHeight * position_}; }

void AnimatedLabelView::setMessage(const String& text) {
    if (!itemMessageLabel_) return;
    itemMessageLabel_->setText(text);
    itemMessageLabel_->setHidden(false);
}

void AnimatedLabelView::addRow(const String& text, const std::function<void(Q7ImageView&)>& icon) {
    if (position_ >= kMaxRows) return;
    UILabel* label = itemLabels_[position_];
    Q7ImageView* image = itemIcons_[position_];
    if (label) {
        label->setText(text);
        label->setTextColor(text.longLongValue() < 0 ? UIColor::colorWithRed(1, 0, 0, 1) : UIColor::whiteColor());
        label->setHidden(false);
    }
    if (image) {
        icon(*image);
        image->setHidden(false);
    }
    ++position_;
    sizeToFit();
}

void AnimatedLabelView::setLabelWithIcon(const String& text, const Ref<UIImage>& icon) {
    addRow(text, [&](Q7ImageView& view) { view.setImage(icon); });
}

void AnimatedLabelView::setLabelWithImagePath(const String& text, const String& itemImageFileName) {
    addRow(text, [&](Q7ImageView& view) { view.setImageUrl(ImageUtil::itemThumbnailImageUrlWithFileName(itemImageFileName)); });
}

void AnimatedLabelView::setCoins(const String& text) { setLabelWithIcon(text, UIImage::imageNamed("coins_small.png")); }
void AnimatedLabelView::setGems(const String& text) { setLabelWithIcon(text, UIImage::imageNamed("gem_small.png")); }
void AnimatedLabelView::setExperience(const String& text) { setLabelWithIcon(text, UIImage::imageNamed("exp_small.png")); }
void AnimatedLabelView::setKarma(const String& text) { setLabelWithIcon(text, UIImage::imageNamed("karma_small.png")); }
void AnimatedLabelView::setWater(const String& text) { setLabelWithIcon(text, UIImage::imageNamed("water_small.png")); }

void AnimatedLabelView::setupWithDataAtScreenPoint(const Array* data, const Point& point) {
    initialize();
    if (!data || data->count() % 2 != 0) return;
    const String itemMarker = localized("S_ITEM_IMAGE_KEY");
    const String nameMarker = localized("S_ITEM_NAME_KEY");
    for (size_t i = 0; i + 1 < data->count(); i += 2) {
        const long long amount = data->objectAtIndex(i).longLongValue();
        if (amount == 0) continue;
        String text = format("%+lld", amount);
        const Value entry = data->objectAtIndex(i + 1);
        const String icon = entry.isString() ? entry.stringValue() : String();
        if (!itemMarker.isEmpty() && icon.hasPrefix(itemMarker.view())) {
            std::string_view rest = icon.view().substr(itemMarker.view().size());
            std::string_view file = rest;
            const size_t split = nameMarker.isEmpty() ? std::string_view::npos : rest.find(nameMarker.view());
            if (split != std::string_view::npos) {
                file = rest.substr(0, split);
                text = format("%@ %@", text, String(rest.substr(split + nameMarker.view().size())));
            }
            setLabelWithImagePath(text, String(file));
        } else {
            setLabelWithIcon(text, UIImage::imageNamed(icon));
        }
    }
    adjustFrameWithScreenPoint(point);
}

void AnimatedLabelView::setupWithDataAtPoint(const Array* data, const Vertex& point, bool snapToGrid) {
    setupWithDataAtScreenPoint(data, screenPointForVertex(point, snapToGrid));
}

void AnimatedLabelView::setupWithLabelsAtScreenPoint(const Array* labels, const Point& point) {
    initialize();
    if (!labels || labels->count() % 2 != 0) return;
    for (size_t i = 0; i + 1 < labels->count(); i += 2) {
        const String text = format("%@", labels->objectAtIndex(i));
        const Value entry = labels->objectAtIndex(i + 1);
        const String icon = entry.isString() ? entry.stringValue() : String();
        if (Ref<UIImage> image = UIImage::imageNamed(icon)) {
            setLabelWithIcon(text, image);
        } else {
            setLabelWithImagePath(text, icon);
        }
    }
    adjustFrameWithScreenPoint(point);
}

void AnimatedLabelView::setupWithLabelsAtPoint(const Array* labels, const Vertex& point, bool snapToGrid) {
    setupWithLabelsAtScreenPoint(labels, screenPointForVertex(point, snapToGrid));
}

Point AnimatedLabelView::screenPointForVertex(const Vertex& point, bool snapToGrid) {
    Vertex v = point;
    if (snapToGrid) {
        v.x = std::floor(v.x * 2) / 2 - 0.25f;
        v.z = std::floor(v.z * 2) / 2 - 0.25f;
    }
    DriveScene* scene = DriveEngine::currentScene();
    return scene ? scene->screenCoordinatesForVertex(v) : Point{};
}

void AnimatedLabelView::adjustFrameWithScreenPoint(const Point& point) {
    const double w = frame().size.width, h = frame().size.height;
    const double screen = ScreenMetrics::orientedWidth();
    double x = point.x - w / 2;
    if (x + w > screen + kOverhang) x = screen + kOverhang - w;
    x = std::max(x, -kOverhang);
    setFrame(makeRect(x, point.y - h / 2, w, h));
}

void AnimatedLabelView::animate(float duration) {
    const double d = duration > 0 ? duration : 1.25;
    const double s = ConfigManager::instance().C_SCALING_FACTOR();
    const double grow = d / 5, rise = d - grow;
    // A view used again drops the phases still to come from its last run.
    RunLoop::main().cancelPerforms(this);
    setTransform(AffineTransform::makeScale(s / 2, s / 2));
    setAlpha(0);

    UIView::beginAnimations("", Value(this));
    UIView::setAnimationDuration(grow);
    if (customAnimationDelegate_) {
        UIView::setAnimationDelegate(customAnimationDelegate_.get());
        if (!customSetAnimationDidStopSelector_.isEmpty()) UIView::setAnimationDidStopSelector(customSetAnimationDidStopSelector_);
    } else {
        UIView::setAnimationDelegate(this);
    }
    setTransform(AffineTransform::makeScale(s, s));
    setAlpha(1);
    UIView::commitAnimations();

    // The later phases animate the same properties, so each begins when its time comes
    // rather than replacing the running one.
    Ref<AnimatedLabelView> self(this);
    RunLoop::main().perform(this, [self, rise] {
        UIView::beginAnimations("", Value(self.get()));
        UIView::setAnimationDuration(rise);
        self->setCenter({self->center().x, self->center().y - kRise});
        self->setAlpha(0);
        UIView::commitAnimations();
    }, grow);
    RunLoop::main().perform(this, [self, s] {
        UIView::beginAnimations("", Value(self.get()));
        self->setTransform(self->transform().concat(AffineTransform::makeScale(1 / s, 1 / s)));
        UIView::commitAnimations();
    }, d);
}
