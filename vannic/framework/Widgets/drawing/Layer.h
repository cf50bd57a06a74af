#pragma once
// What is drawn for one widget view: its rectangle in pixels, opacity, tint, level,
// visibility, a transform about a pivot, its sublayers and the animations running on it.

#include <vector>

#include "base/PAL/VertexMath.h"
#include "vannic/framework/Widgets/core/Timer.h"
#include "vannic/framework/Widgets/drawing/Color.h"

namespace Drawing {

class Animation;
class DrawingContext;

struct IntPoint {
    int x = 0, y = 0;
    bool operator==(const IntPoint&) const = default;
};
struct IntSize {
    int width = 0, height = 0;
    bool operator==(const IntSize&) const = default;
};

// Matrices are stored row by row, points as row vectors: the translation is the last row.
Matrix4x4 identityMatrix();
// x times m in that convention.
Matrix4x4 matrixProduct(const Matrix4x4& x, const Matrix4x4& m);

class Layer;
// Makes the plain layer of every view; none until the UI scene layer installs it, and a view
// made before then has no layer of its own.
using LayerMaker = Layer* (*)();
extern LayerMaker LayerFactory;

class Layer : public Core::Object {
public:
    Layer();
    ~Layer() override;
    static Layer* defaultInstance();

    // Builds what is drawn when dirty, then draws.
    void render(DrawingContext* context);
    virtual void prepare(DrawingContext*) {}
    virtual void draw(DrawingContext*) {}

    const std::vector<Ref<Layer>>& sublayers() const { return sublayers_; }
    Layer* superlayer() const { return superlayer_; }
    void addSublayer(Layer* layer);
    void addSublayerAtBack(Layer* layer);
    // Appended when the sibling is not a sublayer.
    void insertSublayerAbove(Layer* layer, Layer* sibling);
    void insertSublayerBelow(Layer* layer, Layer* sibling);
    void removeSublayer(Layer* layer);
    void removeLastSublayer();
    void removeFirstSublayer();
    void removeAllSublayers();

    // Refused (with a line on stdout) while the animations are being stepped.
    void addAnimation(Animation* animation);
    // One step of every animation; the method of the layer's timer action.
    void animateLayer(Core::Timer* timer);
    // Drops every animation without its finish action.
    void destroyAllAnimations();
    // Every animation is applied once more at its next step after its start and then leaves,
    // running its finish action.
    void removeAllAnimations();
    const std::vector<Core::attrib<Animation>>& animations() const { return animations_; }
    Core::TimerAction* animationAction() const { return animationAction_.get(); }
    bool animating() const { return animating_; }

    IntPoint position;
    IntSize size;
    float alpha = 1.0f;
    Color tint{1, 1, 1, 1};
    float level = 0.0f;
    bool dirty = false;
    bool visible = true;
    Matrix4x4 transform = identityMatrix();
    IntPoint anchor;  // hundredths of the size, from the centre
    bool clipsToBounds = false;

private:
    void insertSublayerAt(Layer* layer, size_t index);
    void detachSublayerAt(size_t index);

    std::vector<Ref<Layer>> sublayers_;
    Layer* superlayer_ = nullptr;
    std::vector<Core::attrib<Animation>> animations_;
    Core::attrib<Core::MethodAction<Layer, Core::Timer*>> animationAction_;
    bool animating_ = false;
};

}  // namespace Drawing
