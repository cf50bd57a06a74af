#pragma once
// Dialogs that arrive together are shown one after another: a deck is a queue of dialogs
// whose each close shows the next, and the tracker holds the open decks so that a caller
// can add to the deck on show and a listener learns when the last deck has finished.
//
// A deck asks of its dialogs two operations by selector: "showWithDelegate:" (shown, with
// the deck as delegate) and, back from the dialog, "dialogDidClose:". The tracker's delegate
// hears "dialogDeckTrackerDidComplete:". Main thread only.

#include <vector>

#include "base/platform/foundation/ClassInfo.h"
#include "base/platform/foundation/Singleton.h"

class XibDialogDeck : public Object {
    DECLARE_CLASS(XibDialogDeck, Object)
public:
    XibDialogDeck() { dialogs_.reserve(10); }

    // A nil dialog is ignored; one added while the deck is on show comes in its turn.
    void addDialog(const Ref<Object>& dialog);
    // The first dialog, when there is one. An empty deck has nothing to close, so it leaves
    // the tracker at once.
    void show();
    // The next dialog after the closed one; after the last (or a dialog not in the deck)
    // the deck leaves the tracker.
    void dialogDidClose(Object* dialog);
    // "[Deck: " then each dialog's class name followed by ",", then "]".
    String description() const override;

    const std::vector<Ref<Object>>& dialogs() const { return dialogs_; }

private:
    std::vector<Ref<Object>> dialogs_;
};

class DialogDeckTracker : public Object {
    DECLARE_CLASS(DialogDeckTracker, Object)
    DECLARE_SINGLETON(DialogDeckTracker)
public:
    DialogDeckTracker() { decks_.reserve(10); }

    void addDeck(const Ref<XibDialogDeck>& deck);
    // Added and shown at once, whatever other deck is open.
    void show(const Ref<XibDialogDeck>& deck);
    // Every occurrence of the deck leaves; an empty list then tells the delegate.
    void removeMe(XibDialogDeck* deck);
    bool isEmpty() const { return decks_.empty(); }
    // The oldest open deck; nil when none is open.
    Ref<XibDialogDeck> getTopDeck() const { return decks_.empty() ? nullptr : decks_.front(); }

    Ref<Object> delegate() const { return delegate_.lock(); }
    void setDelegate(Object* delegate) { delegate_ = WeakRef<Object>(delegate); }
    const std::vector<Ref<XibDialogDeck>>& decks() const { return decks_; }

private:
    std::vector<Ref<XibDialogDeck>> decks_;
    WeakRef<Object> delegate_;
};
