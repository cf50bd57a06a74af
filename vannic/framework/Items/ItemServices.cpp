#include "vannic/framework/Items/ItemServices.h"

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Items/DefinitionMap.h"

DEFINE_CLASS(ItemServices)

bool ItemServices::hasItemMap() const {
    const DefinitionMap* map = itemDefinitionMap();
    return map && !map->empty();
}

bool ItemServices::hasCraftMap() const {
    const DefinitionMap* map = craftDefinitionMap();
    return map && !map->empty();
}
