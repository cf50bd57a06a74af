#include "vannic/framework/ChangeEvents/ChangeEventServices.h"

DEFINE_CLASS(ChangeEventServices)

Ref<Object> ChangeEventServices::objectWithName(const String&) const { return {}; }
String ChangeEventServices::socialAccessToken() const { return {}; }
bool ChangeEventServices::isTransportEncrypted() const { return false; }
Ref<Object> ChangeEventServices::cellAt(int32_t, int32_t, int32_t) const { return {}; }
int32_t ChangeEventServices::secondaryItemIdOfCell(const Object&) const { return 0; }
Ref<Object> ChangeEventServices::citizenWithId(int32_t) const { return {}; }
int32_t ChangeEventServices::itemIdOfCitizen(const Object&) const { return 0; }
