#include "vannic/framework/Widgets/drawing/Layer.h"

#include <algorithm>
#include <cstdio>

#include "vannic/framework/Widgets/drawing/Animation.h"

namespace Drawing {

LayerMaker LayerFactory = nullptr;

Matrix4x4 identityMatrix() {
    Matrix4x4 m;
    m.setIdentity();
    return m;
}

Matrix4x4 matrixProduct(const Matrix4x4& x, const Matrix4x4& m) {
    // Row-major x times m has the memory of the column-major product m times x.
    return m.product(x);
}

Layer::Layer() = default;

Layer::~Layer() {
    destroyAllAnimations();
    removeAllSublayers();
}

Layer* Layer::defaultInstance() {
    static Layer* const instance = Core::makeDefaultInstance<Layer>();
    return instance;
}

void Layer::render(DrawingContext* context) {
    if (dirty) {
        prepare(context);
        dirty = false;
    }
    draw(context);
}

void Layer::insertSublayerAt(Layer* layer, size_t index) {
    if (!layer) return;
    layer->superlayer_ = this;
    sublayers_.insert(sublayers_.begin() + static_cast<std::ptrdiff_t>(index), Ref<Layer>(layer));
}

void Layer::detachSublayerAt(size_t index) {
    Ref<Layer> layer = std::move(sublayers_[index]);
    sublayers_.erase(sublayers_.begin() + static_cast<std::ptrdiff_t>(index));
    layer->superlayer_ = nullptr;
}

void Layer::addSublayer(Layer* layer) { insertSublayerAt(layer, sublayers_.size()); }

void Layer::addSublayerAtBack(Layer* layer) { insertSublayerAt(layer, 0); }

void Layer::insertSublayerAbove(Layer* layer, Layer* sibling) {
    auto it = std::find(sublayers_.begin(), sublayers_.end(), Ref<Layer>(sibling));
    insertSublayerAt(layer, it == sublayers_.end() ? sublayers_.size() : static_cast<size_t>(it - sublayers_.begin()) + 1);
}

void Layer::insertSublayerBelow(Layer* layer, Layer* sibling) {
    auto it = std::find(sublayers_.begin(), sublayers_.end(), Ref<Layer>(sibling));
    insertSublayerAt(layer, it == sublayers_.end() ? sublayers_.size() : static_cast<size_t>(it - sublayers_.begin()));
}

void Layer::removeSublayer(Layer* layer) {
    auto it = std::find_if(sublayers_.begin(), sublayers_.end(), [layer](const Ref<Layer>& l) { return l.get() == layer; });
    if (it != sublayers_.end()) detachSublayerAt(static_cast<size_t>(it - sublayers_.begin()));
}

void Layer::removeLastSublayer() {
    if (!sublayers_.empty()) detachSublayerAt(sublayers_.size() - 1);
}

void Layer::removeFirstSublayer() {
    if (!sublayers_.empty()) detachSublayerAt(0);
}

void Layer::removeAllSublayers() {
    std::vector<Ref<Layer>> layers = std::move(sublayers_);
    sublayers_.clear();
    for (const Ref<Layer>& layer : layers) layer->superlayer_ = nullptr;
}

void Layer::addAnimation(Animation* animation) {
    if (animating_) {
        std::printf("*** Q7UI: Cannot call addAnimation() from within animateLayer()\n");
        std::fflush(stdout);
        return;
    }
    if (!animation) return;
    const bool first = animations_.empty();
    animations_.emplace_back(animation);
    if (first) {
        Core::AutoreleaseScope scope;
        animationAction_ = Core::create<Core::MethodAction<Layer, Core::Timer*>>(this, &Layer::animateLayer);
        Core::Timer::start(animationAction_.get());
    }
}

void Layer::animateLayer(Core::Timer* timer) {
    // A finish action may drop the last reference to this layer.
    const Ref<Layer> keepAlive(this);
    const double now = timer->time();
    animating_ = true;
    std::vector<Core::attrib<Animation>> finished;
    std::vector<Core::attrib<Animation>> running;
    bool anyStarted = false;
    for (Core::attrib<Animation>& animation : animations_) {
        if (animation->startTime == 0) animation->startTime = now + animation->delay;
        if (animation->startTime > now) {
            running.push_back(std::move(animation));
            continue;
        }
        if (!anyStarted) transform = identityMatrix();
        anyStarted = true;
        animation->step(this, now);
        (animation->finished ? finished : running).push_back(std::move(animation));
    }
    animations_ = std::move(running);
    if (animations_.empty()) {
        Core::Timer::stopAll(animationAction_.get());
        animationAction_ = nullptr;
    }
    animating_ = false;
    for (Core::attrib<Animation>& animation : finished) {
        if (Core::Action<void, void*>* action = animation->finishAction.get()) action->invoke(animation->finishContext);
        animation = nullptr;
    }
}

void Layer::destroyAllAnimations() {
    if (animating_) {
        std::printf("*** Q7UI: Cannot call destroyAllAnimations() from within animateLayer()\n");
        std::fflush(stdout);
        return;
    }
    Core::Timer::stopAll(animationAction_.get());
    std::vector<Core::attrib<Animation>> dropped = std::move(animations_);
    animations_.clear();
    transform = identityMatrix();
    animationAction_ = nullptr;
}

void Layer::removeAllAnimations() {
    for (Core::attrib<Animation>& animation : animations_) animation->finished = true;
    transform = identityMatrix();
}

}  // namespace Drawing
