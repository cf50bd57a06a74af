#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vannic/framework/UIToolkit/DialogDecks.h"

namespace {

std::vector<std::string>& deckEvents() {
    static std::vector<std::string> events;
    return events;
}

// A dialog that is shown with a delegate and closes when told, as the toolkit's dialogs do.
class DeckTestDialog : public Object {
    DECLARE_CLASS(DeckTestDialog, Object)
public:
    explicit DeckTestDialog(std::string name = "") : name(std::move(name)) {}
    void showWithDelegate(Object* delegate) {
        deckEvents().push_back("show " + name);
        this->delegate = WeakRef<Object>(delegate);  // not retained
    }
    void close() { performSelector(delegate.lock().get(), "dialogDidClose:", {Value(this)}); }
    std::string name;
    WeakRef<Object> delegate;
};
class DeckTestConfirmDialog : public DeckTestDialog {
    DECLARE_CLASS(DeckTestConfirmDialog, DeckTestDialog)
};

class DeckTestListener : public Object {
    DECLARE_CLASS(DeckTestListener, Object)
public:
    void dialogDeckTrackerDidComplete(DialogDeckTracker* tracker) {
        deckEvents().push_back("complete");
        EXPECT_EQ(tracker, &DialogDeckTracker::instance());
    }
};

}  // namespace

BEGIN_METHODS(DeckTestDialog)
METHOD("showWithDelegate:", &DeckTestDialog::showWithDelegate)
END_METHODS
DEFINE_CLASS(DeckTestConfirmDialog)
BEGIN_METHODS(DeckTestListener)
METHOD("dialogDeckTrackerDidComplete:", &DeckTestListener::dialogDeckTrackerDidComplete)
END_METHODS

namespace {

class DialogDecksTest : public ::testing::Test {
protected:
    void SetUp() override {
        deckEvents().clear();
        DialogDeckTracker::resetInstance();
        tracker().setDelegate(listener_.get());
    }
    void TearDown() override { DialogDeckTracker::resetInstance(); }

    static DialogDeckTracker& tracker() { return DialogDeckTracker::instance(); }
    static std::vector<std::string> events() {
        std::vector<std::string> out;
        out.swap(deckEvents());
        return out;
    }
    Ref<DeckTestDialog> dialog(const char* name) { return make<DeckTestDialog>(name); }
    Ref<XibDialogDeck> deckOf(std::initializer_list<Ref<DeckTestDialog>> dialogs) {
        Ref<XibDialogDeck> deck = make<XibDialogDeck>();
        for (const auto& d : dialogs) deck->addDialog(d);
        return deck;
    }

    Ref<DeckTestListener> listener_ = make<DeckTestListener>();
};

using Events = std::vector<std::string>;

TEST_F(DialogDecksTest, ADeckShowsItsDialogsInOrderAndCompletesOnce) {
    Ref<DeckTestDialog> a = dialog("a"), b = dialog("b"), c = dialog("c");
    Ref<XibDialogDeck> made = deckOf({a, b, c});
    WeakRef<XibDialogDeck> deck(made);
    tracker().show(made);
    made = nullptr;
    EXPECT_EQ(events(), (Events{"show a"}));
    a->close();
    b->close();
    EXPECT_EQ(events(), (Events{"show b", "show c"}));
    EXPECT_FALSE(tracker().isEmpty());
    c->close();
    EXPECT_EQ(events(), (Events{"complete"}));
    EXPECT_TRUE(tracker().isEmpty());
    EXPECT_TRUE(deck.expired());  // the tracker held the deck while it was open
}

TEST_F(DialogDecksTest, ADialogAddedWhileShowingComesInItsTurn) {
    Ref<DeckTestDialog> a = dialog("a"), b = dialog("b"), late = dialog("late");
    tracker().show(deckOf({a, b}));
    tracker().getTopDeck()->addDialog(late);
    tracker().getTopDeck()->addDialog(nullptr);
    EXPECT_EQ(tracker().getTopDeck()->dialogs().size(), 3u);
    a->close();
    b->close();
    late->close();
    EXPECT_EQ(events(), (Events{"show a", "show b", "show late", "complete"}));
}

TEST_F(DialogDecksTest, TwoDecksShowAtOnceAndTheOlderIsOnTop) {
    Ref<DeckTestDialog> a = dialog("a"), x = dialog("x");
    Ref<XibDialogDeck> first = deckOf({a}), second = deckOf({x});
    tracker().show(first);
    tracker().show(second);
    EXPECT_EQ(events(), (Events{"show a", "show x"}));
    EXPECT_EQ(tracker().getTopDeck(), first);
    a->close();
    EXPECT_EQ(tracker().getTopDeck(), second);
    EXPECT_EQ(events(), Events{});  // one deck is still open
    x->close();
    EXPECT_EQ(events(), (Events{"complete"}));
    EXPECT_FALSE(tracker().getTopDeck());
}

TEST_F(DialogDecksTest, AForeignCloseOrAnEmptyDeckEndsTheDeck) {
    Ref<DeckTestDialog> a = dialog("a"), stranger = dialog("stranger");
    Ref<XibDialogDeck> deck = deckOf({a, dialog("b")});
    tracker().show(deck);
    deck->dialogDidClose(stranger.get());
    EXPECT_EQ(events(), (Events{"show a", "complete"}));

    // Shown empty, a deck has nothing that could close it: it leaves at once.
    tracker().addDeck(deck);
    tracker().show(make<XibDialogDeck>());
    EXPECT_EQ(tracker().decks().size(), 1u);
    tracker().removeMe(deck.get());
    EXPECT_EQ(events(), (Events{"complete"}));

    // A deck that is not open leaves the list as it is, and an empty list still completes.
    tracker().removeMe(deck.get());
    EXPECT_EQ(events(), (Events{"complete"}));
    tracker().setDelegate(nullptr);
    tracker().removeMe(deck.get());
    EXPECT_EQ(events(), Events{});
}

TEST_F(DialogDecksTest, DescriptionListsTheDialogClasses) {
    Ref<XibDialogDeck> deck = make<XibDialogDeck>();
    EXPECT_EQ(deck->description(), "[Deck: ]");
    deck->addDialog(dialog("a"));
    deck->addDialog(make<DeckTestConfirmDialog>());
    EXPECT_EQ(deck->description(), "[Deck: DeckTestDialog,DeckTestConfirmDialog,]");
}

}  // namespace
