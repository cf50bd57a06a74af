#pragma once
// What the expansion dialogs share: the price of a block, the permits the player holds,
// localised texts, the board's dialog background and seasonal decorations, the game
// screen's select-expansion mode, the dialogs that follow a purchase, and a one-second
// ticker for the dialogs that count down. Main thread only.

#include <cstdint>
#include <functional>

#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/foundation/String.h"
#include "vannic/framework/BoardDialogs/CellDialogSupport.h"

class Array;
class Dictionary;
class UserInfoBase;
class XibDialogView;

class Expansion;

namespace ExpansionDialogs {

// Currencies of a price, and the purchase type of permits bought for premium currency.
constexpr int32_t kCoins = 0;
constexpr int32_t kPremium = 1;
constexpr int32_t kPermitPurchaseType = 10;

// The game data's expansion of that id, or nil.
Ref<Expansion> expansionWithId(int64_t expansionId);

// The members of a board's block price; a missing or malformed member counts as 0.
struct Price {
    int32_t permits = 0;
    int32_t favorCost = 0;
    int32_t cost = 0;
    int32_t groupSize = 0;
    int32_t maturity = 0;
};
Price priceFromDictionary(const Dictionary* price);
// The current board's price of the expansion.
Price priceOf(int64_t expansionId);

// The player's record; nil before the game data.
UserInfoBase* player();
int32_t playerGroupSize();
// The count of the stored item of that id; 0 for none.
int64_t permitsHeld(int32_t itemId);
bool hasGroupMembers();

// The key's text in the current language ("" when the bundle lacks it).
using CellDialogs::localized;
// The localised "S_BASE_OBJECTS_NEEDED" filled with the number and the lower-cased word
// for one or more neighbours.
String neighborsNeededText(int64_t missing);

// The current board's small dialog background into the dialog's background view, and the
// seasonal decorations shown only on the board's first version.
void dressDialog(XibDialogView& dialog, const Array* seasonalOverlays);
// Shows the view and lets the tutorial flash it while the player is in the tutorial;
// hides it otherwise. Answers whether the player is in the tutorial.
bool showTutorialArrowIfInTutorial(Object* arrow);

// The game screen ("GameViewController") and its select-expansion mode.
bool inSelectExpansionMode();
void exitSelectExpansionMode();
using CellDialogs::sendToGameScreen;

// The part-request page for the item, returning to the game screen afterwards.
void openPartRequestPage(int32_t itemId);
// The social page at its invitations.
void openInviteFriends();

// After a purchase: the reward dialog (handing over to the finish-early dialog when the
// build takes time), else the finish-early dialog when it does.
void showWhatFollowsPurchase(int64_t expansionId, int32_t maturity);
// The finish-early dialog, unless it closed while it was made.
void showFinishEarly(int64_t expansionId, bool forPendingExpansion);

// A repeating one-second timer on the main run loop for a dialog. It holds the dialog
// weakly (the tick does nothing once the dialog is gone) and ends when the dialog leaves
// the overlays by any path: dismissed, removed with others, or released.
class DialogTicker {
public:
    DialogTicker() = default;
    DialogTicker(const DialogTicker&) = delete;
    DialogTicker& operator=(const DialogTicker&) = delete;
    ~DialogTicker() { stop(); }

    // Nothing when one runs already.
    void start(XibDialogView& dialog, std::function<void(XibDialogView&)> tick);
    void stop();
    bool running() const { return static_cast<bool>(timer_); }

private:
    Ref<Timer> timer_;
    ObserverToken dismissed_;
    ObserverToken removed_;
};

}  // namespace ExpansionDialogs
