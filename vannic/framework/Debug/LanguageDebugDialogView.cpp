#include "vannic/framework/Debug/LanguageDebugDialogView.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Log.h"
#include "base/platform/foundation/NotificationCenter.h"
#include "base/platform/ui/UIColor.h"
#include "base/platform/ui/UIFont.h"
#include "base/platform/ui/UILabel.h"
#include "vannic/framework/Shell/RootGameContext.h"

BEGIN_METHODS(LanguageDebugDialogView)
CLASS_METHOD("showLanguageDebugDialogView", &LanguageDebugDialogView::showLanguageDebugDialogView)
METHOD("show", &LanguageDebugDialogView::show)
METHOD("changeButtonPressed", &LanguageDebugDialogView::changeButtonPressed)
METHOD("populateLanguagesList", &LanguageDebugDialogView::populateLanguagesList)
END_METHODS

namespace {
// The dialog on show, if any: at most one at a time.
WeakRef<LanguageDebugDialogView>& showingDialog() {
    static WeakRef<LanguageDebugDialogView> dialog;
    return dialog;
}

struct NativeName {
    std::string_view code;
    std::string_view name;
};
constexpr NativeName kNativeNames[] = {
    {"da", "Dansk"},      {"de", "Deutsch"},        {"en", "English"},        {"es", "Español"},  {"fi", "Suomi"},
    {"fr", "Français"},   {"it", "Italiano"},       {"ja", "日本語"},         {"ko", "한국어"},   {"nb", "Norsk bokmål"},
    {"nl", "Nederlands"}, {"pl", "Polski"},         {"pt", "Português"},      {"ru", "Русский"},  {"sv", "Svenska"},
    {"tr", "Türkçe"},     {"zh-Hans", "简体中文"}, {"zh-Hant", "繁體中文"},
};
}  // namespace

void LanguageDebugDialogView::showLanguageDebugDialogView() {
    if (isShowing() || !ConfigManager::instance().C_SHOW_FPS()) return;
    Ref<LanguageDebugDialogView> dialog = make<LanguageDebugDialogView>();
    dialog->init();
    dialog->show();
}

bool LanguageDebugDialogView::isShowing() {
    Ref<LanguageDebugDialogView> dialog = showingDialog().lock();
    // A dialog taken off the screen by any road no longer counts.
    return dialog && dialog->window();
}

void LanguageDebugDialogView::init() {
    XibDialogView::init();
    populateLanguagesList();
}

void LanguageDebugDialogView::populateLanguagesList() {
    if (languagesList_) return;
    languagesList_ = bundleLocalizations();
    selectedLanguage_ = languagesList_->count() > 0 ? languagesList_->objectAtIndex(0).string() : String();
}

void LanguageDebugDialogView::show() {
    XibDialogView::show();
    showingDialog() = WeakRef<LanguageDebugDialogView>(this);
    if (!languagePicker_) return;
    languagePicker_->setDelegate(this);
    languagePicker_->setDataSource(this);
    languagePicker_->reloadAllComponents();
}

void LanguageDebugDialogView::changeButtonPressed() {
    if (selectedLanguage_.isEmpty()) return;
    RootGameContext::setDisplayLanguage(selectedLanguage_);
    LOG_DIAG("language: display language %@", selectedLanguage_);
    NotificationCenter::defaultCenter().post(kLanguageChangedNotification);
    dismissed(nullptr);
}

void LanguageDebugDialogView::dismissDialogView() {
    if (showingDialog().lock().get() == this) showingDialog() = WeakRef<LanguageDebugDialogView>();
    XibDialogView::dismissDialogView();
}

Ref<Array> LanguageDebugDialogView::bundleLocalizations() {
    std::vector<String> codes;
    Ref<Bundle> bundle = Bundle::mainBundle();
    Ref<Array> entries = bundle ? Files::contentsOfDirectory(bundle->bundlePath().view()) : nullptr;
    constexpr std::string_view kSuffix = ".lproj";
    if (entries) {
        for (const Value& entry : *entries) {
            if (!entry.isString()) continue;
            const std::string_view name = entry.string().view();
            if (name.size() <= kSuffix.size() || !name.ends_with(kSuffix)) continue;
            const std::string_view code = name.substr(0, name.size() - kSuffix.size());
            if (code == "Base") continue;
            codes.emplace_back(code);
        }
    }
    std::sort(codes.begin(), codes.end(), [](const String& a, const String& b) { return a.view() < b.view(); });
    Ref<Array> list = Array::mutableArray(codes.size());
    for (const String& code : codes) list->addObject(Value(code));
    return list;
}

String LanguageDebugDialogView::nativeLanguageName(const String& code) {
    for (const NativeName& known : kNativeNames)
        if (known.code == code.view()) return String(known.name);
    return code;
}

String LanguageDebugDialogView::languageAtRow(long row) const {
    if (!languagesList_ || row < 0 || static_cast<size_t>(row) >= languagesList_->count()) return String();
    const Value code = languagesList_->objectAtIndex(static_cast<size_t>(row));
    return code.isString() ? code.string() : String();
}

long LanguageDebugDialogView::pickerViewNumberOfRowsInComponent(UIPickerView&, long) {
    return languagesList_ ? static_cast<long>(languagesList_->count()) : 0;
}

Ref<UIView> LanguageDebugDialogView::pickerViewViewForRow(UIPickerView& picker, long row, long component, UIView* reusingView) {
    Ref<UILabel> label(dynamic_cast<UILabel*>(reusingView));
    if (!label) {
        const Size size = picker.rowSizeForComponent(component);
        label = make<UILabel>(makeRect(0, 0, size.width, size.height));
        label->setBackgroundColor(UIColor::colorWithRed(1, 1, 1, 1));
    }
    const String code = languageAtRow(row);
    label->setFont(UIFont::systemFontOfSize(kRowFontSize));
    label->setText(format("%@ %@", code, nativeLanguageName(code)));
    return label;
}

void LanguageDebugDialogView::pickerViewDidSelectRow(UIPickerView&, long row, long) {
    const String code = languageAtRow(row);
    if (!code.isEmpty()) selectedLanguage_ = code;
}
