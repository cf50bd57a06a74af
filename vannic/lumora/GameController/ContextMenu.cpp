#include "vannic/lumora/GameController/ContextMenu.h"

#include <algorithm>

DEFINE_CLASS(ContextMenu)

void ContextMenu::showMenu(const String& name, const Ref<Object>& target, const Ref<Dictionary>& params,
                           const Ref<Array>& extraItems) {
    currentMenuName_ = name;
    currentTarget_ = target;
    currentParams_ = params;
    hiddenItems_.clear();
    // The log covers the menu now up: a session of selections must not grow it, nor keep
    // the cells and targets of menus long gone.
    requests_.clear();
    requests_.push_back({Request::Kind::Show, name, target, params, extraItems, {}, {}});
}

void ContextMenu::hideMenuItem(const String& itemId) {
    if (!isItemHidden(itemId)) hiddenItems_.push_back(itemId.str());
    requests_.push_back({Request::Kind::Hide, itemId, {}, {}, {}, {}, {}});
}

void ContextMenu::showMenuItem(const String& itemId) {
    hiddenItems_.erase(std::remove(hiddenItems_.begin(), hiddenItems_.end(), itemId.str()), hiddenItems_.end());
    requests_.push_back({Request::Kind::ShowItem, itemId, {}, {}, {}, {}, {}});
}

void ContextMenu::setAttribute(const String& itemId, const String& key, const Value& value) {
    requests_.push_back({Request::Kind::Attribute, itemId, {}, {}, {}, key, value});
}

void ContextMenu::disableAllMenuItems() { requests_.push_back({Request::Kind::DisableAll, {}, {}, {}, {}, {}, {}}); }

void ContextMenu::enableMenuItemKey(const String& itemId) { requests_.push_back({Request::Kind::Enable, itemId, {}, {}, {}, {}, {}}); }

void ContextMenu::setTitle(const Value& title) {
    title_ = title;
    requests_.push_back({Request::Kind::Title, {}, {}, {}, {}, {}, title});
}

void ContextMenu::setButtonMask(const String& itemId, const String& maskImage) {
    requests_.push_back({Request::Kind::ButtonMask, itemId, {}, {}, {}, {}, Value(maskImage)});
}

bool ContextMenu::isItemHidden(const String& itemId) const {
    return std::find(hiddenItems_.begin(), hiddenItems_.end(), itemId.str()) != hiddenItems_.end();
}
