#pragma once
// The context menu under the game screen: which named menu is up, for which target and
// parameters, with which extra items in front of its fixed ones, which fixed items are
// hidden, shown or changed, and its title. Until the menu's view exists it keeps that
// state and a log of the requests since the current menu was shown, which is what the
// view will read.

#include <string>
#include <vector>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Singleton.h"

class ContextMenu : public Object {
    DECLARE_CLASS(ContextMenu, Object)
    DECLARE_SINGLETON(ContextMenu)
public:
    struct Request {
        enum class Kind { Show, Hide, ShowItem, Attribute, Title, ButtonMask, DisableAll, Enable };
        Kind kind;
        String name;          // the menu, or the item id
        Ref<Object> target;   // Show
        Ref<Dictionary> params;
        Ref<Array> items;     // Show: the extra items in order
        String key;           // Attribute
        Value value;          // Attribute, Title (nil clears), ButtonMask (the mask image)
    };

    ContextMenu() = default;

    // A new menu: the fixed items come back visible and with their own attributes.
    virtual void showMenu(const String& name, const Ref<Object>& target, const Ref<Dictionary>& params,
                          const Ref<Array>& extraItems = {});
    virtual void hideMenuItem(const String& itemId);
    virtual void showMenuItem(const String& itemId);
    virtual void setAttribute(const String& itemId, const String& key, const Value& value);
    virtual void setTitle(const Value& title);
    // The tutorial's limit: every item disabled, then the allowed ones enabled again.
    virtual void disableAllMenuItems();
    virtual void enableMenuItemKey(const String& itemId);
    // The item's button shows the mask image over its background.
    virtual void setButtonMask(const String& itemId, const String& maskImage);

    const String& currentMenuName() const { return currentMenuName_; }
    const Ref<Object>& currentTarget() const { return currentTarget_; }
    const Ref<Dictionary>& currentParams() const { return currentParams_; }
    bool isItemHidden(const String& itemId) const;
    const Value& title() const { return title_; }
    // Whether the menu's view is hidden (it is shown with the game screen).
    bool isViewHidden() const { return viewHidden_; }
    void setViewHidden(bool hidden) { viewHidden_ = hidden; }

    const std::vector<Request>& requests() const { return requests_; }
    void clearRequests() { requests_.clear(); }

private:
    String currentMenuName_;
    Ref<Object> currentTarget_;
    Ref<Dictionary> currentParams_;
    std::vector<std::string> hiddenItems_;
    Value title_;
    bool viewHidden_ = false;
    std::vector<Request> requests_;
};
