#pragma once
// Stage events: their records, the manager of their rules, boosts, reminders and notices.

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

void registerEventClasses();
