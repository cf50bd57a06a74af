#pragma once
// Two small progress views. The experience bar slides a fill image, under a shaped mask,
// over a background in one second when its percentage changes; it fills from the bottom
// up or, in horizontal mode, from the left across a zone of its width. The mini bar is a
// stretchable background with a foreground whose width follows the progress and is never
// narrower than its own picture. Main thread only.

#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/UIToolkit/XibView.h"

// Draws nothing when the view tree is rendered into a bitmap.
class NonRenderLayer : public CALayer {
    DECLARE_CLASS(NonRenderLayer, CALayer)
public:
    void renderInContext(GraphicsContext&) override {}
    bool isDrawn() const override { return false; }
};

// A part of the width in percent: where it starts and how long it is.
struct PercentRange {
    uint64_t location = 0;
    uint64_t length = 0;
};

#define RADIAL_PROGRESS_BAR_VIEW_FIELDS(F)             \
    F(Ref<UIView>, strokeColorView, setStrokeColorView) \
    F(Ref<UILabel>, strokeWidthLabel, setStrokeWidthLabel)

class RadialProgressBarView : public XibView {
    DECLARE_MODEL(RadialProgressBarView, XibView, RADIAL_PROGRESS_BAR_VIEW_FIELDS)
public:
    static constexpr const char* kFillKey = "progressFill";

    RadialProgressBarView() = default;
    bool initWithCoder(NibDecoder& coder) override;
    // The layers for code that makes the bar itself.
    void setUpLayers();
    void layoutSubviews() override;

    int progressPercent() const { return progressPercent_; }
    void setProgressPercent(int percent);
    bool horizontalFill() const { return horizontalFill_; }
    void setHorizontalFill(bool horizontal) { horizontalFill_ = horizontal; }
    PercentRange fillZonePercent() const { return fillZonePercent_; }
    void setFillZonePercent(PercentRange zone) { fillZonePercent_ = zone; }
    CALayer* backgroundLayer() const { return backgroundLayer_.get(); }
    CALayer* progressLayer() const { return progressLayer_.get(); }
    CALayer* maskLayer() const { return maskLayer_.get(); }
    // Where the fill goes for the percentage.
    Rect fillFrame(int percent) const;

private:
    void moveFill(int percent);

    int progressPercent_ = -1;
    bool horizontalFill_ = false;
    PercentRange fillZonePercent_;
    Ref<NonRenderLayer> backgroundLayer_;
    Ref<CALayer> progressLayer_;
    Ref<CALayer> maskLayer_;
};

class MiniProgressBar : public UIImageView {
    DECLARE_CLASS(MiniProgressBar, UIImageView)
public:
    explicit MiniProgressBar(const Rect& frame = Rect{});
    bool initWithCoder(NibDecoder& coder) override;
    void setup();
    void initImages();

    float progress() const { return progress_; }
    void setProgress(float progress);
    void setFrame(const Rect& frame) override;
    UIImageView* progressBar() const { return progressBar_.get(); }

private:
    float progress_ = 0;
    Ref<UIImageView> progressBar_;
    Ref<UIImage> backgroundImage_;
    Ref<UIImage> barImage_;
    Ref<UIImage> fullbarImage_;
};
