#include "vannic/framework/UIToolkit/Q7Notification.h"

#include <cmath>

#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/Text.h"
#include "base/platform/ui/UIColor.h"

BEGIN_METHODS(Q7Notification)
    METHOD("show", &Q7Notification::show)
    METHOD("hide", &Q7Notification::hide)
    METHOD("done", &Q7Notification::done)
END_METHODS

namespace {
constexpr double kMargin = 2;
constexpr double kCornerRadius = 6;

// Whole points, outward, as frames are rounded before they are shown.
Rect wholePoints(const Rect& r) {
    const double x = std::floor(r.origin.x), y = std::floor(r.origin.y);
    return makeRect(x, y, std::ceil(r.origin.x + r.size.width) - x, std::ceil(r.origin.y + r.size.height) - y);
}

Rect grown(const Rect& r, double by) {
    return makeRect(r.origin.x - by, r.origin.y - by, r.size.width + 2 * by, r.size.height + 2 * by);
}

void addRoundedPanel(GraphicsContext& c, const Rect& r) {
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height, k = kCornerRadius;
    c.beginPath();
    c.moveTo({x + k, y});
    c.addArc({x + w - k, y + k}, k, -M_PI / 2, 0, true);
    c.addArc({x + w - k, y + h - k}, k, 0, M_PI / 2, true);
    c.addArc({x + k, y + h - k}, k, M_PI / 2, M_PI, true);
    c.addArc({x + k, y + k}, k, M_PI, 3 * M_PI / 2, true);
    c.closePath();
}
}  // namespace

// ---- factories ----

Ref<Q7Notification> Q7Notification::notifyWithMessage(const String& message, UIView* view, int type, long long duration) {
    Ref<Q7Notification> toast = make<Q7Notification>();
    toast->initWithView(view, type, message);
    toast->setDuration(duration);
    toast->show();
    return toast;
}

Ref<Q7Notification> Q7Notification::notifyWithImage(UIImage* image, const String& title, UIView* view) {
    Ref<Q7Notification> toast = make<Q7Notification>();
    toast->initWithView(view, kPicture, title);
    toast->setImage(Ref<UIImage>(image));
    toast->show();
    return toast;
}

Ref<Q7Notification> Q7Notification::notifyWithMessage(const String& message, UIView* view, UIImage* thumbnail) {
    Ref<Q7Notification> toast = make<Q7Notification>();
    toast->initWithView(view, kThumbnailMessage, message);
    toast->setImage(Ref<UIImage>(thumbnail));
    toast->show();
    return toast;
}

// ---- layout ----

Size Q7Notification::determineFrameSizeFromText(const String& text) {
    const Ref<UIFont> font = UIFont::systemFontOfSize(12);
    const Size line = textSize(text, font.get(), {1e9, 20}, UILabel::LineBreakByWordWrapping);
    const double w = line.width;
    for (int lines = 2; lines <= 4; ++lines) {
        if (w > 260.0 * (lines - 1) && w <= 260.0 * lines)
            return textSize(text, font.get(), {w / lines + 10, 20.0 * lines}, UILabel::LineBreakByWordWrapping);
    }
    return line;
}

