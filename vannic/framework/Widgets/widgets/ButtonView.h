#pragma once
// The widget push button: a background, a title image and a title label whose looks follow
// the state (0 Normal, 1 Pressed, 2 Disabled) from the current named mode, and touch and
// click actions.

#include <map>
#include <string>

#include "vannic/framework/Widgets/core/Action.h"
#include "vannic/framework/Widgets/widgets/ImageView.h"
#include "vannic/framework/Widgets/widgets/LabelView.h"
#include "vannic/framework/Widgets/widgets/RepeatTouchBehavior.h"

namespace Widgets {

enum ButtonState { Normal = 0, Pressed = 1, Disabled = 2 };
inline constexpr int kButtonStates = 3;

// One named set of looks, per state.
struct Mode {
    Core::attrib<Drawing::Image> backgroundImages[kButtonStates];
    Core::attrib<Drawing::Image> foregroundImages[kButtonStates];
    std::string titleTexts[kButtonStates];
    Drawing::Color titleColors[kButtonStates] = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};
    Drawing::Color titleStrokeColors[kButtonStates] = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};
    float titleStrokeWidths[kButtonStates] = {};
    Drawing::Color titleShadowColors[kButtonStates] = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};
    Views::Point titleShadowOffsets[kButtonStates];
    float titleShadowBlurs[kButtonStates] = {};
};

class ButtonView : public Views::View {
public:
    ButtonView(const Views::Margin& margin, const Views::Size& size);
    // Margin 0, fitting its content.
    static ButtonView* create();

    // Into the content view.
    void addSubview(Views::View* view) override;
    void removeSubview(Views::View* view) override;
    // Touches are dropped while disabled.
    void handleTouch(const Events::TouchEvent& event) override;
    void touchBegan(Views::Point point, int extra) override;
    void touchMoved(Views::Point point, int extra) override;
    void touchEnded(Views::Point point, int extra) override;
    void touchCancelled(Views::Point point, int extra) override;
    void setEnabled(bool enabled) override;
    void applyAttributes(const Core::AttributeMap& attributes) override;
    // Does nothing while the view is not enabled.
    virtual void setPressed(bool pressed);

    // The per-state setters store into the current mode (strokes into the button) and show
    // the value only when that state is the current one. A null image is "none for the
    // state" (shown as the shared empty image; a pressed or disabled state dims the normal one).
    void setBackgroundImage(Drawing::Image* image, int state);
    void setForegroundImage(Drawing::Image* image, int state);
    void setTitle(const std::string& text, int state);
    void setTitleColor(const Drawing::Color& color, int state);
    void setTitleStrokeColor(const Drawing::Color& color, int state);
    void setTitleStrokeWidth(float width, int state);
    void setTitleShadowColor(const Drawing::Color& color, int state);
    void setTitleShadowOffset(const Views::Point& offset, int state);
    void setTitleShadowBlur(float blur, int state);
    // For states 0, 1 and 2 in turn.
    void setBackgroundImage(Drawing::Image* image);
    void setForegroundImage(Drawing::Image* image);
    void setTitle(const std::string& text);
    void setTitleColor(const Drawing::Color& color);
    void setTitleStrokeColor(const Drawing::Color& color);
    void setTitleStrokeWidth(float width);

    void setImageMargin(const Views::Margin& margin);
    void setImageSize(const Views::Size& size);
    void setImageAlignment(Views::Align align);
    // Base name + "_normal", "_pressed", "_disabled" into the current mode; shows the first.
    void setBackgroundImagesNamed(const std::string& name, float density);

    // Found or created with the defaults; the reference lives as long as the button.
    Mode& modeWithName(const std::string& name);
    // Shows the mode's images and title for the current state.
    void setModeWithName(const std::string& name);
    const std::string& modeName() const { return modeName_; }
    int state() const { return state_; }

    Core::attrib<Views::View> contentView;
    Core::attrib<LabelView> titleLabel;
    Core::attrib<ImageView> backgroundImageView;
    Core::attrib<ImageView> titleImageView;
    Drawing::Color titleStrokeColors[kButtonStates] = {{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}};
    float titleStrokeWidths[kButtonStates] = {};
    Core::attrib<ViewAction> touchAction;
    Core::attrib<ViewAction> clickAction;

private:
    Mode& currentMode() { return modeWithName(modeName_); }
    void applyState(int state, int testIndex, float level, bool recolourLabels);

    std::map<std::string, Mode> modes_;
    int state_ = Normal;
    std::string modeName_ = "default";
};

}  // namespace Widgets
