#pragma once
// The game's answers to what items, crafts and loot ask of the parts above them: the
// player's storage (over the stored-item records of the game context), the material limit
// of construction parts, and item and craft thumbnail addresses. The board, quests,
// creature types and rewards on screen are not built yet and keep the base's answers.

#include "vannic/framework/Items/ItemServices.h"

class LumoraItemServices : public ItemServices {
    DECLARE_CLASS(LumoraItemServices, ItemServices)
public:
    LumoraItemServices() = default;

    int64_t numberOfItemsInStorage(int32_t itemId) const override;
    // Adds to the record of the item's unrotated id, or makes one, stamped with the server
    // time; a quantity below 1 or an unknown item is refused with a log line.
    bool storeItem(int32_t itemId, int64_t quantity, bool checkCapacity) const override;
    // Construction parts with a limit above 0 are cut to what the limit leaves room for.
    int64_t quantityWithMaterialLimit(int64_t quantity, const Object& item) const override;

    String itemThumbnailImageUrl(const String& fileName) const override;
    String craftThumbnailImageUrl(const String& fileName) const override;
};
