#pragma once
// Stage events: their records, the manager of their rules, boosts, reminders and notices;
// world events: their records and the manager that settles their prizes; the prize wheel.

#include "vannic/framework/Events/ContestDialogs.h"
#include "vannic/framework/Events/StageEventBoostController.h"
#include "vannic/framework/Events/StageEventCompleteDialogView.h"
#include "vannic/framework/Events/StageEventPrizeView.h"
#include "vannic/framework/Events/StageEventProgressBarView.h"
#include "vannic/framework/Events/StageEventProgressDialogView.h"
#include "vannic/framework/Events/StageEventStartDialogView.h"
#include "vannic/framework/Events/StageEventLocalNotificationProvider.h"
#include "vannic/framework/Events/StageEventManager.h"
#include "vannic/framework/Events/StageEventNotices.h"
#include "vannic/framework/Events/StageEventRecords.h"
#include "vannic/framework/Events/SpinWheelDialogViewBase.h"
#include "vannic/framework/Events/WheelOfFortuneDialogView.h"
#include "vannic/framework/Events/WorldEventDialogs.h"
#include "vannic/framework/Events/WorldEventManagerBase.h"
#include "vannic/framework/Events/WorldEventRecords.h"

void registerEventClasses();
