#pragma once
// The scene layer that draws a widget tree: every frame it runs the widget timers, lays the
// tree out and draws it through the render core under an orthographic camera in screen
// points (origin top left, y down); it turns the screen's touches into widget touches.
// Making one installs the widget framework's hooks (view factories, loaders of layouts,
// images and fonts, the render-core layers). Main thread only.

#include "base/platform/device/Geometry.h"
#include "vannic/framework/Scene/SceneLayer.h"
#include "vannic/framework/Widgets/events/TouchEvent.h"
#include "vannic/framework/Widgets/wrappers/GLView.h"

class Q7UISceneLayer : public SceneLayer {
    DECLARE_CLASS(Q7UISceneLayer, SceneLayer)
public:
    static Ref<Q7UISceneLayer> layerWithName(const String& name, int64_t priority);
    // A top-down camera, the UI flag, the scaling factor read anew, the hooks installed.
    Q7UISceneLayer* initWithLayerName(const String& name, int64_t priority);
    // Every UI layer installs the same hooks again.
    static void installHooks();

    // Made at the first call, the size of the oriented screen; the layer then joins the
    // current scene.
    GLView* glRootView();
    // Null until the root view is made.
    GLView* existingGlRootView() const { return glRootView_.get(); }
    void setGlRootView(GLView* view) { glRootView_ = view; }

    void setupNextFrame(double elapsed) override;
    void draw(double frameStartTime) override;
    // The view's subtree, unless its layer is hidden.
    void updateView(Views::View* view, Drawing::IntPoint screenOrigin);
    // Places the layer about its pivot and renders it.
    void drawLayer(Drawing::Layer* layer, Drawing::IntPoint screenOrigin, const Rect& clippingRect);

    // Whether the widget tree took the touch; points are in screen points. No tree yet
    // takes nothing.
    virtual bool touchBeginAtPoint(const Point& point);
    virtual bool touchMoveAtPoint(const Point& point);
    virtual bool touchEndAtPoint(const Point& point);

private:
    bool dispatchTouch(Events::TouchEvent::Phase phase, const Point& point);

    Ref<GLView> glRootView_;
};
