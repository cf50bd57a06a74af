#pragma once
// The dialog that sets the player's displayed name (server method "setUserName"): the first
// name is free, later ones cost the constants' "changeNameCost" in premium currency, which
// the server takes. The name goes as typed: the server accepts or refuses it, and a refusal
// comes back as the server's dialog while this one stays open with the name. During the
// tutorial it cannot be closed without a name, and every accepted name is reported to the
// tutorial ("setUserNameAdvance"). Main thread only.

#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UITextField.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define CHANGE_USER_NAME_DIALOG_VIEW_FIELDS(F)            \
    F(Ref<UITextField>, nameField, setNameField)          \
    F(Ref<UIButton>, okayButton, setOkayButton)           \
    F(Ref<UILabel>, freeView, setFreeView)                \
    F(Ref<UIView>, paidView, setPaidView)                 \
    F(Ref<UILabel>, gemCostView, setGemCostView)          \
    F(Ref<UIButton>, closeButton, setCloseButton)         \
    F(Ref<UIImageView>, guideImageView, setGuideImageView) \
    F(Ref<Array>, seasonalOverlays, setSeasonalOverlays)

class ChangeUserNameDialogView : public XibDialogView, public UITextFieldDelegate {
    DECLARE_MODEL(ChangeUserNameDialogView, XibDialogView, CHANGE_USER_NAME_DIALOG_VIEW_FIELDS)
public:
    ChangeUserNameDialogView() = default;
    void init() override;

    // YES while the player record has no name: the first one is free.
    static bool needToSetUserName();
    static Ref<ChangeUserNameDialogView> viewWithDelegate(Object* delegate);
    // Made and shown over the screen.
    static Ref<ChangeUserNameDialogView> setUserNameWithDelegate(Object* delegate);

    // The okay button and the return key: the name as typed goes to the server.
    void setUserName();
    void receiveSetUserNameResponse(const Ref<Dictionary>& result);
    // As the delegate of the server's dialogs: nothing.
    void dialogDidClose(Object*) {}

    // The name field takes the keyboard once the dialog is on the screen.
    void viewWillAppear() override;
    bool textFieldShouldReturn(UITextField& textField) override;
};
