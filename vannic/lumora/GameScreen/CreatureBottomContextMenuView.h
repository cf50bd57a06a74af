#pragma once
// The creature genre's bottom bar: waits for the screen's scaled layout before its first
// items, shows the board's own pictures for the items the server lists, carries the
// player's energy on the items that ask for it once battles are open, and takes the bars'
// pictures of the board shown. Main thread only.

#include <functional>
#include <vector>

#include "vannic/framework/GameScreen/BottomContextMenuView.h"
#include "vannic/framework/UIToolkit/Q7ScalingView.h"

#define CREATURE_BOTTOM_CONTEXT_MENU_VIEW_FIELDS(F) F(Ref<Q7ScalingView>, scalingView, setScalingView)

class CreatureBottomContextMenuView : public BottomContextMenuView {
    DECLARE_MODEL(CreatureBottomContextMenuView, BottomContextMenuView, CREATURE_BOTTOM_CONTEXT_MENU_VIEW_FIELDS)
public:
    // Hears from its scaling view when the scaled layout is done.
    void init() override;
    void displayMenuItems(const Ref<Array>& items) override;
    // While the items wait for the scaled layout, what is asked of them waits too.
    void hideMenuItem(const Ref<Dictionary>& item) override;
    void showMenuItem(const Ref<Dictionary>& item) override;
    void disableMenuItem(const Ref<Dictionary>& item) override;
    void enableMenuItem(const Ref<Dictionary>& item) override;
    void disableAllMenuItems() override;
    void setAttribute(const String& attribute, const Value& value, const String& itemId) override;
    // The scaling view's report that its one scaled layout is done.
    void onQ7ScalingViewLayoutComplete();
    const Ref<Array>& tempItemViews() const { return tempItemViews_; }

private:
    // Runs the call now, or once the kept items are shown.
    void whenShown(std::function<void()> call);

    Ref<Array> tempItemViews_;
    std::vector<std::function<void()>> waitingCalls_;
};
