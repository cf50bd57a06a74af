#pragma once
// The offer of a stage event the player has not started: its title, text and grand prize,
// with a start-now and a start-later button. Starting activates the event and opens its
// progress dialog. Main thread only.

#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Items/ItemBase.h"
#include "vannic/framework/UIToolkit/ImageViews.h"
#include "vannic/framework/UIToolkit/Q7Label.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define STAGE_EVENT_START_DIALOG_VIEW_FIELDS(F)                                                       \
    F(Ref<UILabel>, headerTitleLabel, setHeaderTitleLabel)                                            \
    F(Ref<Q7ImageView>, grandPrizeImage, setGrandPrizeImage)                                          \
    F(Ref<UILabel>, grandPrizeNameLabel, setGrandPrizeNameLabel)                                      \
    F(Ref<Q7Label>, eventDescriptionLabel, setEventDescriptionLabel)                                  \
    F(Ref<UIView>, grandPrizeStarburstMessageContainerView, setGrandPrizeStarburstMessageContainerView) \
    F(Ref<ItemBase>, grandPrizeItem, setGrandPrizeItem)                                               \
    F(Ref<UIButton>, grandPrizeInfoButton, setGrandPrizeInfoButton)

class StageEventStartDialogView : public XibDialogView {
    DECLARE_MODEL(StageEventStartDialogView, XibDialogView, STAGE_EVENT_START_DIALOG_VIEW_FIELDS)
public:
    StageEventStartDialogView() = default;
    // Built from the offered event.
    void init() override;
    static Ref<StageEventStartDialogView> dialog();

    void startNowButtonPressed(Object* sender);
    void startLaterButtonPressed(Object* sender);
    void prizeInfoButtonPressed(Object* sender);
    void invisiblePrizeInfoButtonPressedDown(Object* sender);
    void invisiblePrizeInfoButtonPressedUpInside(Object* sender);
    void invisiblePrizeInfoButtonPressedUpOutside(Object* sender);
};
