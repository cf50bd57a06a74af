#pragma once
// The wrapper of a widget push button: titles, colours, strokes and images per state,
// pictures from URLs, named modes, stacked title views, targets, and hooks that see every
// button view made.

#include <set>
#include <vector>

#include "vannic/framework/Content/Download.h"
#include "vannic/framework/Widgets/widgets/ButtonView.h"
#include "vannic/framework/Widgets/wrappers/GLImage.h"
#include "vannic/framework/Widgets/wrappers/GLLabel.h"
#include "vannic/framework/Widgets/wrappers/GLView.h"

class UIColor;
class GLButtonMode;

class GLButton : public GLView, public DownloadDelegate {
    DECLARE_CLASS(GLButton, GLView)
public:
    // A new button view, passed to every creation hook; also the "GLButton" view factory.
    static Widgets::ButtonView* makeButtonView();
    // The selector gets every button view made from now on; a nil target is ignored.
    static void addClassCreationTarget(Object* target, const std::string& action);

    Views::View* createHandleView() override;
    Widgets::ButtonView* button() const;

    // Nil titles are empty; nil colours are ignored.
    void setTitle(const String& title);
    void setTitle(const String& title, int state);
    Ref<GLLabel> titleLabel() const;
    void setTitleColor(const UIColor* color);
    void setTitleColor(const UIColor* color, int state);
    Ref<UIColor> titleColor() const;
    void setTitleStrokeColor(const UIColor* color);
    void setTitleStrokeColor(const UIColor* color, int state);
    Ref<UIColor> titleStrokeColor() const;
    void setTitleStrokeWidth(float width);
    void setTitleStrokeWidth(float width, int state);
    float titleStrokeWidth() const;
    // Nil images are the shared empty one.
    void setImage(const GLImage* image);
    void setImage(const GLImage* image, int state);
    void setBackgroundImage(const GLImage* image);
    void setBackgroundImage(const GLImage* image, int state);
    // Nil is ignored; the picture is set for the state when the file arrives.
    void setImageUrl(const String& url, int state);
    void setBackgroundImageUrl(const String& url, int state);
    void downloadComplete(Download* download) override;
    void setImageMargin(const Views::Margin& margin);
    void setImageSize(const Size& size);
    void setImageAlignment(Views::Align alignment);
    // The button's content becomes these views in a row; labels are sized to their text.
    void stackTitleViews(const Array* views, int cellSpacing);

    // The selector gets this wrapper when it takes a parameter. A nil target keeps the
    // action in place.
    void setTouchTarget(Object* target, const std::string& action);
    void setClickedTarget(Object* target, const std::string& action);
    // Adds a repeat; earlier ones keep firing too.
    void setRepeatingTarget(Object* target, const std::string& action, double delay = 0.2, double rate = 0.1);

    // Nil for a nil name; the mode is made when the button has none of that name.
    Ref<GLButtonMode> modeWithName(const String& name);
    void setModeWithName(const String& name);

private:
    void loadImageUrl(const String& url, int state, bool background);

    // Numbers of the requests not yet applied: the manager calls once per request of a file,
    // and every call lists all of this button's requests of it.
    std::set<int> pendingImages_;
    int nextImageRequest_ = 1;
};

// Edits one mode record of a button; the button's looks change when it next applies them.
class GLButtonMode : public Object {
    DECLARE_CLASS(GLButtonMode, Object)
public:
    GLButtonMode() = default;
    GLButtonMode(Widgets::ButtonView* button, Widgets::Mode* mode);

    // Null once the button is gone.
    Widgets::Mode* mode() const { return button_.get() ? mode_ : nullptr; }
    void setBackgroundImage(const GLImage* image);
    void setBackgroundImage(const GLImage* image, int state);
    void setForegroundImage(const GLImage* image);
    void setForegroundImage(const GLImage* image, int state);
    void setTitleText(const String& text);
    void setTitleText(const String& text, int state);
    // A nil source, or one whose button is gone, changes nothing.
    void copyMode(const GLButtonMode* other);

private:
    // Holds the button so the record it points into stays.
    Core::attrib<Widgets::ButtonView> button_;
    Widgets::Mode* mode_ = nullptr;
};
