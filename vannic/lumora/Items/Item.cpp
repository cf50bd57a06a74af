#include "vannic/lumora/Items/Item.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"
#include "vannic/framework/Items/ItemServices.h"
#include "vannic/framework/Items/ItemsSupport.h"

// The dynamic notices read the type icons by name, and the stage event's dialogs the grown
// form's picture, from a layer below.
BEGIN_METHODS(Item)
METHOD("typeImages", &Item::typeImages)
METHOD("getAdultImagePath", &Item::getAdultImagePath)
END_METHODS

bool Item::isUnlocked() const {
    if ((isAnimal() || isHabitat()) && types_) {
        ItemServices& services = ItemServices::instance();
        for (const Value& name : *types_) {
            Ref<Object> type = services.creatureTypeNamed(name.stringValue());
            if (type && !services.isCreatureTypeUnlocked(*type)) return false;
        }
    }
    return CreatureItem::isUnlocked();
}

Ref<Object> Item::expansionLockedType() const {
    if (!types_) return {};
    ItemServices& services = ItemServices::instance();
    for (const Value& name : *types_) {
        Ref<Object> type = services.creatureTypeNamed(name.stringValue());
        if (!type || services.isCreatureTypeUnlocked(*type)) continue;
        Ref<Dictionary> info = services.creatureTypeInfo(*type);
        std::string action = info ? info->stringForKey("action").str() : std::string();
        std::transform(action.begin(), action.end(), action.begin(), [](unsigned char c) { return std::tolower(c); });
        if (action.find("expansion") != std::string::npos) return type;
    }
    return {};
}

Ref<Array> Item::levelSchedule(const char* key, Ref<Array> fallback) const {
    Ref<Array> own = info_ ? info_->objectForKey(key).as<Array>() : Ref<Array>();
    if (own && !own->isEmpty() && items_detail::appConstant("customLevelEnabled").boolValue()) return own;
    return fallback;
}

Ref<Array> Item::getFormChangeLevels() const { return levelSchedule("formChangeLevelSchedule", CreatureItem::getFormChangeLevels()); }

Ref<Array> Item::getMorphingLevels() const { return levelSchedule("morphingLevelSchedule", CreatureItem::getMorphingLevels()); }

String Item::getAdultImagePath() const { return isAnimal() ? imagePath_.stringByReplacingOccurrencesOfString(".png", "-3.png") : imagePath_; }

String Item::getShadowImagePath() const { return getAdultImagePath().stringByReplacingOccurrencesOfString(".png", "-shadow.png"); }

Ref<Array> Item::typeImages() const {
    Ref<Array> images = Array::mutableArray();
    if (!types_) return images;
    for (const Value& type : *types_) {
        const String url = ItemServices::instance().itemThumbnailImageUrl(format("type_icon_%@.png", type));
        if (!url.isNil()) images->addObject(Value(url));
    }
    return images;
}
