#pragma once
// The sprouting menu: the current menu's items shoot out from a point near the middle of
// the item container onto the upper half circle of radius 75 around it, each flying in a
// straight line while it pops up. No groups, bars or title; hiding single items, disabling
// all and the change-over reset do nothing here. Main thread only.

#include <vector>

#include "base/platform/foundation/NotificationCenter.h"
#include "vannic/framework/GameScreen/ContextMenu.h"
#include "vannic/framework/GameScreen/ContextMenuItemView.h"

// The sprouting menu's item: the shared item with a dimmable button and a title shadow.
class SproutingContextMenuItemView : public ContextMenuItemView {
    DECLARE_CLASS(SproutingContextMenuItemView, ContextMenuItemView)
public:
    void setOpacity(float opacity);
    void setShadowColor(const Ref<UIColor>& color);
    bool setAttribute(const String& attribute, const Value& value) override;
};

#define SPROUTING_CONTEXT_MENU_VIEW_FIELDS(F) F(Ref<UIView>, itemContainer, setItemContainer)

class SproutingContextMenuView : public ContextMenuViewBase {
    DECLARE_MODEL(SproutingContextMenuView, ContextMenuViewBase, SPROUTING_CONTEXT_MENU_VIEW_FIELDS)
public:
    static constexpr const char* kRotationNotification = "UIApplicationDidChangeStatusBarOrientationNotification";
    static constexpr const char* kRedrawNotification = "redrawSproutingContextMenu";
    static constexpr double kRadius = 75;

    // Observes the status bar's orientation changes.
    void init() override;

    void displayMenuItems(const Ref<Array>& items) override;
    void disableMenuItem(const Ref<Dictionary>& item) override;
    void enableMenuItem(const Ref<Dictionary>& item) override;
    void setAttribute(const String& attribute, const Value& value, const String& itemId) override;
    Value attribute(const String& attribute, const String& itemId) override;
    void hide() override { setHidden(true); }
    void show() override { setHidden(false); }
    void clear() override;
    bool pointInside(const Point& point, UIEvent* event) const override;

    SproutingContextMenuItemView* viewForMenuItem(const Dictionary* item) const;
    SproutingContextMenuItemView* viewForMenuItemKey(const String& itemId) const;
    bool itemViewsCurrentlyVisible() const { return !currentItemViews_.empty(); }
    void receivedRotate();
    void redrawSproutingContextMenu();
    static Point pointOnCircle(const Point& centre, double radius, double angleDegrees);
    // Item number k (from 1) of the current item views.
    Point endPointWithOriginPoint(const Point& origin, size_t itemNumber) const;
    void beginSproutSequence();

    const Ref<Array>& currentItems() const { return currentItems_; }
    const std::vector<Ref<SproutingContextMenuItemView>>& currentItemViews() const { return currentItemViews_; }
    Point sproutBeginPoint() const { return sproutBeginPoint_; }

private:
    Ref<Array> currentItems_ = Array::mutableArray();
    std::vector<Ref<SproutingContextMenuItemView>> currentItemViews_;
    Point sproutBeginPoint_;
    ObserverToken rotationObserver_;
};
