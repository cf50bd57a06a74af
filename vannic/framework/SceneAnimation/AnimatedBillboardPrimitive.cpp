#include "vannic/framework/SceneAnimation/AnimatedBillboardPrimitive.h"

#include <algorithm>
#include <cmath>

#include "vannic/framework/Scene/DriveEngine.h"
#include "vannic/framework/Scene/DriveScene.h"
#include "vannic/framework/Scene/SceneGeometry.h"
#include "vannic/framework/Scene/SceneLayer.h"

DEFINE_CLASS(AnimatedBillboardDelegate)
DEFINE_CLASS(AnimatedBillboardPrimitive)

namespace {
// The projections of the scene layer the billboard is in at the moment it asks.
class BillboardLayerProjection : public BillboardSceneLayer {
public:
    explicit BillboardLayerProjection(Primitive* billboard) : billboard_(billboard) {}
    Point screenPointOf(const Vertex& worldPoint) override {
        SceneLayer* layer = this->layer();
        return layer ? layer->screenCoordinatesForVertex(worldPoint) : Point{};
    }
    Vertex worldPointOf(const Point& screenPoint) override {
        SceneLayer* layer = this->layer();
        return layer ? layer->worldPointFromScreenPoint(screenPoint, 0, 0, 0) : Vertex{};
    }

private:
    SceneLayer* layer() const {
        Ref<Primitive> billboard = billboard_.lock();
        return billboard ? billboard->sceneLayerPtr() : nullptr;
    }
    WeakRef<Primitive> billboard_;
};
}  // namespace

void AnimatedBillboardPrimitive::animate(const Ref<BillboardAnimation>& animation) {
    animation_ = animation;
    if (!animation_) return;
    animation_->setSceneLayer(make<BillboardLayerProjection>(this));
    animation_->startWith(presentState());
}

BillboardAnimationState AnimatedBillboardPrimitive::presentState() {
    const float alpha = std::clamp(color().a * 255.0f, 0.0f, 255.0f);
    return BillboardAnimationState{position(), offset(), width(), height(), static_cast<float>(static_cast<int>(alpha))};
}

void AnimatedBillboardPrimitive::draw() {
    if (!animation_) {
        if (visible_) BillboardPrimitive::draw();
        return;
    }
    Ref<BillboardAnimation> animation = animation_;
    const bool wasStarted = animation->hasStarted();
    // What the animation does not move stays as others last set it.
    animation->setBillboardState(presentState());
    animation->update();
    Vertex p = animation->position();
    Vertex o = animation->offset();
    // An animated height goes into the offset; a billboard left in place keeps its own.
    if (animation->positionIsAnimated() && p.y >= 0) o.y = p.y;
    p.y = 0;
    if (p.x != position().x || p.z != position().z) {
        if (DriveScene* scene = DriveEngine::currentScene()) scene->dirtyBillboardSort();
        setPosition(p);
    }
    if (!sameVertex(offset(), o)) setOffset(o);
    const ColorF& c = color();
    setColor(ColorF{c.r, c.g, c.b, std::floor(std::clamp(animation->alpha(), 0.0f, 255.0f)) / 255.0f});
    // A size change rebuilds the quad; most animations leave the size alone.
    if (const float w = animation->width(); w != width()) setWidth(w);
    if (const float h = animation->height(); h != height()) setHeight(h);
    setTextureFile(animation->texture());
    if (visible_) BillboardPrimitive::draw();
    if (animation->hasEnded()) {
        animation_ = nullptr;
        animationEnded();
        if (Ref<AnimatedBillboardDelegate> delegate = delegate_) delegate->animationEnded(this);
    } else if (!wasStarted && animation->hasStarted()) {
        animationStarted();
        if (Ref<AnimatedBillboardDelegate> delegate = delegate_) delegate->animationStarted(this);
    }
}
