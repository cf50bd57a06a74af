#include "vannic/framework/Citizens/CitizenBase.h"

#include "base/platform/foundation/Format.h"
#include "vannic/framework/Items/ItemBase.h"

DEFINE_CLASS(CitizenBase)

CitizenBase::CitizenBase() = default;
CitizenBase::~CitizenBase() = default;

Ref<CitizenBase> CitizenBase::newCitizen() {
    const ClassInfo* cls = ClassRegistry::classNamed("Citizen");
    Ref<CitizenBase> citizen = cls ? cast<CitizenBase>(cls->createInstance()) : Ref<CitizenBase>();
    return citizen ? citizen : make<CitizenBase>();
}

Ref<ItemBase> CitizenBase::item() const {
    if (!cachedItem_ || cachedItem_->id() != itemId_) cachedItem_ = ItemBase::loadById(itemId_);
    return cachedItem_;
}

String CitizenBase::description() const {
    return format("Citizen citizenId: %d, itemId: %d, name: %@", citizenId_, itemId_, name_);
}
