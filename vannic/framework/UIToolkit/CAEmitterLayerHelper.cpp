#include "vannic/framework/UIToolkit/CAEmitterLayerHelper.h"

#include "base/PAL/ConfigManager.h"
#include "base/PAL/JsonParser.h"
#include "base/PAL/ScreenMetrics.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIView.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"

BEGIN_METHODS(CAEmitterLayerHelper)
    METHOD("cleanUpParticles", static_cast<void (CAEmitterLayerHelper::*)()>(&CAEmitterLayerHelper::cleanUpParticles))
END_METHODS

namespace {
// Never destroyed: its timer must not leave the game loop during static destruction.
Ref<CAEmitterLayerHelper>& sharedEmitterHelper() {
    static auto* shared = new Ref<CAEmitterLayerHelper>();
    return *shared;
}

float scalingFactor() { return static_cast<float>(ConfigManager::instance().C_SCALING_FACTOR()); }

// The descriptions' cell lists; anything but an object is not a cell.
std::vector<Ref<CAEmitterCell>> cellsOf(const Dictionary* description) {
    std::vector<Ref<CAEmitterCell>> cells;
    const Ref<Array> entries = description->arrayForKey("emitterCells");
    if (!entries) return cells;
    for (const Value& entry : *entries)
        if (const auto* cell = entry.ptr<Dictionary>()) cells.push_back(CAEmitterLayerHelper::emitterCellWithDictionary(cell));
    return cells;
}
}  // namespace

CAEmitterLayerHelper::CAEmitterLayerHelper() {
    cleanUpParticlesSelector_ =
        GameLoopTimerSelector::timerSelectorWithTarget(this, "cleanUpParticles", 0, nullptr, kCleanUpInterval);
    GameLoopTimerSelector::addToGameLoop(cleanUpParticlesSelector_);
}

CAEmitterLayerHelper::~CAEmitterLayerHelper() {
    if (cleanUpParticlesSelector_) GameLoopTimerSelector::removeFromGameLoop(cleanUpParticlesSelector_);
}

CAEmitterLayerHelper& CAEmitterLayerHelper::instance() {
    Ref<CAEmitterLayerHelper>& shared = sharedEmitterHelper();
    if (!shared) shared = make<CAEmitterLayerHelper>();
    return *shared;
}

void CAEmitterLayerHelper::resetInstance() {
    Ref<CAEmitterLayerHelper>& shared = sharedEmitterHelper();
    if (!shared) return;
    // The timer holds its target: leave the loop before letting go.
    GameLoopTimerSelector::removeFromGameLoop(shared->cleanUpParticlesSelector_);
    shared->cleanUpParticlesSelector_ = nullptr;
    shared = nullptr;
}

bool CAEmitterLayerHelper::supportsCAEmitterLayer() {
    return ClassRegistry::hasClassNamed("CAEmitterLayer") && ClassRegistry::hasClassNamed("CAEmitterCell");
}

Ref<CAEmitterLayer> CAEmitterLayerHelper::emitterWithBundleJSON(const String& fileName, UIView* view) {
    if (!supportsCAEmitterLayer()) return nullptr;
    const Value parsed = JsonParser::parseFromBundle(fileName, false);
    return emitterWithDictionary(parsed.ptr<Dictionary>(), view);
}

Ref<CAEmitterLayer> CAEmitterLayerHelper::emitterWithDictionary(const Dictionary* d, UIView* view) {
    if (!d) return nullptr;
    Ref<CAEmitterLayer> layer = emitterWithDuration(d->doubleForKey("duration"), d->doubleForKey("lifeSpan"), view);
    if (!layer) return nullptr;
    const float factor = scalingFactor();
    layer->setBirthRate(d->floatForKey("birthRate"));
    layer->lifetime = d->floatForKey("lifetime");
    layer->velocity = d->floatForKey("velocity");
    layer->scale = d->floatForKey("scale");
    layer->emitterZPosition = d->floatForKey("emitterZPosition");
    layer->emitterSize = {d->floatForKey("emitterWidth") * factor, d->floatForKey("emitterHeight") * factor};
    layer->emitterDepth = d->floatForKey("emitterDepth");
    if (d->containsKey("emitterShape")) layer->emitterShape = d->stringForKey("emitterShape");
    if (d->containsKey("emitterMode")) layer->emitterMode = d->stringForKey("emitterMode");
    if (d->containsKey("renderMode")) layer->renderMode = d->stringForKey("renderMode");
    layer->preservesDepth = d->boolForKey("preservesDepth");
    layer->setEmitterCells(cellsOf(d));
    return layer;
}

