#include "vannic/framework/Events/StageEventDialogSupport.h"

#include "base/PAL/StringFormats.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Market/ShopItemViews.h"
#include "vannic/framework/Shell/ClassFactory.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"

namespace stage_event_ui {

StageEventManager& service() {
    Ref<Object> registered = ClassFactory::instance().objectWithName("StageEventProtocol");
    if (auto* manager = dynamic_cast<StageEventManager*>(registered.get())) return *manager;
    return StageEventManager::instance();
}

String localized(const char* key, int64_t first, int64_t second) {
    return format(std::string(StringFormats::localizedString(key).view()).c_str(), static_cast<int>(first), static_cast<int>(second));
}

String localized(const char* key, int64_t first) { return format(std::string(StringFormats::localizedString(key).view()).c_str(), static_cast<int>(first)); }

Ref<ItemBase> grandPrize(const StageEvent* event) {
    const Ref<Dictionary> rewards = event ? event->rewards() : nullptr;
    if (!rewards || rewards->count() == 0) return {};
    const Value key = rewards->begin()->key;
    return ItemBase::loadById(key.isString() ? key.string().intValue() : key.intValue());
}

String adultImagePath(const ItemBase& item) {
    const std::optional<Value> grown = performOptionalSelector(const_cast<ItemBase*>(&item), "getAdultImagePath");
    return grown && grown->isString() ? grown->string() : item.imagePath();
}

String prizeName(const ItemBase& item) {
    String name = item.name();
    if (!item.isAnimal()) return name;
    const String word = StringFormats::localizedString("S_DRAGON");
    // Replacing an empty word would never end.
    if (word.isEmpty() || name.isNil()) return name;
    return name.stringByReplacingOccurrencesOfString(word, "");
}

void showNotReady() { MessageFailureDialogView::viewWithDescription(StringFormats::localizedString("S_STAGE_EVENT_NOT_READY"))->show(); }

void showItemInfo(const Ref<ItemBase>& item) {
    if (!item) return;
    const ClassInfo* cls = ClassRegistry::classNamed(item->category() == 1 ? "CitizenShopItemInfoDialogView" : "ShopItemInfoDialogView");
    Ref<ShopItemInfoDialogView> dialog = cls ? cast<ShopItemInfoDialogView>(cls->createInstance()) : nullptr;
    if (!dialog) return;
    dialog->initWithItem(item);
    dialog->show();
}

void prizeAreaTouched(XibView& dialog, UIButton* infoButton, PrizeTouch touch) {
    if (touch == PrizeTouch::Down) dialog.playTapSound();
    if (infoButton) infoButton->setHighlighted(touch == PrizeTouch::Down);
}

String infoText(const Dictionary* info, const Dictionary* fallback, const char* key) {
    if (info && info->containsKey(key)) return info->stringForKey(key);
    return fallback ? fallback->stringForKey(key) : String();
}

}  // namespace stage_event_ui
