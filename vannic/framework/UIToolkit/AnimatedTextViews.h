#pragma once
// Short-lived views over a screen, from their interface files: a coloured one-line text
// that pops up at a screen point, bounces, floats up fading and removes itself (a large
// variant differs only by its file); and an item's thumbnail with its quantity, whose label
// takes the largest font that fits whenever the frame changes. Main thread only.

#include "base/platform/ui/UILabel.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/XibView.h"

class ItemBase;
class UIColor;

#define ANIMATED_TEXT_LABEL_VIEW_FIELDS(F)                              \
    F(Ref<UILabel>, textOnlyLabel, setTextOnlyLabel)                    \
    F(Ref<Object>, customAnimationDelegate, setCustomAnimationDelegate) \
    F(String, customSetAnimationDidStopSelector, setCustomSetAnimationDidStopSelector)

class AnimatedTextLabelView : public XibView {
    DECLARE_MODEL(AnimatedTextLabelView, XibView, ANIMATED_TEXT_LABEL_VIEW_FIELDS)
public:
    static constexpr int kDefaultEdgeSpace = 80;

    void init() override;
    virtual void initialize();
    bool allowIPadScaling() const override { return false; }

    // An empty text only empties the label and leaves the view where it is.
    void setupWithText(const String& text, UIColor* color, const Point& screenPoint, int edgeSpace = kDefaultEdgeSpace);
    // Centred on the point, sticking out of the screen by at most the edge space each side.
    void adjustFrameWithScreenPoint(const Point& screenPoint, int edgeSpace = kDefaultEdgeSpace);
    // Pop (0.35 s), bounce back (0.15 s), float 50 points up fading (0.75 s), then gone.
    void animate();
    void deflateAfterInflation(const String& animationID, bool finished, const Value& context);
    void floatUpAfterBounce(const String& animationID, bool finished, const Value& context);
    void cleanupAfterAnimation(const String& animationID, bool finished, const Value& context);

    void setLabelAnimationDelegate(Object* delegate) { setCustomAnimationDelegate(Ref<Object>(delegate)); }
    void setLabelAnimationDidStopSelector(const String& selector) { setCustomSetAnimationDidStopSelector(selector); }
};

class AnimatedTextLargeLabelView : public AnimatedTextLabelView {
    DECLARE_CLASS(AnimatedTextLargeLabelView, AnimatedTextLabelView)
};

#define ANIMATED_REWARD_ITEM_VIEW_FIELDS(F)                      \
    F(Ref<Q7ImageView>, rewardItemImageView, setRewardItemImageView) \
    F(Ref<UILabel>, quantityLabel, setQuantityLabel)

class AnimatedRewardItemView : public XibView {
    DECLARE_MODEL(AnimatedRewardItemView, XibView, ANIMATED_REWARD_ITEM_VIEW_FIELDS)
public:
    static constexpr int kMinFontSize = 4;
    static constexpr int kMaxFontSize = 64;

    static Ref<AnimatedRewardItemView> showViewWithItem(ItemBase* item, int quantity);
    void initWithItem(ItemBase* item, int quantity);
    // The thumbnail of the item's picture and "x<quantity>".
    void setupWithRewardItem(ItemBase* item, int quantity);

    // Refits the quantity label's font to its frame.
    void setFrame(const Rect& frame) override;
    // The label's font face at the largest size that fits less one, never below the minimum.
    void sizeLabel(UILabel* label, const Rect& rect);
    // One above the largest size in [minimum, maximum] at which the text stays on one line
    // within the size (or that largest size itself); minimum when none fits, 0 when
    // maximum < minimum.
    static int binarySearchForFontSizeForText(const String& text, int minFontSize, int maxFontSize, const Size& size,
                                              const String& fontName);
};
