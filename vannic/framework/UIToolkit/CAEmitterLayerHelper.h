#pragma once
// Particle effects from JSON descriptions in the bundle, played as emitter layers on
// ordinary views: emission stops after the description's duration, and the layer leaves
// the screen at the first clean-up after its life span. The clean-up is a 10-second
// game-loop timer of the shared helper. Main thread only.

#include <vector>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/CAAnimation.h"
#include "base/platform/ui/CAEmitterLayer.h"
#include "base/platform/ui/UIImage.h"

class GameLoopTimerSelector;
class UIView;

class CAEmitterLayerHelper : public Object {
    DECLARE_CLASS(CAEmitterLayerHelper, Object)
public:
    static constexpr double kCleanUpInterval = 10;

    CAEmitterLayerHelper();
    ~CAEmitterLayerHelper() override;
    // Created on first use; its clean-up timer joins the game loop then.
    static CAEmitterLayerHelper& instance();
    // Drops the shared helper and takes its timer out of the game loop; for tests.
    static void resetInstance();

    // nil for a missing file, or one that is not a JSON object.
    Ref<CAEmitterLayer> emitterWithBundleJSON(const String& fileName, UIView* view);
    // nil unless both "duration" and "lifeSpan" are above 0 and there is a view.
    Ref<CAEmitterLayer> emitterWithDictionary(const Dictionary* description, UIView* view);
    static Ref<CAEmitterLayer> emitterWithDuration(double duration, double lifeSpan, UIView* view);
    static void stopEmittingAtEmitter(CAEmitterLayer* emitter);
    // Entries that are not objects are left out of the cell's sub-cells.
    static Ref<CAEmitterCell> emitterCellWithDictionary(const Dictionary* description);
    static bool supportsCAEmitterLayer();
    static Ref<CAKeyframeAnimation> emitterPositionAnimation();

    // Removes the emitters whose life span has passed on the game clock, or all of them.
    void cleanUpParticles(bool force);
    void cleanUpParticles() { cleanUpParticles(false); }

    size_t activeEmitterCount() const { return activeEmitters_.size(); }
    GameLoopTimerSelector* cleanUpParticlesSelector() const { return cleanUpParticlesSelector_.get(); }

private:
    struct ActiveEmitter {
        Ref<CAEmitterLayer> layer;
        double expiry;  // game-clock seconds
    };
    std::vector<ActiveEmitter> activeEmitters_;
    Ref<GameLoopTimerSelector> cleanUpParticlesSelector_;
};
