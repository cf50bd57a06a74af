#pragma once
// A horizontally scrolling bar of category tabs. A tab may own subtabs: opening it widens
// it so they show inside it while the tabs after it slide right, and the bar scrolls the
// open group into view. Tapping a tab or subtab performs its action; one object can hear
// before and one after every change of the open tab. Taps during a change are ignored.
// Main thread only.

#include <vector>

#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UIScrollView.h"
#include "vannic/framework/UIToolkit/Q7Button.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"
#include "vannic/framework/UIToolkit/XibView.h"

class ScrollableTabView;

#define SCROLLABLE_TAB_FIELDS(F)                                 \
    F(Ref<Q7Button>, tabButton, setTabButton)                    \
    F(Ref<UIView>, selectedBackground, setSelectedBackground)    \
    F(Ref<UIView>, rightArrowCap, setRightArrowCap)              \
    F(Ref<UIImageView>, divider, setDivider)                     \
    F(Ref<UIImageView>, subdivider, setSubdivider)

class ScrollableTab : public XibView {
    DECLARE_MODEL(ScrollableTab, XibView, SCROLLABLE_TAB_FIELDS)
public:
    ScrollableTab() = default;
    // Loads the tab; the pictures are item-category file names.
    void initWithId(int id, const String& imagePath, const String& selectedImagePath, Object* target, const String& action,
                    const Value& argument, const std::vector<Ref<ScrollableTab>>& subtabs);

    void buttonTapped();
    // The nearest ancestor that is a bar; nil when none.
    static ScrollableTabView* scrollableTabView(UIView* view);
    void selected();
    void deselected();
    void showDivider() { setShown(divider_.get(), true); }
    void hideDivider() { setShown(divider_.get(), false); }
    void showSubdivider() { setShown(subdivider_.get(), true); }
    void hideSubdivider() { setShown(subdivider_.get(), false); }
    // Every subview at every depth scaled by C_SCALING_FACTOR.
    static void scaleFrameForSubviewsOfView(UIView* view);

    int id() const { return id_; }
    const Ref<Object>& target() const { return target_; }
    const String& action() const { return action_; }
    const Value& argument() const { return argument_; }
    const std::vector<Ref<ScrollableTab>>& subtabs() const { return subtabs_; }
    const String& imagePath() const { return imagePath_; }
    const String& selectedImagePath() const { return selectedImagePath_; }
    bool isSelected() const { return isSelected_; }

private:
    static void setShown(UIView* view, bool shown) {
        if (view) view->setHidden(!shown);
    }
    int id_ = 0;
    Ref<Object> target_;
    String action_;
    Value argument_;
    std::vector<Ref<ScrollableTab>> subtabs_;
    String imagePath_;
    String selectedImagePath_;
    bool isSelected_ = false;
};

class ScrollableTabView : public UIScrollView, public UIScrollViewDelegate {
    DECLARE_CLASS(ScrollableTabView, UIScrollView)
public:
    static constexpr double kChangeDuration = 0.25;

    ScrollableTabView() { setUp(); }
    explicit ScrollableTabView(const Rect& frame) : UIScrollView(frame) { setUp(); }
    bool initWithCoder(NibDecoder& coder) override;

    void setupWithCategories(const std::vector<Ref<ScrollableTab>>& tabs);
    void addTab(ScrollableTab* tab);
    void addSubtabsForTab(ScrollableTab* tab);
    void adjustRightArrowCap(UIView* arrow);
    void expandTab(ScrollableTab* tab);
    void setActiveTabOrSubtab(ScrollableTab* tab);
    void hideVisibleSubtabs();
    void showNewSubtabs();
    void collapseSelectedTab();
    void animationDidStop(const String& name, bool finished, const Value& context);
    void adjustContentSizeAndOffset();
    void keepSubtabsInView();
    void keepSubtabsInViewDidStop();
    void correctOverextension();
    void correctOverextensionDidStop();
    void resizeContentToFit();
    void scrollViewDidEndScrollingAnimation(UIScrollView&) override { resizeContentToFit(); }
    void triggerTabAction(ScrollableTab* tab);
    void setBeforeChangeTrigger(Object* object, const String& selector, const Value& argument);
    void setAfterChangeTrigger(Object* object, const String& selector, const Value& argument);
    void triggerBeforeChangeEvent();
    void triggerAfterChangeEvent();
    void deselectSelectedTab();
    void refreshDividers();
    ScrollableTab* nextTopLevelTab() const;
    ScrollableTab* previousTopLevelTab() const;
    static float widthOfSubtabs(const ScrollableTab* tab);
    bool isTopLevelTab(const ScrollableTab* tab) const;
    static Rect frameForViewWithXOffset(const UIView& view, float offset);
    static Rect frameForViewWithWidthAdjustment(const UIView& view, float adjustment);
    static Rect frameForViewWithWidth(const UIView& view, float width);

    const std::vector<Ref<ScrollableTab>>& topLevelTabs() const { return topLevelTabs_; }
    ScrollableTab* selectedTab() const { return selectedTab_.get(); }
    ScrollableTab* nextSelectedTab() const { return nextSelectedTab_.get(); }
    ScrollableTab* activeTabOrSubtab() const { return activeTabOrSubtab_.get(); }
    bool animationLock() const { return animationLock_; }
    float distanceToShift() const { return distanceToShift_; }
    float currentPosition() const { return currentPosition_; }

private:
    struct Trigger {
        Ref<Object> object;
        String selector;
        Value argument;
    };
    void setUp();
    static void fire(const Trigger& trigger);
    // A 0.25 s view animation of the curve that ends in the selector.
    void animate(const char* name, long curve, const char* didStop, const std::function<void()>& changes);
    // The top-level tabs after the open one move by dx.
    void shiftTabsAfterSelected(float dx);

    std::vector<Ref<ScrollableTab>> topLevelTabs_;
    Ref<ScrollableTab> selectedTab_;
    Ref<ScrollableTab> nextSelectedTab_;
    Ref<ScrollableTab> activeTabOrSubtab_;
    std::vector<Ref<ScrollableTab>> subtabsToHide_;
    bool animationLock_ = false;
    float distanceToShift_ = 0;
    float currentPosition_ = 0;
    bool isViewableInScreen_ = false;
    bool isNotOverextended_ = false;
    Trigger beforeChange_;
    Trigger afterChange_;
};
