#include "vannic/lumora/Citizens/Citizen.h"

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/lumora/BoardObjects/CitizenDriveStar.h"
#include "vannic/lumora/Items/Item.h"

DEFINE_CLASS(Citizen)

Ref<Citizen> Citizen::citizenWithDictionary(const Dictionary* fields) {
    Ref<Citizen> citizen = make<Citizen>();
    if (fields) {
        for (const Dictionary::Entry& entry : *fields) {
            const String* key = entry.key.stringPtr();
            if (!key) continue;
            if (key->view() == "id") citizen->setCitizenId(entry.value.intValue());
            else setValueForKey(*citizen, entry.value, key->view());
        }
    }
    if (citizen->name().isEmpty()) citizen->setName(items_detail::localized("S_DEFAULT_NAME"));
    return citizen;
}

Ref<DriveStar> Citizen::driveStarInstanceForThisModel() {
    Ref<CitizenDriveStar> star = make<CitizenDriveStar>();
    star->initWithModel(this);
    return star;
}

int32_t Citizen::currentStage() const {
    Ref<Item> kind = cast<Item>(item());
    Ref<Array> levels = kind ? kind->getFormChangeLevels() : Ref<Array>();
    if (!levels) return 1;
    const int32_t at = level();
    for (size_t i = 0; i < levels->count(); ++i)
        if ((*levels)[i].intValue() >= at) return static_cast<int32_t>(i) + 1;
    return static_cast<int32_t>(levels->count()) + 1;
}

int32_t Citizen::orientation() const {
    const int32_t index = currentPathIndex();
    if (index < 0 || static_cast<size_t>(index) >= path().size()) return CreatureCitizen::orientation();
    const Vertex& to = path()[static_cast<size_t>(index)];
    const float dx = to.x - lastPosition().x, dz = to.z - lastPosition().z;
    if (dz < dx) return dz >= -dx ? 1 : 2;
    return dz >= -dx ? 0 : 3;
}
