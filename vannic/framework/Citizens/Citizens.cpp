#include "vannic/framework/Citizens/Citizens.h"

#include "vannic/framework/Citizens/CitizenBase.h"

void registerCitizenClasses() { registerClass<CitizenBase>(); }
