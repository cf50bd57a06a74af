#include "vannic/framework/SceneAnimation/BillboardAnimationQueue.h"

#include "base/PAL/Vertex.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Log.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"

DEFINE_CLASS(BillboardAnimationQueue)

BillboardAnimationQueue::BillboardAnimationQueue(BillboardPrimitive* billboard, const Dictionary* options)
    : billboard_(WeakRef<BillboardPrimitive>(billboard)), playbackMode_(options ? options->intForKey("playbackMode") : 0) {}

BillboardAnimationQueue::BillboardAnimationQueue(BillboardPrimitive* billboard, const Ref<Array>& animations,
                                                 const Dictionary* options)
    : BillboardAnimationQueue(billboard, options) {
    setAnimations(animations);
}

BillboardAnimationQueue::~BillboardAnimationQueue() {
    delegate_ = nullptr;
    if (currentAnimation_) {
        currentAnimation_->setDelegate(nullptr);
        currentAnimation_->stop();
    }
}

void BillboardAnimationQueue::setAnimations(const Ref<Array>& animations) {
    stop();
    animations_ = animations;
}

void BillboardAnimationQueue::play() {
    stop();
    playNextStep();
}

void BillboardAnimationQueue::playNextStep() {
    const uint64_t count = animations_ ? animations_->count() : 0;
    if (currentAnimationIndex_ >= count) {
        // An empty loop would replay nothing for ever: it ends like a play-once queue.
        if (playbackMode_ != kPlaybackLoop || count == 0) {
            if (playbackMode_ == kPlaybackLoop) LOG_DIAG("A looping billboard animation queue has no steps; it ends");
            ended();
            return;
        }
        currentAnimationIndex_ = 0;
    }
    const Dictionary* step = animations_->objectAtIndex(currentAnimationIndex_).ptr<Dictionary>();
    // The queue holds the step: its delegate call may come from inside the step's timer.
    Ref<CasualBillboardAnimation> next = make<CasualBillboardAnimation>(billboard().get(), step);
    if (currentAnimation_) currentAnimation_->setDelegate(nullptr);
    currentAnimation_ = next;
    next->setDelegate(this);
    next->play();
}

void BillboardAnimationQueue::ended() {
    if (delegate_) delegate_->animationQueueEnded(this);
}

void BillboardAnimationQueue::stop() {
    if (currentAnimation_) currentAnimation_->stop();
    currentAnimationIndex_ = 0;
    playbackStep_ = 1;
}

void BillboardAnimationQueue::animationEnded(CasualBillboardAnimation*) {
    const Ref<Object> self(this);
    currentAnimationIndex_ += static_cast<uint64_t>(playbackStep_);
    playNextStep();
}

bool BillboardAnimationQueue::isPlaying() const {
    if (animations_ && currentAnimationIndex_ < animations_->count()) return true;
    return currentAnimation_ && currentAnimation_->isPlaying();
}

Ref<BillboardAnimationQueue> BillboardAnimator::pulseAnimationWithBillboard(BillboardPrimitive* billboard, double duration,
                                                                           const Vertex& targetScale) {
    const Vertex scaleNow = billboard ? billboard->scale() : Vertex{1, 1, 1};
    Ref<Dictionary> grow = Dictionary::mutableDictionary();
    grow->setObject(VertexObj::vertexObjWithVertex(targetScale), "scale");
    grow->setObject(duration * 0.5, "duration");
    Ref<Dictionary> shrink = Dictionary::mutableDictionary();
    shrink->setObject(VertexObj::vertexObjWithVertex(scaleNow), "scale");
    shrink->setObject(duration * 0.5, "duration");
    Ref<Array> steps = Array::mutableArray();
    steps->addObject(grow);
    steps->addObject(shrink);
    Ref<Dictionary> options = Dictionary::mutableDictionary();
    options->setObject(0, "playbackMode");
    return make<BillboardAnimationQueue>(billboard, steps, options.get());
}
