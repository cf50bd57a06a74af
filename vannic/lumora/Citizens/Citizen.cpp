#include "vannic/lumora/Citizens/Citizen.h"

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Items/ItemsSupport.h"
#include "vannic/lumora/BoardObjects/CitizenDriveStar.h"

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
