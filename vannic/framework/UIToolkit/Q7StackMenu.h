#pragma once
// A button that toggles a row or column of item views sliding or fading out of it in one
// of four directions. Not a view: it puts its container into the button's superview,
// just below the button. A press while it animates is ignored. Main thread only.

#include <vector>

#include "base/platform/ui/UIButton.h"

class Dictionary;

class Q7StackMenu : public Object {
    DECLARE_CLASS(Q7StackMenu, Object)
public:
    enum Direction { Left = 0, Up = 1, Right = 2, Down = 3 };
    enum Animation { Fade = 1, Slide = 2 };

    Q7StackMenu();
    ~Q7StackMenu() override;
    static Ref<Q7StackMenu> menu() { return make<Q7StackMenu>(); }

    // Parameters: "menuOffset" (point), "menuPadding", "menuDirection", "menuAnimation",
    // "animationDuration", "menuOpen".
    void setupMenu(UIButton* button, const std::vector<Ref<UIView>>& items, const Dictionary* params);
    void menuButtonPressed();
    void startMenuAnimation();
    void finishMenuAnimation();

    UIButton* menuButton() const { return menuButton_.get(); }
    const std::vector<Ref<UIView>>& itemViews() const { return itemViews_; }
    UIView* menuContainer() const { return menuContainer_.get(); }
    UIView* itemsContainer() const { return itemsContainer_.get(); }
    int menuDirection() const { return menuDirection_; }
    Point menuOffset() const { return menuOffset_; }
    int menuPadding() const { return menuPadding_; }
    int menuAnimation() const { return menuAnimation_; }
    float animationDuration() const { return animationDuration_; }
    bool menuOpen() const { return menuOpen_; }
    bool animating() const { return animating_; }
    Rect closedMenuFrame() const { return closedMenuFrame_; }
    Rect openedMenuFrame() const { return openedMenuFrame_; }

private:
    // The translation that tucks the items behind the button.
    Point closedShift() const;

    Ref<UIButton> menuButton_;
    std::vector<Ref<UIView>> itemViews_;
    Ref<UIView> menuContainer_;
    Ref<UIView> itemsContainer_;
    int menuDirection_ = Left;
    Point menuOffset_{};
    int menuPadding_ = 0;
    int menuAnimation_ = 0;
    float animationDuration_ = 0.5f;
    bool menuOpen_ = false;
    bool animating_ = false;
    Rect closedMenuFrame_{};
    Rect openedMenuFrame_{};
};