Ref<CAEmitterLayer> CAEmitterLayerHelper::emitterWithDuration(double duration, double lifeSpan, UIView* view) {
    if (lifeSpan == 0 || !view || duration == 0) return nullptr;
    Ref<CAEmitterLayer> layer = CAEmitterLayer::emitterLayer();
    const Rect frame = view->frame();
    layer->setEmitterPosition({frame.size.width / 2, frame.size.height / 2});
    GameContextBase& context = GameContextBase::instance();
    layer->seed = static_cast<unsigned>(context.now());
    view->layer()->addSublayer(layer.get());
    RunLoop::main().perform(layer.get(), [layer] { stopEmittingAtEmitter(layer.get()); }, duration);
    instance().activeEmitters_.push_back({layer, context.nowAsDouble() + lifeSpan});
    return layer;
}

void CAEmitterLayerHelper::stopEmittingAtEmitter(CAEmitterLayer* emitter) {
    if (emitter) emitter->setBirthRate(0);
}

Ref<CAEmitterCell> CAEmitterLayerHelper::emitterCellWithDictionary(const Dictionary* d) {
    Ref<CAEmitterCell> cell = CAEmitterCell::emitterCell();
    if (!d) return cell;
    const float factor = scalingFactor();
    cell->birthRate = d->floatForKey("birthRate");
    cell->lifetime = d->floatForKey("lifetime");
    cell->lifetimeRange = d->floatForKey("lifetimeRange");
    cell->emissionLatitude = d->floatForKey("emissionLatitude");
    cell->emissionLongitude = d->floatForKey("emissionLongitude");
    cell->emissionRange = d->floatForKey("emissionRange");
    cell->velocity = d->floatForKey("velocity") * factor;
    cell->velocityRange = d->floatForKey("velocityRange") * factor;
    cell->xAcceleration = d->floatForKey("xAcceleration") * factor;
    cell->yAcceleration = d->floatForKey("yAcceleration") * factor;
    cell->zAcceleration = d->floatForKey("zAcceleration") * factor;
    cell->scale = d->floatForKey("scale") * factor * static_cast<float>(ScreenMetrics::scale());
    cell->scaleRange = d->floatForKey("scaleRange");
    cell->scaleSpeed = d->floatForKey("scaleSpeed");
    cell->spin = d->floatForKey("spin");
    cell->spinRange = d->floatForKey("spinRange");
    cell->color = UIColor::colorWithRed(d->floatForKey("colorRed"), d->floatForKey("colorGreen"), d->floatForKey("colorBlue"),
                                        d->floatForKey("colorAlpha"));
    cell->redRange = d->floatForKey("redRange");
    cell->greenRange = d->floatForKey("greenRange");
    cell->blueRange = d->floatForKey("blueRange");
    cell->alphaRange = d->floatForKey("alphaRange");
    cell->redSpeed = d->floatForKey("redSpeed");
    cell->greenSpeed = d->floatForKey("greenSpeed");
    cell->blueSpeed = d->floatForKey("blueSpeed");
    cell->alphaSpeed = d->floatForKey("alphaSpeed");
    const String texture = d->stringForKey("textureName");
    if (!texture.isEmpty()) cell->contents = UIImage::nonCachedImageNamed(texture);
    cell->emitterCells = cellsOf(d);
    return cell;
}

Ref<CAKeyframeAnimation> CAEmitterLayerHelper::emitterPositionAnimation() {
    return CAKeyframeAnimation::animationWithKeyPath("emitterPosition");
}

void CAEmitterLayerHelper::cleanUpParticles(bool force) {
    if (activeEmitters_.empty()) return;
    const double now = GameContextBase::instance().nowAsDouble();
    std::vector<ActiveEmitter> kept;
    std::vector<ActiveEmitter> expired;
    for (ActiveEmitter& entry : activeEmitters_) (force || entry.expiry <= now ? expired : kept).push_back(std::move(entry));
    activeEmitters_ = std::move(kept);
    for (const ActiveEmitter& entry : expired) entry.layer->removeFromSuperlayer();
}
