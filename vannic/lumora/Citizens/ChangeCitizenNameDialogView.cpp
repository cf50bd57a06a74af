#include "vannic/lumora/Citizens/ChangeCitizenNameDialogView.h"

#include <cstdint>
#include <string>

#include "base/PAL/CreatureGameConstants.h"
#include "base/platform/foundation/Utf8.h"
#include "base/platform/ui/UIImage.h"
#include "vannic/framework/Board/BoardBase.h"
#include "vannic/framework/Shell/GameContextBase.h"
#include "vannic/framework/ShellScreens/PageSupport.h"
#include "vannic/framework/UIToolkit/ConfirmDialogs.h"
#include "vannic/lumora/Board/CreatureBoardManager.h"
#include "vannic/lumora/Citizens/CreatureCitizen.h"

BEGIN_METHODS(ChangeCitizenNameDialogView)
METHOD("setCitizenName", &ChangeCitizenNameDialogView::setCitizenName)
CLASS_METHOD("setCitizenNameWithCitizenId:delegate:", &ChangeCitizenNameDialogView::setCitizenNameWithCitizenId)
END_METHODS

namespace {
constexpr long kReturnKeyDone = 9;

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }
size_t unitsOf(char32_t c) { return c >= 0x10000 ? 2 : 1; }

const CreatureGameConstants* constants() {
    return dynamic_cast<const CreatureGameConstants*>(GameContextBase::instance().appConstants().get());
}
}  // namespace

// A world without the bounds still never confirms an empty name, nor cuts one to nothing.
size_t ChangeCitizenNameDialogView::minCitizenNameLength() {
    const auto* c = constants();
    return c && c->minCitizenNameLength() > 1 ? static_cast<size_t>(c->minCitizenNameLength()) : 1;
}

size_t ChangeCitizenNameDialogView::maxCitizenNameLength() {
    const auto* c = constants();
    return c && c->maxCitizenNameLength() > 0 ? static_cast<size_t>(c->maxCitizenNameLength()) : SIZE_MAX;
}

String ChangeCitizenNameDialogView::withoutControlCharacters(const String& text) {
    const std::string_view in = text.view();
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size();) {
        const char32_t c = utf8Decode(in, i);
        if (!isControl(c)) utf8Append(out, c);
    }
    return String(out);
}

String ChangeCitizenNameDialogView::cutToUnits(const String& text, size_t units) {
    const std::string_view in = text.view();
    size_t used = 0;
    std::string out;
    for (size_t i = 0; i < in.size();) {
        const char32_t c = utf8Decode(in, i);
        if (used + unitsOf(c) > units) break;
        used += unitsOf(c);
        utf8Append(out, c);
    }
    return String(out);
}

bool ChangeCitizenNameDialogView::replaceUnits(const String& text, size_t location, size_t length, const String& replacement,
                                               String& result) {
    const std::string_view in = text.view();
    if (location > text.length() || length > text.length() - location) return false;
    // Byte offsets of the range's ends; a unit count that falls inside a pair has none.
    size_t units = 0, begin = std::string::npos, end = std::string::npos;
    for (size_t i = 0;;) {
        if (units == location && begin == std::string::npos) begin = i;
        if (units == location + length) {
            end = i;
            break;
        }
        if (i >= in.size() || units > location + length) break;
        units += unitsOf(utf8Decode(in, i));
    }
    if (begin == std::string::npos || end == std::string::npos) return false;
    std::string out;
    // Malformed bytes read as U+FFFD: the result is always well-formed.
    for (size_t i = 0; i < begin;) utf8Append(out, utf8Decode(in, i));
    const std::string_view add = replacement.view();
    for (size_t i = 0; i < add.size();) utf8Append(out, utf8Decode(add, i));
    for (size_t i = end; i < in.size();) utf8Append(out, utf8Decode(in, i));
    result = String(out);
    return true;
}

Ref<ChangeCitizenNameDialogView> ChangeCitizenNameDialogView::viewWithCitizenId(int32_t citizenId, Object* delegate) {
    Ref<ChangeCitizenNameDialogView> view = make<ChangeCitizenNameDialogView>();
    view->initWithCitizenId(citizenId);
    view->setDelegate(delegate);
    return view;
}

