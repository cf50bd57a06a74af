#pragma once
// Particle emitters as layers: cells describe particles (rate, lifetime, motion, scale,
// spin, colour, picture), the layer where and how fast they come. Nothing is stepped:
// every drawing works out from the clock which particles live and where they are, each
// particle's random spread coming from the layer's seed and its own number, so the same
// moment always draws the same picture. Particles fly in the layer's plane (z ignored).

#include <vector>

#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIImage.h"

class CAEmitterCell : public Object {
    DECLARE_CLASS(CAEmitterCell, Object)
public:
    static Ref<CAEmitterCell> emitterCell() { return make<CAEmitterCell>(); }
    ~CAEmitterCell() override;

    String name;
    bool enabled = true;
    float birthRate = 0;  // particles per second
    float lifetime = 0;
    float lifetimeRange = 0;
    float emissionLatitude = 0;
    float emissionLongitude = 0;  // radians in the layer's plane, 0 along +x, growing clockwise
    float emissionRange = 0;
    float velocity = 0;
    float velocityRange = 0;
    float xAcceleration = 0, yAcceleration = 0, zAcceleration = 0;
    float scale = 1;
    float scaleRange = 0;
    float scaleSpeed = 0;
    float spin = 0;
    float spinRange = 0;
    Ref<UIColor> color;  // white when nil
    float redRange = 0, greenRange = 0, blueRange = 0, alphaRange = 0;
    float redSpeed = 0, greenSpeed = 0, blueSpeed = 0, alphaSpeed = 0;
    Ref<UIImage> contents;  // the particle's picture; nothing is drawn without one
    std::vector<Ref<CAEmitterCell>> emitterCells;  // kept, not emitted
};

class CAEmitterLayer : public CALayer {
    DECLARE_CLASS(CAEmitterLayer, CALayer)
public:
    CAEmitterLayer();
    static Ref<CAEmitterLayer> emitterLayer() { return make<CAEmitterLayer>(); }

    // Animatable under the key path "emitterPosition".
    Point emitterPosition() const;
    void setEmitterPosition(const Point& position);
    float emitterZPosition = 0;
    Size emitterSize;
    float emitterDepth = 0;
    // "point" (the default), "line", "rectangle", "circle", "cuboid", "sphere".
    String emitterShape = "point";
    String emitterMode = "volume";
    // "additive" adds particles' light; the others draw them over each other, oldest first.
    String renderMode = "unordered";
    bool preservesDepth = false;
    // Multiplies every cell's rate; a change counts from now on, particles born live on.
    float birthRate() const { return birthRate_; }
    void setBirthRate(float rate);
    float lifetime = 1;  // multipliers of the cells' values
    float velocity = 1;
    float scale = 1;
    float spin = 1;
    unsigned seed = 0;
    const std::vector<Ref<CAEmitterCell>>& emitterCells() const { return cells_; }
    void setEmitterCells(std::vector<Ref<CAEmitterCell>> cells) {
        cells_ = std::move(cells);
        setNeedsDisplay();
    }

    struct Particle {
        size_t cell;
        Point position;
        double scale;
        double angle;
        float red, green, blue, alpha;
    };
    // The particles alive now, oldest first (at most kMaxParticles, the youngest kept).
    std::vector<Particle> particles() const;
    static constexpr size_t kMaxParticles = 5000;

    void drawInContext(GraphicsContext& context) override;

private:
    struct RateChange {
        double time;
        double rate;
    };
    float birthRate_ = 1;
    std::vector<RateChange> rates_;  // the layer's birth rate from each time on
    std::vector<Ref<CAEmitterCell>> cells_;
};
