#pragma once
// The banner that slides up from the bottom of the game screen when the player is given a
// looted item: its picture, quantity and name under a spinning starburst, for three seconds.
// A tap takes the player to where the item matters: the mine, the world event, the
// collection dialog or the storage. Main thread only.

#include <cstdint>

#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/XibView.h"

#define CREATURE_TOASTER_VIEW_FIELDS(F)                  \
    F(Ref<ItemBase>, item, setItem)                      \
    F(Ref<UIImageView>, starburst, setStarburst)         \
    F(Ref<Q7ImageView>, itemImageView, setItemImageView) \
    F(Ref<UILabel>, itemNameLabel, setItemNameLabel)     \
    F(Ref<UIImageView>, checkImageView, setCheckImageView)

class CreatureToasterView : public XibView {
    DECLARE_MODEL(CreatureToasterView, XibView, CREATURE_TOASTER_VIEW_FIELDS)
public:
    CreatureToasterView() = default;
    // Loaded, filled and invisible until popped.
    static Ref<CreatureToasterView> viewWithItem(const Ref<ItemBase>& item, int64_t quantity);
    // "<quantity> <name>", the plural name above one.
    void setupWithItem(const Ref<ItemBase>& item, int64_t quantity);
    // Up from below the bottom edge to rest with its bottom on `restingBottom` (the bottom
    // edge when 0), then away after 3 s; an item of a finished world event pops invisibly. A
    // new pop replaces the pending hide.
    void performToasterPopAnimation();
    void setRestingBottom(double y) { restingBottom_ = y; }
    void hideToaster();
    // The tap.
    void goToCollectionDialogView();
    bool hidePending() const { return hideTimer_ && hideTimer_->isValid(); }

private:
    Ref<Timer> hideTimer_;
    double restingBottom_ = 0;
};
