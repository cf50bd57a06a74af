#pragma once
// What the stage event's dialogs share: the service behind "StageEventProtocol", texts of
// the application's strings, the grand prize of an event and its information dialog.

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Events/StageEventManager.h"
#include "base/platform/ui/UIButton.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/UIToolkit/XibView.h"

namespace stage_event_ui {
// The grand prize's starburst leans by 7 degrees.
inline constexpr double kPrizeTilt = 0.12217305600643158;
// The registered stage-event service; the base manager's instance when none is.
StageEventManager& service();
// The localised text of a key filled with two numbers.
String localized(const char* key, int64_t first, int64_t second);
String localized(const char* key, int64_t first);
// The event's grand prize: the item of the first key of its rewards.
Ref<ItemBase> grandPrize(const StageEvent* event);
// The picture of the item's grown form, where the game's items draw stages.
String adultImagePath(const ItemBase& item);
// The item's name, less the localised creature word for an animal.
String prizeName(const ItemBase& item);
// The failure message that no stage event is ready for the player.
void showNotReady();
// The information dialog of an item: the creature's for category 1.
void showItemInfo(const Ref<ItemBase>& item);
// The invisible button over the prize area: the info button lights up while a finger is on
// the prize (with the tap sound), and goes dark when it lifts.
enum class PrizeTouch { Down, UpInside, UpOutside };
void prizeAreaTouched(XibView& dialog, UIButton* infoButton, PrizeTouch touch);
// The text of the info member, or of the fallback's when the info has none.
String infoText(const Dictionary* info, const Dictionary* fallback, const char* key);
}  // namespace stage_event_ui
