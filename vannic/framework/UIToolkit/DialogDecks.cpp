#include "vannic/framework/UIToolkit/DialogDecks.h"

#include <algorithm>
#include <string>

BEGIN_METHODS(XibDialogDeck)
METHOD("dialogDidClose:", &XibDialogDeck::dialogDidClose)
END_METHODS

DEFINE_CLASS(DialogDeckTracker)

namespace {
void showWithDeck(Object* dialog, XibDialogDeck* deck) { performSelector(dialog, "showWithDelegate:", {Value(deck)}); }
}  // namespace

void XibDialogDeck::addDialog(const Ref<Object>& dialog) {
    if (dialog) dialogs_.push_back(dialog);
}

void XibDialogDeck::show() {
    if (!dialogs_.empty()) {
        showWithDeck(dialogs_.front().get(), this);
        return;
    }
    // Nothing will ever close in an empty deck; kept, it would hold the tracker open forever.
    Ref<XibDialogDeck> self(this);
    DialogDeckTracker::instance().removeMe(this);
}

void XibDialogDeck::dialogDidClose(Object* dialog) {
    auto it = std::find_if(dialogs_.begin(), dialogs_.end(), [dialog](const Ref<Object>& d) { return d.get() == dialog; });
    if (it != dialogs_.end() && it + 1 != dialogs_.end()) {
        showWithDeck((it + 1)->get(), this);
        return;
    }
    Ref<XibDialogDeck> self(this);  // the tracker may hold the last reference
    DialogDeckTracker::instance().removeMe(this);
}

String XibDialogDeck::description() const {
    std::string text = "[Deck: ";
    for (const Ref<Object>& dialog : dialogs_) text.append(dialog->classInfo().name()).append(",");
    return String(text + "]");
}

void DialogDeckTracker::addDeck(const Ref<XibDialogDeck>& deck) {
    if (deck) decks_.push_back(deck);
}

void DialogDeckTracker::show(const Ref<XibDialogDeck>& deck) {
    if (!deck) return;
    addDeck(deck);
    deck->show();
}

void DialogDeckTracker::removeMe(XibDialogDeck* deck) {
    std::erase_if(decks_, [deck](const Ref<XibDialogDeck>& d) { return d.get() == deck; });
    if (decks_.empty()) performOptionalSelector(delegate().get(), "dialogDeckTrackerDidComplete:", {Value(this)});
}
