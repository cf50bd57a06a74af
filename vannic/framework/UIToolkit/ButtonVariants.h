#pragma once
// The kinds of toolkit button interface files pick by class name, each changing one
// decision of the toolkit button: the label that draws the title, how the background is
// sliced, whether the content keeps its unscaled insets, or which pixels take a touch.

#include <cstdint>
#include <vector>

#include "vannic/framework/UIToolkit/Q7Button.h"

// The provider's button font does not stick, and the content insets stay unscaled.
class Q7TextButton : public Q7Button {
    DECLARE_CLASS(Q7TextButton, Q7Button)
public:
    void setup() override;
};

// Titles drawn by the tab, menu and header label styles.
class Q7TabButton : public Q7Button {
    DECLARE_CLASS(Q7TabButton, Q7Button)
public:
    void setup() override;
};

class Q7MenuButton : public Q7Button {
    DECLARE_CLASS(Q7MenuButton, Q7Button)
public:
    void setup() override;
};

class Q7HeaderButton : public Q7Button {
    DECLARE_CLASS(Q7HeaderButton, Q7Button)
public:
    void setup() override;
};

// Nine-sliced backgrounds: with cap insets from the interface file (given as a rectangle
// read as top, left, bottom, right; scaled by C_SCALING_FACTOR) or the default ones; every
// background set later is sliced again.
class Q7SlicedButton : public Q7Button {
    DECLARE_CLASS(Q7SlicedButton, Q7Button)
public:
    bool initWithCoder(NibDecoder& coder) override;
    // The localised key of the interface file is not applied to sliced buttons.
    void awakeFromNib() override;
    void setBackgroundImage(const Ref<UIImage>& image, unsigned state) override;
    virtual void setCapInsetsRect(const Rect& insets);
    const EdgeInsets& capInsets() const { return capInsets_; }
    bool useCapInsets() const { return useCapInsets_; }
    void setUseCapInsets(bool use) { useCapInsets_ = use; }

protected:
    EdgeInsets capInsets_;
    bool useCapInsets_ = false;
};

// As the sliced button with the text button's fonts and insets; its cap insets are taken
// unscaled and applied without resizing the picture for the screen.
class Q7TextSlicedButton : public Q7TextButton {
    DECLARE_CLASS(Q7TextSlicedButton, Q7TextButton)
public:
    bool initWithCoder(NibDecoder& coder) override;
    void awakeFromNib() override;
    void setBackgroundImage(const Ref<UIImage>& image, unsigned state) override;
    void setCapInsetsRect(const Rect& insets);
    const EdgeInsets& capInsets() const { return capInsets_; }
    bool useCapInsets() const { return useCapInsets_; }
    void setUseCapInsets(bool use) { useCapInsets_ = use; }

private:
    EdgeInsets capInsets_;
    bool useCapInsets_ = false;
};

// Three-sliced backgrounds: the ends keep their width, the middle stretches.
class Q7Sliced3Button : public Q7Button {
    DECLARE_CLASS(Q7Sliced3Button, Q7Button)
public:
    bool initWithCoder(NibDecoder& coder) override;
    void setBackgroundImage(const Ref<UIImage>& image, unsigned state) override;
};

class Q7TextSliced3Button : public Q7TextButton {
    DECLARE_CLASS(Q7TextSliced3Button, Q7TextButton)
public:
    bool initWithCoder(NibDecoder& coder) override;
    void setBackgroundImage(const Ref<UIImage>& image, unsigned state) override;
};

// Touches on the (mostly) transparent pixels of the normal background fall through: a
// point hits when the picture's alpha there is above 85. The mask is as large as the
// picture in points; points of the bounds outside it miss, and without a mask the bounds
// decide.
class Q7PixelPerfectButton : public Q7Button {
    DECLARE_CLASS(Q7PixelPerfectButton, Q7Button)
public:
    bool initWithCoder(NibDecoder& coder) override;
    bool pointInside(const Point& point, UIEvent* event) const override;
    // The normal background's alpha, one byte a point, rows of maskWidth; empty without
    // one.
    void makeMask();
    const std::vector<uint8_t>& mask() const { return mask_; }
    int maskWidth() const { return maskWidth_; }
    int maskHeight() const { return maskHeight_; }

private:
    std::vector<uint8_t> mask_;
    int maskWidth_ = 0;
    int maskHeight_ = 0;
};