void Q7Notification::initWithView(UIView* view, int type, const String& message) {
    type_ = type;
    enclosingView_ = WeakRef<UIView>(view);
    text_ = message;
    const Rect bounds = view ? view->bounds() : Rect{};
    const double cx = bounds.size.width / 2, cy = bounds.size.height / 2;
    const Size t = determineFrameSizeFromText(message);
    const double tw = t.width, th = t.height;
    switch (type) {
    case kMessage:
        xLabelOffset_ = 10, yLabelOffset_ = 7, xPadding_ = 2, yPadding_ = 1;
        labelFrame_ = makeRect(xLabelOffset_ + xPadding_, yLabelOffset_ + yPadding_, tw, th);
        notificationFrame_ = makeRect(cx - tw / 2 - xLabelOffset_, cy - th / 2 - yLabelOffset_, tw + 2 * xLabelOffset_,
                                      th + 2 * yLabelOffset_);
        alignment_ = 1;
        break;
    case kTopBanner: {
        xLabelOffset_ = 3, yLabelOffset_ = 8;
        bg_ = UIImage::imageNamed("notifbgtop");
        const Size size = bg_ ? bg_->size() : Size{};
        width_ = static_cast<int>(size.width), height_ = static_cast<int>(size.height);
        const Rect frame = view ? view->frame() : Rect{};
        labelFrame_ = makeRect(xLabelOffset_, yLabelOffset_, width_, height_);
        notificationFrame_ = makeRect((frame.size.width - width_) / 2, frame.origin.y - height_, width_, height_);
        alignment_ = 1;
        break;
    }
    case kPicture:
        xLabelOffset_ = 10, yLabelOffset_ = 7, xPadding_ = 2, yPadding_ = 0;
        if (!message.isEmpty()) {
            titleFrame_ = makeRect(xLabelOffset_ + xPadding_, yLabelOffset_ + yPadding_, 100, 20);
            labelFrame_ = makeRect(xLabelOffset_ + 20, yLabelOffset_ + 26, 64, 64);
            notificationFrame_ = makeRect(cx - 50 - xLabelOffset_, cy - 45 - yLabelOffset_, 100 + 2 * xLabelOffset_,
                                          64 + 20 + 6 + 2 * yLabelOffset_);
            alignment_ = 1;
        } else {
            labelFrame_ = makeRect(xLabelOffset_, yLabelOffset_, 64, 64);
            notificationFrame_ = makeRect(cx - 32 - xLabelOffset_, cy - 32 - yLabelOffset_, 64 + 2 * xLabelOffset_,
                                          64 + 2 * yLabelOffset_);
            alignment_ = 0;
        }
        break;
    case kThumbnailMessage:
        xLabelOffset_ = 10, yLabelOffset_ = 7, xPadding_ = 2, yPadding_ = 1;
        labelFrame_ = makeRect(xLabelOffset_, th - 10, 24, 24);
        titleFrame_ = makeRect(xLabelOffset_ + xPadding_ + 28, yLabelOffset_ + yPadding_, tw, th);
        notificationFrame_ = makeRect(cx - tw / 2 - xLabelOffset_ - 14, cy - th / 2 - yLabelOffset_ + 110, tw + 2 * xLabelOffset_ + 28,
                                      th + 2 * yLabelOffset_);
        alignment_ = 0;
        break;
    default:
        notificationFrame_ = makeRect(static_cast<int>(cx) - width_ / 2, static_cast<int>(cy) - height_ / 2, width_, height_);
        alignment_ = 0;
        break;
    }
    setFrame(grown(notificationFrame_, kMargin));
    setBackgroundColor(UIColor::clearColor());
    setAlpha(0);
    setTextFont(UIFont::systemFontOfSize(12));
    setTextColor(UIColor::colorWithWhite(1, 1));
}

void Q7Notification::setupNotification() {
    const auto makeLabel = [this](const Rect& frame) {
        Ref<UILabel> label = make<UILabel>(wholePoints(frame));
        label->setTextAlignment(static_cast<long>(alignment_));
        label->setBackgroundColor(UIColor::clearColor());
        label->setFont(textFont_);
        label->setTextColor(textColor_);
        label->setText(text_);
        label->setUserInteractionEnabled(false);
        addSubview(label.get());
        return label;
    };
    if (type_ == kPicture || type_ == kThumbnailMessage) {
        imageView_ = make<UIImageView>(labelFrame_);
        imageView_->setImage(image_);
        addSubview(imageView_.get());
        if (text_.isEmpty()) return;
        label_ = makeLabel(titleFrame_);
        label_->setLineBreakMode(UILabel::LineBreakByClipping);
        label_->setMinimumFontSize(10);
        label_->setNumberOfLines(1);
        label_->setAdjustsFontSizeToFitWidth(true);
    } else {
        label_ = makeLabel(labelFrame_);
        label_->setLineBreakMode(UILabel::LineBreakByWordWrapping);
        label_->setNumberOfLines(4);
    }
}

// ---- showing and hiding ----

void Q7Notification::show() {
    setFrame(wholePoints(frame()));
    if (Ref<UIView> view = enclosingView_.lock()) view->addSubview(this);
    setupNotification();
    showWithAnimation();
    Ref<Q7Notification> self(this);
    RunLoop::main().perform(this, [self] { self->hide(); }, static_cast<double>(duration_));
}

