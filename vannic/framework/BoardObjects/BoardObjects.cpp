#include "vannic/framework/BoardObjects/BoardObjects.h"

#include "vannic/framework/BoardObjects/InteractiveReward.h"

void registerBoardObjectClasses() { registerClass<InteractiveReward>(); }
