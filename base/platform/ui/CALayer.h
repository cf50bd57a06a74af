#pragma once
// A layer: a rectangle drawn into a graphics context with a background, contents, its
// own drawing, sublayers and a border, placed in its superlayer by position, anchor point
// and transform, faded by opacity, cut by its bounds (rounded by the corner radius) or a
// mask layer. Every view has one (UIView::layer), which reads and writes the view's
// geometry; free layers keep their own. Animations added to a layer change what it shows
// (presentationValue) but never its own values. Main thread only.

#include <functional>
#include <memory>
#include <vector>

#include "base/platform/ui/CAAnimation.h"
#include "base/platform/ui/UIGeometry.h"

class GraphicsContext;
class UIColor;
class UIImage;
class UIView;
struct LayerBacking;
struct LayerState;

class CALayer : public Object {
    DECLARE_CLASS(CALayer, Object)
public:
    CALayer();
    ~CALayer() override;
    static Ref<CALayer> layer() { return make<CALayer>(); }

    // ---- geometry and look (the layer's own values) ----
    virtual Rect bounds() const;
    virtual void setBounds(const Rect& bounds);
    virtual Point position() const;
    virtual void setPosition(const Point& position);
    Point anchorPoint() const;
    void setAnchorPoint(const Point& anchor);
    virtual AffineTransform transform() const;
    virtual void setTransform(const AffineTransform& transform);
    // The transformed bounds placed around the position.
    Rect frame() const;
    void setFrame(const Rect& frame);
    virtual double opacity() const;
    virtual void setOpacity(double opacity);
    virtual bool isHidden() const;
    virtual void setHidden(bool hidden);
    virtual Ref<UIColor> backgroundColor() const;
    virtual void setBackgroundColor(const Ref<UIColor>& color);
    virtual bool masksToBounds() const;
    virtual void setMasksToBounds(bool masks);
    Ref<UIColor> borderColor() const;
    void setBorderColor(const Ref<UIColor>& color);
    double borderWidth() const;
    void setBorderWidth(double width);
    double cornerRadius() const;
    void setCornerRadius(double radius);
    // Cuts the layer to where the mask layer (in the layer's coordinates) has alpha.
    const Ref<CALayer>& mask() const { return mask_; }
    void setMask(const Ref<CALayer>& mask);
    // An image stretched over the bounds, under the layer's own drawing.
    const Ref<UIImage>& contents() const { return contents_; }
    void setContents(const Ref<UIImage>& image);
    // Contents asked for at each drawing (a GL view's read-back); replaces contents.
    void setContentsProvider(std::function<Ref<UIImage>()> provider);

    // By key path ("position.x", "transform.rotation", "opacity", ...): nil for an
    // unknown one, which setting ignores.
    Value valueForKeyPath(std::string_view keyPath) const;
    void setValueForKeyPath(const Value& value, std::string_view keyPath);

    // ---- what is shown ----
    // Counts every change to what any layer or view shows (values, hierarchy, contents,
    // animations, a view's drawing asked again), so a kept picture of a tree knows when it
    // is stale. A layer drawn while an animation runs on it, or whose contents come from a
    // provider or change by themselves, counts again as it draws: its next frame differs.
    static uint64_t displayRevision() { return displayRevision_; }
    static void displayChanged() { ++displayRevision_; }
    // A change found while drawing (an animation running, a provider's picture, particles
    // moving): the layer's next picture differs from the one drawn now.
    static void changesAsItDraws() {
        ++displayRevision_;
        ++liveRevision_;
    }
    static uint64_t liveRevision() { return liveRevision_; }
    // What the layer draws itself (its view's drawing) changed: its kept picture is stale.
    void setNeedsDisplay();
    uint64_t contentRevision() const { return contentRevision_; }
    // False for a kind that draws nothing, neither itself nor its sublayers.
    virtual bool isDrawn() const { return true; }

    // ---- hierarchy ----
    virtual CALayer* superlayer() const { return superlayer_; }
    // The layers added to this one (a view's layer draws its subviews' layers first).
    const std::vector<Ref<CALayer>>& sublayers() const { return sublayers_; }
    void addSublayer(CALayer* layer);
    void insertSublayerAtIndex(CALayer* layer, size_t index);
    void removeFromSuperlayer();

    // ---- drawing ----
    // The layer and what is in it, in its own coordinates (its bounds), as shown now.
    // A layer that cannot be drawn this way (a GL surface) overrides it to draw nothing.
    virtual void renderInContext(GraphicsContext& context);
    // The layer's own drawing over its background and contents; a view's layer runs the
    // view's drawRect here.
    virtual void drawInContext(GraphicsContext& context) {}

    // ---- animations ----
    // Adds under the key (a nil key makes a key of its own); an animation already under it
    // stops unfinished. Refused with a log line when a time or value is not a number.
    void addAnimation(CAAnimation* animation, const String& key);
    Ref<CAAnimation> animationForKey(const String& key) const;
    std::vector<String> animationKeys() const;
    // The removed animations stop unfinished.
    void removeAnimationForKey(const String& key);
    void removeAllAnimations();
    // Whether an animation of the layer is waiting to start or running now.
    bool animating() const;
    // The value the layer shows now, with its animations applied.
    Value presentationValueForKeyPath(std::string_view keyPath) const;
    // The opacity the layer shows once its animations have run: an animation that stays
    // after its end leaves its last value, one removed at its end the layer's own, one that
    // never ends its value now.
    double settledOpacity() const;

protected:
    // Everything the layer shows, from its own values; a kind with more keys adds them.
    virtual LayerState modelState() const;
    // The sublayers drawn, back to front.
    virtual std::vector<CALayer*> layersToRender() const;
    // Draws a layer of the tree placed in its superlayer's coordinates.
    static void renderPlaced(CALayer& layer, GraphicsContext& context);

private:
    static inline uint64_t displayRevision_ = 0;  // main thread only, like layers
    static inline uint64_t liveRevision_ = 0;
    friend class AnimationClock;
    friend class LayerCompositor;
    struct Animations;
    LayerState presentationState() const;
    // The background, contents, own drawing, then (when asked) the sublayers, and the border.
    void renderBody(GraphicsContext& context, const LayerState& shown, bool withSublayers = true);
    // Whether a transition runs now.
    bool inTransition() const;

    std::unique_ptr<LayerState> own_;
    CALayer* superlayer_ = nullptr;  // the superlayer owns this layer
    std::vector<Ref<CALayer>> sublayers_;
    Ref<CALayer> mask_;
    Ref<UIImage> contents_;
    std::function<Ref<UIImage>()> contentsProvider_;
    bool masksToBounds_ = false;
    std::unique_ptr<Animations> animations_;
    uint64_t contentRevision_ = 0;
    LayerBacking* backing_ = nullptr;  // the compositor's picture of the layer, owned here
};