Ref<ChangeCitizenNameDialogView> ChangeCitizenNameDialogView::setCitizenNameWithCitizenId(int32_t citizenId, Object* delegate) {
    Ref<ChangeCitizenNameDialogView> view = viewWithCitizenId(citizenId, delegate);
    view->show();
    return view;
}

void ChangeCitizenNameDialogView::initWithCitizenId(int32_t citizenId) {
    XibDialogView::init();
    citizenId_ = citizenId;
    Ref<BoardBase> board = BoardBase::currentBoard();
    Ref<CitizenBase> citizen = board ? board->findCitizen(citizenId) : Ref<CitizenBase>();
    if (nameField_) {
        nameField_->setReturnKeyType(kReturnKeyDone);
        nameField_->setDelegate(this);
        nameField_->setText(citizen ? withoutControlCharacters(citizen->name()) : String(""));
    }
    enableOKButtonWithStringLength(nameField_ ? nameField_->text().length() : 0);
    if (closeButton_) closeButton_->setBackgroundImage(UIImage::imageNamed(PageSupport::boardImageName("close_button.png")), UIControl::StateNormal);
    if (dynamicBgImageView_) dynamicBgImageView_->setImage(UIImage::nonCachedImageNamed(PageSupport::boardImageName("dialog_backgr_medium.png")));
    if (guideImageView_) guideImageView_->setImage(UIImage::nonCachedImageNamed(PageSupport::boardImageName("guide_01_special.png")));
    showSeasonalOverlaysOnlyOnFirstBoardVersion(seasonalOverlays_.get());
}

void ChangeCitizenNameDialogView::viewWillAppear() {
    // The keyboard opens with the dialog.
    if (nameField_) nameField_->becomeFirstResponder();
}

void ChangeCitizenNameDialogView::enableOKButtonWithStringLength(size_t length) {
    const bool enabled = length >= minCitizenNameLength();
    if (okayStateKnown_ && enabled == okayEnabled_) return;
    okayStateKnown_ = true;
    okayEnabled_ = enabled;
    if (okayButton_) okayButton_->setEnabled(enabled);
}

bool ChangeCitizenNameDialogView::isValidName() const {
    return nameField_ && withoutControlCharacters(nameField_->text()).length() >= minCitizenNameLength();
}

String ChangeCitizenNameDialogView::truncateCitizenName(const String& name) const {
    const String clean = withoutControlCharacters(name);
    return clean.length() > maxCitizenNameLength() ? cutToUnits(clean, maxCitizenNameLength()) : clean;
}

bool ChangeCitizenNameDialogView::textFieldShouldChangeCharactersInRange(UITextField& field, size_t location, size_t length,
                                                                         const String& replacement) {
    const String current = field.text();
    String edited;
    if (!replaceUnits(current, location, length, replacement, edited) || withoutControlCharacters(edited).length() > maxCitizenNameLength()) {
        enableOKButtonWithStringLength(withoutControlCharacters(current).length());
        return false;
    }
    const String clean = withoutControlCharacters(edited);
    enableOKButtonWithStringLength(clean.length());
    if (clean == edited) return true;
    // Control characters never reach the name: the field takes the edit without them.
    field.setText(clean);
    return false;
}

bool ChangeCitizenNameDialogView::textFieldShouldReturn(UITextField&) {
    setCitizenName();
    return true;
}

void ChangeCitizenNameDialogView::setCitizenName() {
    if (alreadyDismissed() || !isValidName()) return;
    Ref<ChangeCitizenNameDialogView> keep(this);
    nameField_->resignFirstResponder();
    const String name = truncateCitizenName(nameField_->text());
    Ref<BoardBase> board = BoardBase::currentBoard();
    Ref<CreatureCitizen> citizen = board ? cast<CreatureCitizen>(board->findCitizen(citizenId_)) : Ref<CreatureCitizen>();
    CreatureBoardManager& manager = CreatureBoardManager::instance();
    if (citizen && manager.canCitizenChangeName(citizen.get())) manager.citizenChangeNameTo(citizen.get(), name);
    dismissed(nullptr);
}
