#pragma once
// The board's context menu: every menu of the bundle's "contextMenu.json" as a named list of
// item definitions, filled for the object they act on (template values taken from the
// menu's parameters, the menu's target as the default target) and handed to the one menu
// view the file names. Items are addressed by their "id". Main thread only.

#include <vector>

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Singleton.h"
#include "vannic/framework/UIToolkit/XibView.h"

class Data;

// What every menu view answers.
class ContextMenuProtocol {
public:
    virtual void displayMenuItems(const Ref<Array>& items) = 0;
    // Each finds the view's own item by the definition's "id"; nil changes nothing.
    virtual void hideMenuItem(const Ref<Dictionary>& item) = 0;
    virtual void showMenuItem(const Ref<Dictionary>& item) = 0;
    virtual void disableMenuItem(const Ref<Dictionary>& item) = 0;
    virtual void enableMenuItem(const Ref<Dictionary>& item) = 0;
    virtual void resetMenuItems(bool animated) = 0;
    virtual void disableAllMenuItems() = 0;
    virtual void setAttribute(const String& attribute, const Value& value, const String& itemId) = 0;
    virtual Value attribute(const String& attribute, const String& itemId) = 0;
    virtual void hide() = 0;
    virtual void show() = 0;
    virtual void clear() = 0;
    virtual void setMenuTitle(const String& title) = 0;

protected:
    ~ContextMenuProtocol() = default;
};

// The declared type of the menu view: answers everything by doing nothing.
class ContextMenuViewBase : public XibView, public ContextMenuProtocol {
    DECLARE_CLASS(ContextMenuViewBase, XibView)
public:
    void displayMenuItems(const Ref<Array>&) override {}
    void hideMenuItem(const Ref<Dictionary>&) override {}
    void showMenuItem(const Ref<Dictionary>&) override {}
    void disableMenuItem(const Ref<Dictionary>&) override {}
    void enableMenuItem(const Ref<Dictionary>&) override {}
    void resetMenuItems(bool) override {}
    void disableAllMenuItems() override {}
    void setAttribute(const String&, const Value&, const String&) override {}
    Value attribute(const String&, const String&) override { return {}; }
    void hide() override {}
    void show() override {}
    void clear() override {}
    void setMenuTitle(const String&) override {}
    // The item views report the start and end of their animations by the item's id.
    virtual void setAnimationActive(const String&) {}
    virtual void setAnimationInactive(const String&) {}
};

class ContextMenu : public Object {
    DECLARE_CLASS(ContextMenu, Object)
    DECLARE_SINGLETON(ContextMenu)
public:
    static constexpr const char* kFileName = "contextMenu.json";

    // Reads the bundle's menu file; a missing or broken file leaves no menus (one log line).
    ContextMenu();
    static ContextMenu& menu() { return instance(); }

    // Made on first use from the file's view class; nil without one.
    ContextMenuViewBase* menuView();

    // The extra items go in front of the file's, in order, or at the given indexes (one per
    // extra item, ascending).
    void showMenu(const String& name, const Ref<Object>& target, const Ref<Dictionary>& params, const Ref<Array>& extraItems,
                  const std::vector<size_t>& indexes);
    void showMenu(const String& name, const Ref<Object>& target, const Ref<Dictionary>& params = {},
                  const Ref<Array>& extraItems = {}) {
        showMenu(name, target, params, extraItems, {});
    }
    void showMenuWithParams(const String& name, const Ref<Dictionary>& params) { showMenu(name, {}, params); }
    void showMenu();
    void hideMenu();
    void clearMenu();
    void setMenuTitle(const String& title);
    // Only items the file defines in the current menu.
    void hideMenuItem(const String& itemId);
    void showMenuItem(const String& itemId);
    void disableMenuItem(const String& itemId);
    void enableMenuItem(const String& itemId);
    // Any item on show, extra items too.
    void enableMenuItemKey(const String& itemId);
    void disableAllMenuItems();
    void setAttribute(const String& attribute, const Value& value, const String& itemId);
    Value objectForAttribute(const String& attribute, const String& itemId);
    void resetMenuItems();

    const String& currentMenu() const { return currentMenu_; }
    const Ref<Object>& currentTarget() const { return currentTarget_; }
    const Ref<Dictionary>& currentParams() const { return currentParams_; }
    const Ref<Dictionary>& menus() const { return menus_; }
    const ClassInfo* viewClass() const { return viewClass_; }
    // The view's hidden flag; YES without a view.
    bool isViewHidden();

    // The menus of a file's text and its view class (nil when the file names none of the
    // menu views); nil menus for text that is not a menu file.
    struct FileContents {
        Ref<Dictionary> menus;
        const ClassInfo* viewClass = nullptr;
    };
    static FileContents readMenuFile(const Data* content);
    // A controller of those menus and that view class, in place of the bundle's file.
    explicit ContextMenu(FileContents contents) : menus_(std::move(contents.menus)), viewClass_(contents.viewClass) {}
    // An item definition filled for the parameters, with the menu's target as default.
    static Ref<Dictionary> filledItem(const Dictionary& definition, const Dictionary* params, const Ref<Object>& target);
    // Calls the item's action on its target with its params; a target that is not an object,
    // an action it does not answer, or params of the wrong number or kind: nothing (logged).
    static void performItem(const Dictionary& item);

private:
    Ref<Dictionary> definitionWithId(const String& itemId) const;

    Ref<Dictionary> menus_;
    const ClassInfo* viewClass_ = nullptr;
    Ref<ContextMenuViewBase> menuView_;
    String currentMenu_;
    Ref<Object> currentTarget_;
    Ref<Dictionary> currentParams_;
    bool animatedTransition_ = false;
};
