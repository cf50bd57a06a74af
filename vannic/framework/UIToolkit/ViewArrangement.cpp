#include "vannic/framework/UIToolkit/ViewArrangement.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Format.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/ui/Text.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UIScrollView.h"
#include "vannic/framework/UIToolkit/Q7Label.h"

namespace ViewArrangement {

namespace {

float scalingFactor() { return ConfigManager::instance().C_SCALING_FACTOR(); }

double cut(double value) { return std::trunc(value); }

Rect cutFrame(const Rect& r) { return makeRect(cut(r.origin.x), cut(r.origin.y), cut(r.size.width), cut(r.size.height)); }

Rect integral(const Rect& r) {
    const double x = std::floor(r.origin.x), y = std::floor(r.origin.y);
    return makeRect(x, y, std::ceil(r.origin.x + r.size.width) - x, std::ceil(r.origin.y + r.size.height) - y);
}

void setOrigin(UIView& view, double x, double y) {
    const Rect f = view.frame();
    view.setFrame(makeRect(x, y, f.size.width, f.size.height));
}

// A label grows to its text and keeps its height; the row's running width in single
// precision.
float rowWidth(const std::vector<UIView*>& views, float gap) {
    float total = 0;
    for (UIView* view : views) {
        if (auto* label = dynamic_cast<UILabel*>(view)) {
            const double height = label->frame().size.height;
            label->sizeToFit();
            const Rect f = label->frame();
            label->setFrame(makeRect(f.origin.x, f.origin.y, f.size.width, height));
        }
        total += gap + static_cast<float>(view->frame().size.width);
    }
    return total;
}

void placeRow(const std::vector<UIView*>& views, double x, float gap) {
    for (UIView* view : views) {
        const Rect f = view->frame();
        view->setFrame(makeRect(x, cut(f.origin.y), cut(f.size.width), cut(f.size.height)));
        x = cut(x + gap + cut(f.size.width));
    }
}

int placeColumn(UIView& receiver, int spacing, bool centred, bool alignBottom) {
    const float gap = static_cast<float>(spacing) * scalingFactor();
    const std::vector<UIView*> views = sortedSubviews(receiver);
    double total = 0;
    for (UIView* view : views) total = cut(total + gap + view->frame().size.height);
    const double content = cut(total - gap);
    const double height = receiver.frame().size.height;
    double y = centred ? cut((height - content) * 0.5) : alignBottom ? cut(height - content) : 0;
    for (UIView* view : views) {
        const Rect f = view->frame();
        view->setFrame(makeRect(f.origin.x, y, f.size.width, f.size.height));
        y = cut(y + gap + f.size.height);
    }
    return content > 0 ? static_cast<int>(content) : 0;
}

void sizeToFitKeepingCentre(UIView* view) {
    if (!view) return;
    const Point centre = view->center();
    view->sizeToFit();
    view->setCenter(centre);
}

// Placed at x as an integral rectangle; the next x.
float placeAt(UIView* view, float x, int spacing) {
    const Rect f = view->frame();
    view->setFrame(integral(makeRect(x, f.origin.y, f.size.width, f.size.height)));
    return x + static_cast<float>(spacing) + static_cast<float>(f.size.width);
}

void logHierarchy(const UIView& view, int indent) {
    LOG_DIAG("%s%s %@", std::string(static_cast<size_t>(std::max(indent, 0)) * 2, ' '), view.className(), frameAsString(view));
    for (const Ref<UIView>& subview : view.subviews()) logHierarchy(*subview, indent + 1);
}

}  // namespace

// ---- frames in design units ----

void setScaledFrame(UIView& view, const Rect& r) {
    const double f = scalingFactor();
    view.setFrame(cutFrame(makeRect(r.origin.x * f, r.origin.y * f, r.size.width * f, r.size.height * f)));
}

void setScaledOrigin(UIView& view, const Point& origin) {
    const double f = scalingFactor();
    const Rect r = view.frame();
    view.setFrame(cutFrame(makeRect(origin.x * f, origin.y * f, r.size.width, r.size.height)));
}

// In single precision, as the factor is stored: 200 points at 1.8 are 360, not 359.
void setScaledSize(UIView& view, const Size& size) {
    const float f = scalingFactor();
    const Rect r = view.frame();
    view.setFrame(cutFrame(makeRect(r.origin.x, r.origin.y, static_cast<float>(size.width) * f, static_cast<float>(size.height) * f)));
}

void setScaledX(UIView& view, float x) {
    Rect r = view.frame();
    r.origin.x = static_cast<double>(x) * scalingFactor();
    view.setFrame(cutFrame(r));
}

void setScaledY(UIView& view, float y) {
    Rect r = view.frame();
    r.origin.y = static_cast<double>(y) * scalingFactor();
    view.setFrame(cutFrame(r));
}

void setScaledWidth(UIView& view, float width) {
    Rect r = view.frame();
    r.size.width = static_cast<double>(width) * scalingFactor();
    view.setFrame(cutFrame(r));
}

void setScaledHeight(UIView& view, float height) {
    Rect r = view.frame();
    r.size.height = static_cast<double>(height) * scalingFactor();
    view.setFrame(cutFrame(r));
}

// ---- centring and placing ----

void addCenteredSubview(UIView& receiver, UIView* view) {
    if (!view) return;
    const Size outer = receiver.frame().size, inner = view->frame().size;
    setOrigin(*view, static_cast<long long>(cut(outer.width - inner.width)) / 2,
              static_cast<long long>(cut(outer.height - inner.height)) / 2);
    receiver.addSubview(view);
}

void centerInSuperview(UIView& view) {
    UIView* parent = view.superview();
    if (!parent) return;
    const Size outer = parent->frame().size, inner = view.frame().size;
    setOrigin(view, static_cast<float>((outer.width - inner.width) * 0.5), static_cast<float>((outer.height - inner.height) * 0.5));
}

void horizontallyCenterViewInParent(UIView& view) {
    if (UIView* parent = view.superview()) view.setCenter({cut(parent->frame().size.width * 0.5), view.center().y});
}

void verticallyCenterViewInParent(UIView& view) {
    if (UIView* parent = view.superview()) view.setCenter({view.center().x, cut(parent->frame().size.height * 0.5)});
}

void addSubview(UIView& receiver, UIView* view, long contentMode) {
    if (!view) return;
    const float dw = static_cast<float>(receiver.frame().size.width - view->frame().size.width);
    const float dh = static_cast<float>(receiver.frame().size.height - view->frame().size.height);
    const double midX = cut(dw) * 0.5, midY = cut(dh) * 0.5;
    switch (contentMode) {
        case UIView::ContentModeScaleToFill: view->setFrame(receiver.bounds()); break;
        case UIView::ContentModeCenter: setOrigin(*view, midX, midY); break;
        case UIView::ContentModeTop: setOrigin(*view, midX, 0); break;
        case UIView::ContentModeBottom: setOrigin(*view, midX, dh); break;
        case UIView::ContentModeLeft: setOrigin(*view, 0, midY); break;
        case UIView::ContentModeRight: setOrigin(*view, dw, midY); break;
        case UIView::ContentModeTopLeft: setOrigin(*view, 0, 0); break;
        case UIView::ContentModeTopRight: setOrigin(*view, dw, 0); break;
        case UIView::ContentModeBottomLeft: setOrigin(*view, 0, dh); break;
        case UIView::ContentModeBottomRight: setOrigin(*view, dw, dh); break;
        default: LOG_DIAG("*** UIView#replaceContentsWidthView: Unknown scale mode %ld", contentMode);
    }
    receiver.addSubview(view);
}

void replaceContentWithView(UIView& receiver, UIView* view, long contentMode) {
    removeAllSubviews(receiver);
    addSubview(receiver, view, contentMode);
}

// ---- subviews ----

void removeAllSubviews(UIView& view) {
    while (!view.subviews().empty()) view.subviews().front()->removeFromSuperview();
}

void hideAllSubviews(UIView& view) {
    for (const Ref<UIView>& subview : view.subviews()) subview->setHidden(true);
}

void showAllSubviews(UIView& view) {
    for (const Ref<UIView>& subview : view.subviews()) subview->setHidden(false);
}

void insertAsTopView(UIView& receiver, UIView* view) {
    if (!view) return;
    const double shift = cut(view->frame().size.height);
    UIView* lowest = nullptr;
    for (const Ref<UIView>& subview : receiver.subviews()) {
        const Rect f = subview->frame();
        subview->setFrame(makeRect(f.origin.x, f.origin.y + shift, f.size.width, f.size.height));
        if (!lowest || subview->frame().origin.y > lowest->frame().origin.y) lowest = subview.get();
    }
    if (lowest) {
        const Rect f = lowest->frame();
        const double room = cut(cut(receiver.frame().size.height) - f.origin.y);
        if (f.size.height > room) lowest->setFrame(makeRect(f.origin.x, f.origin.y, f.size.width, room));
    }
    receiver.addSubview(view);
}

UIView* aSubviewOfClass(const UIView& view, const ClassInfo& cls) {
    for (const Ref<UIView>& subview : view.subviews()) {
        if (subview->isKindOfClass(cls)) return subview.get();
        if (UIView* found = aSubviewOfClass(*subview, cls)) return found;
    }
    return nullptr;
}

bool isDescendentOfView(const UIView* receiver, const UIView* view) {
    for (const UIView* v = receiver; v; v = v->superview())
        if (v == view) return true;
    return false;
}

int stackingCompare(const UIView& a, const UIView& b) {
    const long long pa = a.stackingPriority(), pb = b.stackingPriority();
    return pa < pb ? -1 : pa > pb ? 1 : 0;
}

std::vector<UIView*> sortedSubviews(const UIView& view) {
    std::vector<std::pair<long long, UIView*>> keyed;
    for (const Ref<UIView>& subview : view.subviews())
        if (!subview->isHidden()) keyed.emplace_back(subview->stackingPriority(), subview.get());
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<UIView*> out;
    out.reserve(keyed.size());
    for (const auto& entry : keyed) out.push_back(entry.second);
    return out;
}

// ---- rows and columns ----

void horizontallyCenterSubviewsWithSpacing(UIView& view, int spacing) {
    const double width = cut(view.frame().size.width);
    const float gap = static_cast<float>(spacing) * scalingFactor();
    const std::vector<UIView*> views = sortedSubviews(view);
    const float total = rowWidth(views, gap);
    placeRow(views, cut((width - (total - gap)) * 0.5), gap);
}

void horizontallyStackSubviewsWithSpacing(UIView& view, int spacing, bool alignRight, bool insetWithSpacing) {
    const float gap = static_cast<float>(spacing) * scalingFactor();
    const std::vector<UIView*> views = sortedSubviews(view);
    const float total = rowWidth(views, gap);
    const double start = insetWithSpacing ? spacing : 0;
    const double x = alignRight ? cut(view.frame().size.width - (total - gap)) - start : start;
    placeRow(views, x, gap);
}

void centerSubviewsWithLabelResizingAndSpacing(UIView& view, int spacing) {
    const double gap = static_cast<double>(spacing) * scalingFactor();
    const std::vector<UIView*> views = sortedSubviews(view);
    std::vector<Q7Label*> labels;
    double total = 0, labelTotal = 0;
    for (UIView* subview : views) {
        if (auto* label = dynamic_cast<Q7Label*>(subview)) {
            label->sizeToFit();
            labelTotal += label->frame().size.width;
            labels.push_back(label);
        }
        total += gap + subview->frame().size.width;
    }
    double content = total - gap;
    const double width = view.frame().size.width;
    const double excess = content - width;
    if (!labels.empty() && excess > 0 && excess < labelTotal) {
        const double ratio = 1 - excess / labelTotal;
        for (Q7Label* label : labels) {
            content -= label->frame().size.width;
            if (Ref<UIFont> font = label->font()->fontWithSize(std::floor(label->font()->pointSize() * ratio))) label->setFont(font);
            label->sizeToFit();
            label->setHelperFont(label);
            content += label->frame().size.width;
        }
    }
    double x = std::floor((width - content) * 0.5);
    for (UIView* subview : views) {
        const Rect f = subview->frame();
        const double height = dynamic_cast<Q7Label*>(subview) ? std::ceil(f.size.height * 0.2) * 6 : f.size.height;
        subview->setFrame(makeRect(std::floor(x), f.origin.y, f.size.width, height));
        if (UIView* parent = subview->superview())
            subview->setCenter({subview->center().x, std::floor(parent->frame().size.height * 0.55f)});
        x += gap + f.size.width;
    }
}

int verticallyCenterSubviewsWithSpacing(UIView& view, int spacing) { return placeColumn(view, spacing, true, false); }

int verticallyStackSubviewsWithSpacing(UIView& view, int spacing, bool alignBottom) {
    return placeColumn(view, spacing, false, alignBottom);
}

void encapsulateSubviews(UIView& view) {
    const std::vector<UIView*> views = sortedSubviews(view);
    // Without visible subviews there is nothing to enclose: the frame stays.
    if (views.empty()) return;
    float minX = std::numeric_limits<float>::infinity(), minY = minX, maxX = 0, maxY = 0;
    for (UIView* subview : views) {
        const Rect f = subview->frame();
        minX = std::min(minX, static_cast<float>(f.origin.x));
        minY = std::min(minY, static_cast<float>(f.origin.y));
        maxX = std::max(maxX, static_cast<float>(f.origin.x + f.size.width));
        maxY = std::max(maxY, static_cast<float>(f.origin.y + f.size.height));
    }
    for (UIView* subview : views) {
        const Rect f = subview->frame();
        subview->setFrame(makeRect(f.origin.x - minX, f.origin.y - minY, f.size.width, f.size.height));
    }
    const Rect f = view.frame();
    view.setFrame(makeRect(f.origin.x + minX, f.origin.y + minY, maxX - minX, maxY - minY));
}

// ---- labels, buttons, scroll views ----

void verticalAlignTop(UILabel& label) {
    const Rect f = label.frame();
    const Size text = textSize(label.text(), label.font().get(), f.size, UILabel::LineBreakByWordWrapping);
    label.setFrame(makeRect(f.origin.x, f.origin.y, f.size.width, text.height));
}

Ref<UILabel> labelWithLabel(const UILabel& label) {
    Ref<UILabel> copy = Value(label.classInfo().createInstance()).as<UILabel>();
    if (!copy) return nullptr;
    auto* q7 = dynamic_cast<Q7Label*>(copy.get());
    auto* source = dynamic_cast<const Q7Label*>(&label);
    if (q7) q7->initWithFrame(Rect{});
    if (q7 && source) {
        Q7Label::copyLabelProperties(*q7, *source);
    } else {
        copyLabelProperties(*copy, label);
    }
    return copy;
}

void copyLabelProperties(UILabel& target, const UILabel& source) {
    target.setTextColor(source.textColor());
    target.setTextAlignment(source.textAlignment());
    target.setAutoresizingMask(source.autoresizingMask());
    target.setAutoresizesSubviews(source.autoresizesSubviews());
    target.setShadowColor(source.shadowColor());
    target.setShadowOffset(source.shadowOffset());
    target.setLineBreakMode(source.lineBreakMode());
    target.setNumberOfLines(source.numberOfLines());
    target.setBackgroundColor(source.backgroundColor());
    target.setUserInteractionEnabled(source.isUserInteractionEnabled());
    target.setMinimumFontSize(source.minimumFontSize());
    target.setAdjustsFontSizeToFitWidth(source.adjustsFontSizeToFitWidth());
    target.setBaselineAdjustment(source.baselineAdjustment());
}

void centerAroundButtonWithView(UIButton& button, UIView* view, UILabel* leftLabel, UILabel* rightLabel, int spacing) {
    const Rect b = button.frame();
    const float cx = static_cast<float>(b.origin.x + b.size.width * 0.5);
    sizeToFitKeepingCentre(leftLabel);
    sizeToFitKeepingCentre(rightLabel);
    float total = 0;
    if (leftLabel) total += static_cast<float>(spacing) + static_cast<float>(leftLabel->frame().size.width);
    if (rightLabel) total += static_cast<float>(spacing) + static_cast<float>(rightLabel->frame().size.width);
    if (view) total += static_cast<float>(view->frame().size.width);
    float x = cx - total * 0.5f;
    if (leftLabel) x = placeAt(leftLabel, x, spacing);
    if (view) x = placeAt(view, x, spacing);
    if (rightLabel) placeAt(rightLabel, x, spacing);
}

void centerAroundButtonImageWithLeftLabel(UIButton& button, UILabel* leftLabel, UILabel* rightLabel, int spacing) {
    const Rect b = button.frame();
    const float cx = static_cast<float>(b.origin.x + b.size.width * 0.5);
    sizeToFitKeepingCentre(leftLabel);
    sizeToFitKeepingCentre(rightLabel);
    float total = 0;
    if (leftLabel) total += static_cast<float>(spacing) + static_cast<float>(leftLabel->frame().size.width);
    if (rightLabel) total += static_cast<float>(spacing) + static_cast<float>(rightLabel->frame().size.width);
    const EdgeInsets insets = button.imageEdgeInsets();
    UIImageView* imageView = button.imageView();
    const bool withImage = imageView && imageView->image();
    const float area = withImage ? static_cast<float>(b.size.width - insets.left - insets.right) : 0;
    total += area;
    float x = cx - total * 0.5f;
    if (leftLabel) x = placeAt(leftLabel, x, spacing);
    if (withImage) {
        EdgeInsets moved = insets;
        moved.left = std::round(x - b.origin.x);
        moved.right = std::round(insets.right - (moved.left - insets.left));
        button.setImageEdgeInsets(moved);
        x += static_cast<float>(spacing) + area;
    }
    if (rightLabel) placeAt(rightLabel, x, spacing);
}

bool touchesShouldCancelInContentView(UIScrollView&, UIView*) { return true; }

// ---- the nib's localisation key ----

void setLocalizedStringKey(UIView& view, const String& key) { view.setAssociatedValue("localizedStringKey", Value(key)); }

String localizedStringKey(const UIView& view) { return view.associatedValue("localizedStringKey").string(); }

// ---- debugging ----

String frameAsString(const UIView& view) {
    const Rect f = view.frame();
    return format("(%.1f, %.1f, %.1f, %.1f)", f.origin.x, f.origin.y, f.size.width, f.size.height);
}

void printOutSubviewHierarchy(const UIView& view) { logHierarchy(view, 0); }

void printHierarchyOfView(const UIView& view, int indent) { logHierarchy(view, indent); }

void printOutSuperviewsAndBackgrounds(const UIView& view) {
    for (const UIView* v = &view; v; v = v->superview())
        LOG_DIAG("%s %@ background %@", v->className(), frameAsString(*v),
                 v->backgroundColor() ? v->backgroundColor()->description() : String("nil"));
}

}  // namespace ViewArrangement
