#pragma once
// The floating reward label: up to five rows of an amount and its icon (a bundle picture
// or an item's thumbnail, with the item's name after the amount), and a message line.
// Placed centred on a screen point or over a board position, it pops in at half size,
// grows to full size, then rises 50 points while it fades out. The caller adds it to a
// view, animates it, and removes or reuses it. Its layout comes from its interface file.
// Main thread only.

#include <array>

#include <functional>

#include "base/PAL/VertexMath.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibView.h"

class Array;

#define ANIMATED_LABEL_VIEW_FIELDS(F)                               \
    F(Ref<UILabel>, itemMessageLabel, setItemMessageLabel)          \
    F(Ref<UILabel>, itemLabel1, setItemLabel1)                      \
    F(Ref<UILabel>, itemLabel2, setItemLabel2)                      \
    F(Ref<UILabel>, itemLabel3, setItemLabel3)                      \
    F(Ref<UILabel>, itemLabel4, setItemLabel4)                      \
    F(Ref<UILabel>, itemLabel5, setItemLabel5)                      \
    F(Ref<Q7ImageView>, itemIcon1, setItemIcon1)                    \
    F(Ref<Q7ImageView>, itemIcon2, setItemIcon2)                    \
    F(Ref<Q7ImageView>, itemIcon3, setItemIcon3)                    \
    F(Ref<Q7ImageView>, itemIcon4, setItemIcon4)                    \
    F(Ref<Q7ImageView>, itemIcon5, setItemIcon5)                    \
    F(Ref<Object>, customAnimationDelegate, setCustomAnimationDelegate)

class AnimatedLabelView : public XibView {
    DECLARE_MODEL(AnimatedLabelView, XibView, ANIMATED_LABEL_VIEW_FIELDS)
public:
    static constexpr int kMaxRows = 5;
    static constexpr double kRowHeight = 35;

    // Loads the interface file, empties the view and collects the row outlets.
    void init() override;
    // Everything hidden, no rows, fully opaque.
    void initialize();
    bool allowIPadScaling() const override { return false; }
    Size sizeThatFits(const Size& size) const override;

    int position() const { return position_; }
    const std::array<UILabel*, kMaxRows>& itemLabels() const { return itemLabels_; }
    const std::array<Q7ImageView*, kMaxRows>& itemIcons() const { return itemIcons_; }

    void setMessage(const String& text);
    // A row, red when the text's leading number is negative; nothing past the fifth.
    void setLabelWithIcon(const String& text, const Ref<UIImage>& icon);
    void setLabelWithImagePath(const String& text, const String& itemImageFileName);
    void setCoins(const String& text);
    void setGems(const String& text);
    void setExperience(const String& text);
    void setKarma(const String& text);
    void setWater(const String& text);

    // Pairs of an amount and an icon entry; an odd count leaves the view empty.
    void setupWithDataAtScreenPoint(const Array* data, const Point& point);
    void setupWithDataAtPoint(const Array* data, const Vertex& point, bool snapToGrid = true);
    // Pairs of a text object and a bundle picture or item picture name.
    void setupWithLabelsAtScreenPoint(const Array* labels, const Point& point);
    void setupWithLabelsAtPoint(const Array* labels, const Vertex& point, bool snapToGrid = true);
    // Centred on the point, overhanging the screen's sides by at most 80 points.
    void adjustFrameWithScreenPoint(const Point& point);
    // The screen point of a board position, snapped to the grid's cell centres when asked.
    static Point screenPointForVertex(const Vertex& point, bool snapToGrid);

    // Grow over a fifth of the duration (0 or less: 1.25 s), then rise and fade.
    void animate(float duration = 1.25f);
    void setLabelAnimationDelegate(const Ref<Object>& delegate) { setCustomAnimationDelegate(delegate); }
    void setLabelAnimationDidStopSelector(const String& selector) { customSetAnimationDidStopSelector_ = selector; }
    const String& customSetAnimationDidStopSelector() const { return customSetAnimationDidStopSelector_; }

private:
    void addRow(const String& text, const std::function<void(Q7ImageView&)>& icon);

    std::array<UILabel*, kMaxRows> itemLabels_{};
    std::array<Q7ImageView*, kMaxRows> itemIcons_{};
    int position_ = 0;
    String customSetAnimationDidStopSelector_;
};
