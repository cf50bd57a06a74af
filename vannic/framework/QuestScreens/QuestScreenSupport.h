#pragma once
// What the quest screens share: the countdown and its texts, picture addresses of quest
// icons, the game layer's quest kinds, page jumps through the root controller, and small
// view chores on outlets that an interface file may leave out. Main thread only.

#include <cstdint>

#include "base/platform/foundation/ClassInfo.h"

class QuestBase;
class UIView;
class UILabel;
class UIImageView;

namespace quest_screens {

struct CountdownText {
    String number;
    String unit;
};
// Seconds above 0 as a number and a unit text; minutes, hours and days round up.
CountdownText countdownText(int32_t seconds);
// Seconds until the quest's expiry or the end of its time limit; 0 without either, or for
// a time-limited quest not started yet.
int32_t timeLeft(const QuestBase& quest);

// "thumb..." an item thumbnail, "[avatar]:n" the player's avatar's guide picture at n,
// anything else a quest thumbnail.
String iconUrl(const String& icon);
// The same without the avatar form.
String rewardImageUrl(const String& name);
// The position after "[avatar]:"; 0 when the name is too short or holds no number.
int32_t avatarPosition(const String& icon);

// The game's quest kinds, answered by the game's quest class by name; NO when it has none.
bool isFeatured(const QuestBase& quest);
bool isRecurring(const QuestBase& quest);
bool isDetailsHidden(const QuestBase& quest);

// Expiration texts take an integer, then a text ("%d %@"); YES for such a format.
bool isIntegerThenTextFormat(const String& format);

String localized(const char* key);
// The amount with grouped digits.
String amount(int64_t value);
String boardPrefixed(const char* name);
int32_t currentBoardVersion();

// The root controller's page switch and tap sound.
void jumpToPage(const char* page, int animation);
void playRootTapSound();
Ref<Object> screenNamed(const char* name);

// Outlet chores: nil views are left alone.
void setVisible(UIView* view, bool visible);
void setText(UILabel* label, const String& text);
// Empties the container and adds the view at its size.
void fillContainer(UIView* container, UIView* content);
// Blinks the view's layer: opacity 1 to 0 over a second, once.
void blink(UIView* view);

}  // namespace quest_screens
