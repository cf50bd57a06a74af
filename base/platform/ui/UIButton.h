#pragma once
// A button: per-state title, title colour, image and background image, where a state
// without its own value shows the normal state's; a title label and an image view laid
// out inside the content insets.

#include <map>

#include "base/platform/ui/UIControl.h"

class UIColor;
class UIImage;
class UIImageView;
class UILabel;

class UIButton : public UIControl {
    DECLARE_CLASS(UIButton, UIControl)
public:
    enum : long { TypeCustom = 0, TypeRoundedRect = 1 };

    UIButton();
    explicit UIButton(const Rect& frame);
    ~UIButton() override;
    static Ref<UIButton> buttonWithType(long type);
    long buttonType() const { return buttonType_; }

    // Virtual: toolkit buttons translate titles and re-slice backgrounds per state.
    virtual void setTitle(const String& title, unsigned state);
    String titleForState(unsigned state) const;
    void setTitleColor(const Ref<UIColor>& color, unsigned state);
    Ref<UIColor> titleColorForState(unsigned state) const;
    void setImage(const Ref<UIImage>& image, unsigned state);
    Ref<UIImage> imageForState(unsigned state) const;
    virtual void setBackgroundImage(const Ref<UIImage>& image, unsigned state);
    Ref<UIImage> backgroundImageForState(unsigned state) const;

    // For the current state.
    String currentTitle() const { return titleForState(state()); }
    Ref<UIColor> currentTitleColor() const;
    Ref<UIImage> currentImage() const;
    Ref<UIImage> currentBackgroundImage() const;

    // Made on first use, kept in step with the current state.
    UILabel* titleLabel();
    UIImageView* imageView();

    EdgeInsets contentEdgeInsets() const { return contentEdgeInsets_; }
    void setContentEdgeInsets(const EdgeInsets& insets);
    EdgeInsets titleEdgeInsets() const { return titleEdgeInsets_; }
    void setTitleEdgeInsets(const EdgeInsets& insets);
    EdgeInsets imageEdgeInsets() const { return imageEdgeInsets_; }
    void setImageEdgeInsets(const EdgeInsets& insets);
    // The image is laid out at its size times this: 1, or the factor of a layout scaled up
    // whole, whose pictures grow with their buttons.
    double imageScale() const { return imageScale_; }
    void setImageScale(double scale);

    // The image at its scaled size, centred on the content's height at its left; the title in
    // the rest (the whole content when there is no image); each within its insets.
    void layoutSubviews() override;
    // The current image and title side by side, each with its insets, all within the
    // content insets; the title as its label measures it. With neither, the toolkit's
    // empty button: 30 x 34.
    Size sizeThatFits(const Size& size) const override;
    // The background image stretched over the bounds; a rounded-rect button draws its
    // white panel. Title and image draw themselves as subviews.
    void drawRect(const Rect& rect) override;

    bool initWithCoder(NibDecoder& coder) override;
    void describeForDump(std::string& out) const override;

protected:
    void stateDidChange() override;

private:
    struct Content {
        String title;
        Ref<UIColor> titleColor;
        Ref<UIImage> image;
        Ref<UIImage> backgroundImage;
    };
    template <class T>
    T lookup(unsigned state, T Content::*field) const;
    void updateContent();

    long buttonType_ = TypeCustom;
    std::map<unsigned, Content> content_;
    Ref<UILabel> titleLabel_;
    Ref<UIImageView> imageView_;
    EdgeInsets contentEdgeInsets_;
    EdgeInsets titleEdgeInsets_;
    EdgeInsets imageEdgeInsets_;
    double imageScale_ = 1;
};
