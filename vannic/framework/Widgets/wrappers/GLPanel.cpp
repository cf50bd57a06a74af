#include "vannic/framework/Widgets/wrappers/GLPanel.h"

#include "vannic/framework/Widgets/drawing/Animation.h"
#include "vannic/framework/Widgets/views/LayoutManager.h"

DEFINE_CLASS(GLPanel)

namespace {

constexpr float kSlideSeconds = 0.25f;

enum Edge { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8 };

struct Origin {
    int left, top;
};

// Where the panel goes for the edge; out lies fully inside the parent.
Origin slideTarget(const Drawing::Layer& panel, const Drawing::IntSize& parent, int edge, int visible, bool out) {
    const int x = panel.position.x, y = panel.position.y, w = panel.size.width, h = panel.size.height;
    switch (edge) {
        case kLeft: return {out ? 0 : visible - w, y};
        case kTop: return {x, out ? 0 : visible - h};
        case kRight: return {out ? parent.width - w : parent.width - visible, y};
        case kBottom: return {x, out ? parent.height - h : parent.height - visible};
        default: return {x, y};
    }
}

}  // namespace

void GLPanel::setVisibleOffset(int points) { visibleOffset_ = static_cast<int>(static_cast<float>(points) * Views::scalingFactor()); }

void GLPanel::togglePanel() {
    if (isSlidOut_) slideIn();
    else slideOut();
}

void GLPanel::slideOut() {
    if (isSlidOut_) return;
    Views::View* parent = handle()->superview();
    const Origin to = slideTarget(*layer(), parent ? parent->layer()->size : Drawing::IntSize{}, attachAlignment_, visibleOffset_, true);
    isSlidOut_ = true;
    animateLeftTop(to.left, to.top);
}

void GLPanel::slideIn() {
    if (!isSlidOut_) return;
    Views::View* parent = handle()->superview();
    const Origin to = slideTarget(*layer(), parent ? parent->layer()->size : Drawing::IntSize{}, attachAlignment_, visibleOffset_, false);
    isSlidOut_ = false;
    animateLeftTop(to.left, to.top);
}

void GLPanel::animateLeftTop(int left, int top) {
    Drawing::Layer* own = handle()->ownLayer();
    if (!own) return;
    Core::AutoreleaseScope scope;
    auto* slide = Core::create<Drawing::FrameAnimation>();
    slide->from = {own->position.x, own->position.y, own->size.width, own->size.height};
    slide->to = {left, top, own->size.width, own->size.height};
    slide->duration = kSlideSeconds;
    slide->timingFunction = glAnimatorInterpolateEaseOutQuad;
    own->addAnimation(slide);
}
