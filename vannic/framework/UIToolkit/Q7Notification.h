#pragma once
// Toasts: a short message over a view that comes in with an animation, stays for a while,
// goes out and removes itself. Four kinds: a centred message, a banner sliding down from
// the top edge, a picture with an optional title, and a line of text with a thumbnail.
// A tap tells the delegate ("notificationWasTapped") and hides the toast at once. Main
// thread only.

#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"

class Q7Notification : public UIView {
    DECLARE_CLASS(Q7Notification, UIView)
public:
    enum Kind : int { kMessage = 0, kTopBanner = 1, kPicture = 2, kThumbnailMessage = 3 };
    static constexpr long long kDefaultDuration = 5;

    static Ref<Q7Notification> notifyWithMessage(const String& message, UIView* view, int type = kMessage,
                                                 long long duration = kDefaultDuration);
    static Ref<Q7Notification> notifyWithImage(UIImage* image, const String& title, UIView* view);
    static Ref<Q7Notification> notifyWithMessage(const String& message, UIView* view, UIImage* thumbnail);

    void initWithView(UIView* view, int type, const String& message);
    // The message's size in the 12-point system font, wrapped to up to four lines when long.
    static Size determineFrameSizeFromText(const String& text);

    void show();
    // The first hide animates out; later ones change nothing.
    void hide();
    void setupNotification();
    void showWithAnimation();
    void hideWithAnimation();
    void done();
    void drawRect(const Rect& rect) override;
    void touchesBegan(const TouchSet& touches, UIEvent* event) override;

    Object* delegate() const { return delegate_.lock().get(); }
    void setDelegate(Object* delegate) { delegate_ = WeakRef<Object>(delegate); }
    int type() const { return type_; }
    const Rect& notificationFrame() const { return notificationFrame_; }
    const Rect& labelFrame() const { return labelFrame_; }
    const Rect& titleFrame() const { return titleFrame_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void setWidth(int width) { width_ = width; }
    void setHeight(int height) { height_ = height; }
    long long alignment() const { return alignment_; }
    const String& text() const { return text_; }
    void setText(const String& text) { text_ = text; }
    const Ref<UIFont>& textFont() const { return textFont_; }
    void setTextFont(const Ref<UIFont>& font) { textFont_ = font; }
    long long duration() const { return duration_; }
    void setDuration(long long duration) { duration_ = duration; }
    const Ref<UIImage>& bg() const { return bg_; }
    void setBg(const Ref<UIImage>& bg) { bg_ = bg; }
    const Ref<UIColor>& textColor() const { return textColor_; }
    void setTextColor(const Ref<UIColor>& color) { textColor_ = color; }
    const Ref<UILabel>& label() const { return label_; }
    const Ref<UIImage>& image() const { return image_; }
    void setImage(const Ref<UIImage>& image) { image_ = image; }
    const Ref<UIImageView>& imageView() const { return imageView_; }
    bool isHiding() const { return hiding_; }

private:
    void showScaledIn();
    void hideScaledOut();

    WeakRef<Object> delegate_;
    int type_ = kMessage;
    Rect notificationFrame_;
    Rect labelFrame_;
    Rect titleFrame_;
    int width_ = 0, height_ = 0;
    int xLabelOffset_ = 0, xPadding_ = 0, yLabelOffset_ = 0, yPadding_ = 0;
    long long alignment_ = 0;
    WeakRef<UIView> enclosingView_;
    String text_;
    Ref<UIFont> textFont_;
    long long duration_ = kDefaultDuration;
    Ref<UIImage> bg_;
    Ref<UIColor> textColor_;
    Ref<UILabel> label_;
    Ref<UIImage> image_;
    Ref<UIImageView> imageView_;
    bool hiding_ = false;
};
