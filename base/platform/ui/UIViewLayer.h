#pragma once
// The layer of a view: its geometry and look are the view's, its own drawing is the
// view's drawRect, and its sublayers are the subviews' layers, then the layers added.

#include "base/platform/ui/CALayer.h"

class UIViewLayer : public CALayer {
public:
    explicit UIViewLayer(UIView* view) : view_(view) {}
    UIView* view() const { return view_; }

    Rect bounds() const override;
    void setBounds(const Rect& bounds) override;
    Point position() const override;
    void setPosition(const Point& position) override;
    AffineTransform transform() const override;
    void setTransform(const AffineTransform& transform) override;
    double opacity() const override;
    void setOpacity(double opacity) override;
    bool isHidden() const override;
    void setHidden(bool hidden) override;
    Ref<UIColor> backgroundColor() const override;
    void setBackgroundColor(const Ref<UIColor>& color) override;
    bool masksToBounds() const override;
    void setMasksToBounds(bool masks) override;
    CALayer* superlayer() const override;
    void drawInContext(GraphicsContext& context) override;

protected:
    std::vector<CALayer*> layersToRender() const override;

private:
    friend class UIView;
    UIView* view_;  // the view owns this layer and clears this when it goes
};
