#pragma once
// The translators' language switch: a picker of the game's localisations (each shown as
// its code and its name in that language); Change makes the picked one the display
// language and tells the game ("gameLanguageChangedNotification"). One dialog at a time,
// and only while C_SHOW_FPS is on. Main thread only.

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/UIPickerView.h"
#include "vannic/framework/UIToolkit/XibDialogView.h"

#define LANGUAGE_DEBUG_DIALOG_VIEW_FIELDS(F)                 \
    F(Ref<Array>, languagesList, setLanguagesList)           \
    F(Ref<UIPickerView>, languagePicker, setLanguagePicker)  \
    F(String, selectedLanguage, setSelectedLanguage)

class LanguageDebugDialogView : public XibDialogView, public UIPickerViewDataSource, public UIPickerViewDelegate {
    DECLARE_MODEL(LanguageDebugDialogView, XibDialogView, LANGUAGE_DEBUG_DIALOG_VIEW_FIELDS)
public:
    static constexpr const char* kLanguageChangedNotification = "gameLanguageChangedNotification";
    static constexpr double kRowFontSize = 15;

    // A new dialog, shown, unless one is showing or C_SHOW_FPS is off.
    static void showLanguageDebugDialogView();
    static bool isShowing();

    // The interface file, then the list.
    void init() override;
    // Only when no list is held: the main bundle's localisations, the first one picked.
    void populateLanguagesList();
    void show();
    // With a picked language: it becomes the display language, the game is told, and the
    // dialog closes; without one, nothing.
    void changeButtonPressed();
    void dismissDialogView() override;

    // The bundle's language folders ("xx.lproj", not the base one), by code.
    static Ref<Array> bundleLocalizations();
    // The language's own name for itself; the code for a language we know no name of.
    static String nativeLanguageName(const String& code);

    // ---- the picker ----
    long pickerViewNumberOfRowsInComponent(UIPickerView& picker, long component) override;
    Ref<UIView> pickerViewViewForRow(UIPickerView& picker, long row, long component, UIView* reusingView) override;
    void pickerViewDidSelectRow(UIPickerView& picker, long row, long component) override;

private:
    String languageAtRow(long row) const;
};
