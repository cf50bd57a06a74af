#pragma once
// The bottom bar: the current menu's items as buttons along the bottom edge in four groups
// (left, stacked above the left, centre, right), bars behind the groups, a name plate for
// the menu title, and a change-over from one menu to the next in steps that advance as the
// item animations report their ends: the old items scale out, the new ones are laid out and
// pop in. Touches outside the items go through to the board. Main thread only.

#include <set>
#include <string>
#include <vector>

#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/GameScreen/BottomContextMenuItemView.h"
#include "vannic/framework/GameScreen/ContextMenu.h"

// Scale animations of the menu's items, each with the view as delegate, kept on the layer
// and holding its end.
class BottomContextMenuAnimation {
public:
    BottomContextMenuAnimation() = delete;
    static void scalePopIn(UIView* view, double duration, double delay);
    static void scaleIn(UIView* view, double duration, double delay);
    static void scaleOut(UIView* view, double duration, double delay);
};

#define BOTTOM_CONTEXT_MENU_VIEW_FIELDS(F)                  \
    F(Ref<UIView>, itemContainer, setItemContainer)         \
    F(Ref<UIImageView>, leftBarView, setLeftBarView)        \
    F(Ref<UIImageView>, centerBarView, setCenterBarView)    \
    F(Ref<UIImageView>, rightBarView, setRightBarView)      \
    F(Ref<UIView>, menuNameView, setMenuNameView)           \
    F(Ref<UILabel>, menuNameLabel, setMenuNameLabel)

class BottomContextMenuView : public ContextMenuViewBase {
    DECLARE_MODEL(BottomContextMenuView, ContextMenuViewBase, BOTTOM_CONTEXT_MENU_VIEW_FIELDS)
public:
    // Steps of the change-over.
    enum Step : long { Idle = 0, ScalingOutShown = 1, ScalingOutNew = 2, PoppingIn = 3 };
    // Posted, with the view, each time the items are laid out: the screen under the bar keeps
    // its own buttons clear of them.
    static constexpr const char* kItemsLaidOutNotification = "bottomContextMenuItemsLaidOut";

    // Bars and name plate hidden.
    void init() override;
    bool allowIPadScaling() const override { return false; }

    void displayMenuItems(const Ref<Array>& items) override;
    void hideMenuItem(const Ref<Dictionary>& item) override;
    void showMenuItem(const Ref<Dictionary>& item) override;
    void disableMenuItem(const Ref<Dictionary>& item) override;
    void enableMenuItem(const Ref<Dictionary>& item) override;
    void resetMenuItems(bool animated) override;
    void disableAllMenuItems() override;
    void setAttribute(const String& attribute, const Value& value, const String& itemId) override;
    Value attribute(const String& attribute, const String& itemId) override;
    void hide() override;
    void show() override;
    void clear() override { hide(); }
    void setMenuTitle(const String& title) override;
    // The end of an animation the change-over waits for; the last one moves it on.
    void setAnimationInactive(const String& itemId) override;

    void lockMenuItems();
    BottomContextMenuItemView* viewForMenuItem(const Dictionary* item) const;
    BottomContextMenuItemView* viewForMenuItemKey(const String& itemId) const;
    void showArrowOverMenuItem(ContextMenuItemView* itemView);
    virtual const ClassInfo& contextMenuItemViewClass() const { return BottomContextMenuItemView::staticClassInfo(); }
    // The item's "class" when it names the item view class or one of its subclasses.
    const ClassInfo& contextMenuItemViewClassForItem(const Dictionary& item) const;

    void setFrame(const Rect& frame) override;
    bool pointInside(const Point& point, UIEvent* event) const override;
    void positionNewItemViews();

    const std::vector<Ref<BottomContextMenuItemView>>& currentItemViews() const { return currentItemViews_; }
    Size itemViewSize() const { return itemViewSize_; }
    bool viewSizeSet() const { return viewSizeSet_; }
    double animationDuration() const { return animationDuration_; }
    void setAnimationDuration(double seconds) { animationDuration_ = seconds; }
    bool inAnimationSequence() const { return inAnimationSequence_; }
    long animationStep() const { return animationStep_; }
    const std::multiset<std::string>& viewsBusyAnimating() const { return viewsBusyAnimating_; }
    long numLeftSideViews() const { return numLeftSideViews_; }
    long numLeftUpSideViews() const { return numLeftUpSideViews_; }
    long numRightSideViews() const { return numRightSideViews_; }
    long numCenterSideViews() const { return numCenterSideViews_; }

private:
    void calculateSubviews();
    void beginAnimationSequence(bool wasRunning);
    void stopAllAnimations();
    void scaleDownExistingSubviews();
    void scaleDownNewViewsInstantly();
    void scaleUpSubviews();
    void finishAnimationSequence();
    void performNextAnimationSequenceStep();
    void awaitAnimation(UIView* view, void (*animate)(UIView*, double, double), double duration);

    std::vector<Ref<BottomContextMenuItemView>> currentItemViews_;
    Ref<BottomContextMenuItemView> sizeItemView_;  // measured once, kept
    Size itemViewSize_;
    bool viewSizeSet_ = false;
    long numLeftSideViews_ = 0, numLeftUpSideViews_ = 0, numRightSideViews_ = 0, numCenterSideViews_ = 0;
    long numLeftSideViewsVisible_ = 0, numLeftUpSideViewsVisible_ = 0, numRightSideViewsVisible_ = 0, numCenterSideViewsVisible_ = 0;
    double animationDuration_ = 0.25;
    bool inAnimationSequence_ = false;
    long animationStep_ = Idle;
    // One id per animation the change-over added and awaits the end of.
    std::multiset<std::string> viewsBusyAnimating_;
    // Items taken off by an interruption, kept until the change-over has moved on.
    std::vector<Ref<UIView>> leavingViews_;
};
