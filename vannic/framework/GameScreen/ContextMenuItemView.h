#pragma once
// One item of a context menu view: a button with its picture, title, details, level,
// notifier badge, progress bar and tutorial arrow, filled from the item's dictionary. A
// press performs the item once after a press-down. What the bottom bar's and the sprouting
// menu's items share; each loads its own interface file. Main thread only.

#include <map>
#include <string>

#include "base/platform/ui/CAAnimation.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/UIToolkit/Q7Button.h"
#include "vannic/framework/UIToolkit/XibView.h"

#define CONTEXT_MENU_ITEM_VIEW_FIELDS(F)                            \
    F(Ref<Q7Button>, actionButton, setActionButton)                 \
    F(Ref<UILabel>, titleLabel, setTitleLabel)                      \
    F(Ref<UILabel>, detailsLabel, setDetailsLabel)                  \
    F(Ref<UILabel>, levelLabel, setLevelLabel)                      \
    F(Ref<UIButton>, notifierButton, setNotifierButton)             \
    F(Ref<UIView>, progressView, setProgressView)                   \
    F(Ref<UIImageView>, progressBarImageView, setProgressBarImageView) \
    F(Ref<UIImageView>, buttonFrame, setButtonFrame)                \
    F(Ref<UIImageView>, tutorialArrow, setTutorialArrow)            \
    F(Mutable<Dictionary>, itemData, setItemData)                   \
    F(bool, locked, setLocked)

class ContextMenuItemView : public XibView, public CAAnimationDelegate {
    DECLARE_MODEL(ContextMenuItemView, XibView, CONTEXT_MENU_ITEM_VIEW_FIELDS)
public:
    // Locked until a press-down; remembers the button's frame.
    void init() override;

    void setItemDataAndPopulateItem(const Ref<Dictionary>& item);
    virtual void populateMenuItem();
    virtual void setTitle(const String& title);
    void setDetails(const String& details);
    void setLevel(const String& level);
    void setNotifier(const String& notifier);
    // A number from 0 to 1 fills the bar; empty text or a number above 1 hides it; a value
    // that is not a finite number changes nothing.
    void setProgress(const String& progress);
    void setButtonImageName(const String& name);
    void setButtonImageURL(const String& url);
    // The button as loaded, scaled about its centre; empty text, a negative or non-finite
    // scale changes nothing.
    void setButtonScale(const String& scale);
    void setAction(const String& action);
    bool isLeft() const;
    // The item's attributes by name; NO for one this kind of item does not take.
    virtual bool setAttribute(const String& attribute, const Value& value);

    void buttonDown();
    virtual void buttonPressed();

    String itemId() const;
    const Rect& originalFrame() const { return originalFrame_; }

    void animationDidStart(CAAnimation* animation) override;
    void animationDidStop(CAAnimation* animation, bool finished) override;

protected:
    // Reports the tap, hides the arrow and calls the item's action.
    void perform();

private:
    Rect originalFrame_;
    std::map<std::string, Value> lastAttributes_;
};
