#pragma once
// The dialog that renames one creature. The name's length is counted in UTF-16 units
// against the constants' least and greatest lengths; control characters never enter it,
// and a name that still arrives too long is cut at a character, never inside one. The
// board manager records the rename. Main thread only.

#include <cstddef>
#include <cstdint>

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UIImageView.h"
#include "base/platform/ui/UILabel.h"
#include "base/platform/ui/UITextField.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define CHANGE_CITIZEN_NAME_DIALOG_VIEW_FIELDS(F)          \
    F(int32_t, citizenId, setCitizenId)                    \
    F(Ref<UITextField>, nameField, setNameField)           \
    F(Ref<UIButton>, okayButton, setOkayButton)            \
    F(Ref<UILabel>, freeView, setFreeView)                 \
    F(Ref<UIButton>, closeButton, setCloseButton)          \
    F(Ref<UIImageView>, guideImageView, setGuideImageView) \
    F(Ref<Array>, seasonalOverlays, setSeasonalOverlays)

class ChangeCitizenNameDialogView : public XibDialogView, public UITextFieldDelegate {
    DECLARE_MODEL(ChangeCitizenNameDialogView, XibDialogView, CHANGE_CITIZEN_NAME_DIALOG_VIEW_FIELDS)
public:
    ChangeCitizenNameDialogView() = default;

    // Made for the creature and shown over the screen; the delegate hears dialogDidClose:.
    static Ref<ChangeCitizenNameDialogView> setCitizenNameWithCitizenId(int32_t citizenId, Object* delegate);
    static Ref<ChangeCitizenNameDialogView> viewWithCitizenId(int32_t citizenId, Object* delegate);
    void initWithCitizenId(int32_t citizenId);
    void viewWillAppear() override;

    void enableOKButtonWithStringLength(size_t length);
    bool isValidName() const;
    String truncateCitizenName(const String& name) const;
    // The okay button and the keyboard's Done key.
    void setCitizenName();

    bool textFieldShouldChangeCharactersInRange(UITextField& textField, size_t location, size_t length, const String& replacement) override;
    bool textFieldShouldReturn(UITextField& textField) override;

    static size_t minCitizenNameLength();
    static size_t maxCitizenNameLength();

    // ---- the rules on text, in UTF-16 units ----
    // The text without control characters; malformed UTF-8 reads as U+FFFD.
    static String withoutControlCharacters(const String& text);
    // The first characters of the text that fit in `units`.
    static String cutToUnits(const String& text, size_t units);
    // `length` units from `location` replaced; NO when the range reaches past the text or
    // splits a character.
    static bool replaceUnits(const String& text, size_t location, size_t length, const String& replacement, String& result);

private:
    bool okayEnabled_ = false;
    bool okayStateKnown_ = false;
};