void Q7Notification::hide() {
    if (hiding_) return;
    hiding_ = true;
    hideWithAnimation();
}

void Q7Notification::showScaledIn() {
    setTransform(AffineTransform::makeScale(0.7, 0.7));
    Ref<Q7Notification> self(this);
    UIView::animateWithDuration(0.2, [self] {
        self->setAlpha(1);
        self->setTransform(AffineTransform::identity());
    });
}

void Q7Notification::hideScaledOut() {
    Ref<Q7Notification> self(this);
    UIView::animateWithDuration(
        0.2,
        [self] {
            self->setTransform(AffineTransform::makeScale(0.8, 0.8));
            self->setAlpha(0);
        },
        [self](bool) { self->done(); });
}

void Q7Notification::showWithAnimation() {
    Ref<Q7Notification> self(this);
    switch (type_) {
    case kMessage:
        showScaledIn();
        break;
    case kTopBanner:
        setAlpha(1);
        UIView::animateWithDuration(0.3, [self] {
            const Rect f = self->frame();
            self->setFrame(makeRect(f.origin.x, f.origin.y + self->height_, self->width_, self->height_));
        });
        break;
    case kPicture:
        UIView::animateWithDuration(0.3, [self] { self->setAlpha(1); });
        break;
    case kThumbnailMessage:
        UIView::animateWithDuration(0.3, [self] { self->setAlpha(1); });
        showScaledIn();
        break;
    default:
        break;
    }
}

void Q7Notification::hideWithAnimation() {
    Ref<Q7Notification> self(this);
    switch (type_) {
    case kMessage:
    case kThumbnailMessage:
        hideScaledOut();
        break;
    case kTopBanner:
        UIView::animateWithDuration(
            0.35,
            [self] {
                const Rect f = self->frame();
                self->setFrame(makeRect(f.origin.x, f.origin.y - self->height_, self->width_, self->height_));
                self->setAlpha(0.5);
            },
            [self](bool) { self->done(); });
        break;
    case kPicture:
        UIView::animateWithDuration(
            0.3,
            [self] {
                self->setFrame(grown(self->frame(), 4));
                for (UIView* v : {static_cast<UIView*>(self->imageView_.get()), static_cast<UIView*>(self->label_.get())}) {
                    if (!v) continue;
                    const Rect f = v->frame();
                    v->setFrame(makeRect(f.origin.x + 4, f.origin.y + 4, f.size.width, f.size.height));
                    v->setAlpha(0);
                }
                self->setAlpha(0);
            },
            [self](bool) { self->done(); });
        break;
    default:
        break;
    }
}

void Q7Notification::done() { removeFromSuperview(); }

void Q7Notification::touchesBegan(const TouchSet&, UIEvent*) {
    if (hiding_) return;
    performOptionalSelector(delegate_.lock().get(), "notificationWasTapped");
    hide();
}

// ---- background ----

void Q7Notification::drawRect(const Rect& rect) {
    if (type_ == kTopBanner || type_ > kThumbnailMessage) {
        if (bg_) bg_->drawInRect(rect);
        return;
    }
    GraphicsContext* c = UIGraphicsGetCurrentContext();
    if (!c) return;
    const double w = notificationFrame_.size.width, h = notificationFrame_.size.height;
    const Rect panel = makeRect(2, 1, w, h);
    c->saveGState();
    addRoundedPanel(*c, panel);
    c->clip();
    c->drawLinearGradient({UIColor::colorWithWhite(0.18f, 0.9f), UIColor::colorWithWhite(0, 0.95f)}, {0, 1}, {0, 0},
                          {0, panel.origin.y + h}, false, false);
    c->restoreGState();
    c->saveGState();
    c->setShadow({0, 2}, 2, UIColor::colorWithRed(0.1f, 0.1f, 0.1f, 0.6f).get());
    addRoundedPanel(*c, panel);
    c->setStrokeColor(UIColor::colorWithWhite(1, 1).get());
    c->setLineWidth(1.5);
    c->strokePath();
    addRoundedPanel(*c, makeRect(1, 0, w + 2, h + 2));
    c->setStrokeColor(UIColor::colorWithWhite(0.3f, 0.5f).get());
    c->setLineWidth(1);
    c->strokePath();
    c->restoreGState();
}
