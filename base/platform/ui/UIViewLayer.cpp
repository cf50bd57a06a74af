#include "base/platform/ui/UIViewLayer.h"

#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIView.h"

CALayer* UIView::layer() const {
    if (!layer_) layer_ = make<UIViewLayer>(const_cast<UIView*>(this));
    return layer_.get();
}

void UIView::detachLayer() {
    if (!layer_) return;
    // Whoever still holds the layer keeps a free layer with the view's last look.
    auto* l = static_cast<UIViewLayer*>(layer_.get());
    const Rect b = bounds();
    const Point c = center();
    const AffineTransform t = transform_;
    const double a = alpha_;
    const bool h = hidden_;
    const Ref<UIColor> bg = backgroundColor_;
    const bool clips = clipsToBounds_;
    l->view_ = nullptr;
    l->setBounds(b);
    l->setPosition(c);
    l->setTransform(t);
    l->setOpacity(a);
    l->setHidden(h);
    l->setBackgroundColor(bg);
    l->setMasksToBounds(clips);
}

Rect UIViewLayer::bounds() const { return view_ ? view_->bounds() : CALayer::bounds(); }
void UIViewLayer::setBounds(const Rect& bounds) { view_ ? view_->setBounds(bounds) : CALayer::setBounds(bounds); }
Point UIViewLayer::position() const { return view_ ? view_->center() : CALayer::position(); }
void UIViewLayer::setPosition(const Point& position) {
    view_ ? view_->setCenter(position) : CALayer::setPosition(position);
}
AffineTransform UIViewLayer::transform() const { return view_ ? view_->transform() : CALayer::transform(); }
void UIViewLayer::setTransform(const AffineTransform& transform) {
    view_ ? view_->setTransform(transform) : CALayer::setTransform(transform);
}
double UIViewLayer::opacity() const { return view_ ? view_->alpha() : CALayer::opacity(); }
void UIViewLayer::setOpacity(double opacity) { view_ ? view_->setAlpha(opacity) : CALayer::setOpacity(opacity); }
bool UIViewLayer::isHidden() const { return view_ ? view_->isHidden() : CALayer::isHidden(); }
void UIViewLayer::setHidden(bool hidden) { view_ ? view_->setHidden(hidden) : CALayer::setHidden(hidden); }
Ref<UIColor> UIViewLayer::backgroundColor() const {
    return view_ ? view_->backgroundColor() : CALayer::backgroundColor();
}
void UIViewLayer::setBackgroundColor(const Ref<UIColor>& color) {
    view_ ? view_->setBackgroundColor(color) : CALayer::setBackgroundColor(color);
}
bool UIViewLayer::masksToBounds() const { return view_ ? view_->clipsToBounds() : CALayer::masksToBounds(); }
void UIViewLayer::setMasksToBounds(bool masks) {
    view_ ? view_->setClipsToBounds(masks) : CALayer::setMasksToBounds(masks);
}

CALayer* UIViewLayer::superlayer() const {
    if (view_ && view_->superview()) return view_->superview()->layer();
    return CALayer::superlayer();
}

void UIViewLayer::drawInContext(GraphicsContext& context) {
    if (!view_) return;
    UIGraphicsPushContext(&context);
    view_->drawRect(view_->bounds());
    UIGraphicsPopContext();
}

std::vector<CALayer*> UIViewLayer::layersToRender() const {
    std::vector<CALayer*> out;
    if (view_) {
        out.reserve(view_->subviews().size() + sublayers().size());
        for (const Ref<UIView>& v : view_->subviews()) out.push_back(v->layer());
    }
    for (const Ref<CALayer>& l : sublayers()) out.push_back(l.get());
    return out;
}
