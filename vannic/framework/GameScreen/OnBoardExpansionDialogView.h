#pragma once
// The purchase of a land expansion standing on the board: its size, its price in cash and,
// as a second offer, in favor, and why the cash purchase is blocked (level too low, too few
// neighbours). Either purchase passes the spending check first, then adds a timed expansion
// at once or buys the item through the market. Main thread only.

#include <cstdint>

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define ON_BOARD_EXPANSION_DIALOG_VIEW_FIELDS(F)           \
    F(Ref<UIButton>, buyButton, setBuyButton)              \
    F(Ref<UIButton>, buyWithGemsButton, setBuyWithGemsButton) \
    F(Ref<UILabel>, descriptionLabel, setDescriptionLabel) \
    F(Ref<UILabel>, coinsLabel, setCoinsLabel)             \
    F(Ref<UILabel>, gemsLabel, setGemsLabel)               \
    F(Ref<UILabel>, neighborsLabel, setNeighborsLabel)     \
    F(Ref<UIButton>, cancelButton, setCancelButton)

class OnBoardExpansionDialogView : public XibDialogView {
    DECLARE_MODEL(OnBoardExpansionDialogView, XibDialogView, ON_BOARD_EXPANSION_DIALOG_VIEW_FIELDS)
public:
    OnBoardExpansionDialogView() = default;
    static Ref<OnBoardExpansionDialogView> viewWithExpansion(int32_t cashItemId, int32_t favorItemId);
    void initWithExpansion(int32_t cashItemId, int32_t favorItemId);
    // The action of both buy buttons: the sender's tag names the item.
    void buyExpansion(Object* sender);
    void closeButtonClicked(Object* sender);
};
