#pragma once
// The bottom bar's item: besides the shared item, a foreground picture, the title as the
// button's name (the plate below the button shows it; the button's picture draws its icon), its
// group on the bar from "position", and a press that locks every item of the menu, so one
// press-down performs at most one item.

#include "vannic/framework/GameScreen/ContextMenuItemView.h"

class BottomContextMenuItemView : public ContextMenuItemView {
    DECLARE_CLASS(BottomContextMenuItemView, ContextMenuItemView)
public:
    // Groups on the bar, from "position".
    enum Position : long { Left = 0, LeftUp = 1, Right = 2, Center = 3 };

    void populateMenuItem() override;
    void setTitle(const String& title) override;
    void setButtonForegroundImageName(const String& name);
    void setButtonForegroundImageURL(const String& url);
    bool setAttribute(const String& attribute, const Value& value) override;
    void buttonPressed() override;
    long position() const;
    // Only its controls take a finger: the clear square round its button and the title plate
    // leave the touch to what lies under them (a HUD button beside the bar).
    UIView* hitTest(const Point& point, UIEvent* event) override;
};

// The same item from its own interface file, chosen per item through "class".
class BottomUpContextMenuItemView : public BottomContextMenuItemView {
    DECLARE_CLASS(BottomUpContextMenuItemView, BottomContextMenuItemView)
};
