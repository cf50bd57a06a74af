#pragma once
// The full-screen waiting view shown while the game waits for the server: a static
// processing panel, or a frame animation named by the caller whose pictures ship as
// "<name>_animation_NN" PNG or JPEG files. It swallows every touch. Main thread only.

#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibView.h"

#define PROCESSING_VIEW_FIELDS(F)                          \
    F(Ref<UIView>, dialogView, setDialogView)              \
    F(Ref<UIView>, processingView, setProcessingView)      \
    F(Ref<UIView>, animationView, setAnimationView)        \
    F(Ref<UIImageView>, backgroundImageView, setBackgroundImageView) \
    F(Ref<UIImageView>, animationImageView, setAnimationImageView)   \
    F(Ref<Q7ImageView>, guideImageView, setGuideImageView) \
    F(Ref<UILabel>, messageLabel, setMessageLabel)

class ProcessingView : public XibView {
    DECLARE_MODEL(ProcessingView, XibView, PROCESSING_VIEW_FIELDS)
public:
    static constexpr int kMaxFrames = 10;

    ProcessingView() = default;
    static Ref<UIView> view();
    // The panel keeps its scaled size, centred on the view.
    void init() override;

    void show() { showWithAnimation(String()); }
    // Empty: the static panel; else the named frame animation.
    void showWithAnimation(const String& name);
    void hide();

    void touchesBegan(const TouchSet&, UIEvent*) override {}
    void touchesMoved(const TouchSet&, UIEvent*) override {}
    void touchesEnded(const TouchSet&, UIEvent*) override {}
    void touchesCancelled(const TouchSet&, UIEvent*) override {}
};
