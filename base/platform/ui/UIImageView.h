#pragma once
// An image view: an image, a highlighted image, and a sequence of images played on the
// client clock. Image views take no touches unless told.

#include "base/platform/ui/UIView.h"

class Array;
class UIImage;

class UIImageView : public UIView {
    DECLARE_CLASS(UIImageView, UIView)
public:
    UIImageView();
    explicit UIImageView(const Rect& frame);
    // initWithImage: the frame takes the image's size.
    explicit UIImageView(const Ref<UIImage>& image);
    ~UIImageView() override;

    const Ref<UIImage>& image() const { return image_; }
    // Virtual: toolkit image views slice, tile or follow their download here.
    virtual void setImage(const Ref<UIImage>& image);
    const Ref<UIImage>& highlightedImage() const { return highlightedImage_; }
    virtual void setHighlightedImage(const Ref<UIImage>& image);
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);

    // Images (UIImage) played in turn while animating.
    const Ref<Array>& animationImages() const { return animationImages_; }
    void setAnimationImages(const Ref<Array>& images);
    // Seconds for one pass; 0 means a thirtieth of a second per image.
    double animationDuration() const { return animationDuration_; }
    void setAnimationDuration(double seconds) { animationDuration_ = seconds; }
    // 0 repeats for ever.
    long animationRepeatCount() const { return animationRepeatCount_; }
    void setAnimationRepeatCount(long count) { animationRepeatCount_ = count; }
    void startAnimating();
    void stopAnimating();
    // NO once the repeat count has been played.
    bool isAnimating() const;
    // What shows now: the animation's current image while animating, else the highlighted
    // image when highlighted and set, else the image.
    Ref<UIImage> displayedImage() const;

    Size sizeThatFits(const Size& size) const override;
    // The displayed image placed by the content mode.
    void drawRect(const Rect& rect) override;
    // Where the content mode puts an image of the size within the bounds.
    static Rect contentRect(long contentMode, const Size& imageSize, const Rect& bounds);

    bool initWithCoder(NibDecoder& coder) override;
    void describeForDump(std::string& out) const override;

private:
    double passDuration() const;
    Ref<UIImage> image_;
    Ref<UIImage> highlightedImage_;
    Ref<Array> animationImages_;
    double animationDuration_ = 0;
    double animationStart_ = 0;
    long animationRepeatCount_ = 0;
    bool animating_ = false;
    bool highlighted_ = false;
};
