// The rename dialog over the game's object graph: typing through the real text field, the
// okay button's rule, the cut of a long name, and the one rename the board manager records.

#include <string>
#include <vector>

#include "tests/vannic/lumora/Citizens/CreatureSelectFixture.h"
#include "vannic/framework/ChangeEvents/ChangeEvents.h"
#include "vannic/lumora/Citizens/ChangeCitizenNameDialogView.h"

namespace {

// U+1F409: one character, two UTF-16 units.
const std::string D = "\xF0\x9F\x90\x89";

class CloseCounter : public Object {
    DECLARE_CLASS(CloseCounter, Object)
public:
    int closed = 0;
    void dialogDidClose(Object*) { ++closed; }
};
BEGIN_METHODS(CloseCounter)
METHOD("dialogDidClose:", &CloseCounter::dialogDidClose)
END_METHODS

class ChangeCitizenNameDialogTest : public CreatureSelectFixture {
protected:
    void SetUp() override {
        CreatureSelectFixture::SetUp();
        load(R"("minCitizenNameLength": 3, "maxCitizenNameLength": 12)",
             R"("2001": {"type": "Item", "id": 2001, "category": 1, "types": ["fire"]},
                "3001": {"type": "Item", "id": 3001, "category": 3, "subcategory": 4, "info": {"isHabitat": 1}})",
             "1#0,0,3001,1,0", "[{'id':3,'itemId':2001,'name':'Em','homeCellId':1,'currentCellId':1}]");
        delegate_ = make<CloseCounter>();
        dialog_ = ChangeCitizenNameDialogView::setCitizenNameWithCitizenId(3, delegate_.get());
        ASSERT_TRUE(dialog_->nameField());
        ASSERT_TRUE(dialog_->nameField()->isEditing()) << "the keyboard opens with the dialog";
    }
    UITextField& field() { return *dialog_->nameField(); }
    bool okay() const { return dialog_->okayButton()->isEnabled(); }

    Ref<CloseCounter> delegate_;
    Ref<ChangeCitizenNameDialogView> dialog_;
};

TEST_F(ChangeCitizenNameDialogTest, AShortNameKeepsOkayOffAndDoneDoesNothingUntilItIsLongEnough) {
    EXPECT_EQ(field().text(), "Em");
    EXPECT_FALSE(okay()) << "a creature whose name is already too short";
    field().returnKey();
    dialog_->setCitizenName();
    EXPECT_FALSE(dialog_->alreadyDismissed());
    EXPECT_EQ(recorded<CitizenNameChangeChangeEvent>(), 0u);

    field().insertText("ber");
    EXPECT_TRUE(okay());
    field().returnKey();
    EXPECT_TRUE(dialog_->alreadyDismissed());
    EXPECT_FALSE(field().isEditing()) << "the keyboard closes";
    EXPECT_EQ(citizen(3)->name(), "Ember");
    EXPECT_EQ(recorded<CitizenNameChangeChangeEvent>(), 1u);
    EXPECT_EQ(delegate_->closed, 1);
    dialog_->setCitizenName();  // a second tap on a closed dialog
    EXPECT_EQ(recorded<CitizenNameChangeChangeEvent>(), 1u);
    EXPECT_EQ(delegate_->closed, 1);
}

TEST_F(ChangeCitizenNameDialogTest, TypingPastTheLongestNameIsRefusedInUnitsAndOkayFollowsTheTextKept) {
    field().insertText("ber");
    field().insertText(String(D + D + D + D));  // 5 + 8 = 13 units
    EXPECT_EQ(field().text(), "Ember");
    field().insertText(String(D + D + D));  // 11
    EXPECT_EQ(field().text().str(), "Ember" + D + D + D);
    field().insertText("x\x01");  // 12 once the control character is gone
    EXPECT_EQ(field().text().str(), "Ember" + D + D + D + "x");
    field().deleteBackward();
    field().deleteBackward();  // the whole last character
    EXPECT_EQ(field().text().str(), "Ember" + D + D);

    // A refused edit leaves the button as the text it keeps says.
    field().setText("Em");
    EXPECT_FALSE(dialog_->textFieldShouldChangeCharactersInRange(field(), 2, 0, "abcdefghijk"));
    EXPECT_FALSE(okay());
}

TEST_F(ChangeCitizenNameDialogTest, RangesOutsideTheTextOrInsideACharacterAreRefused) {
    field().setText(String("A" + D + "B"));  // 4 units
    struct Case {
        size_t location, length;
        bool allowed;
    } cases[] = {{0, 0, true}, {4, 0, true}, {1, 2, true}, {5, 0, false}, {3, 2, false}, {2, 0, false}, {1, 1, false},
                 {SIZE_MAX, 2, false}};
    for (const Case& c : cases)
        EXPECT_EQ(dialog_->textFieldShouldChangeCharactersInRange(field(), c.location, c.length, "z"), c.allowed)
            << c.location << "+" << c.length;
    EXPECT_EQ(field().text().str(), "A" + D + "B") << "the delegate only answers";
}

TEST_F(ChangeCitizenNameDialogTest, ALongNameSetDirectlyIsCutAtACharacterAndAnUnchangedNameIsStillRecorded) {
    field().setText(String("Drake" + D + D + D + D + D));  // 15 units
    dialog_->setCitizenName();
    EXPECT_EQ(citizen(3)->name().str(), "Drake" + D + D + D) << "11 units: a twelfth would split a character";
    EXPECT_EQ(recorded<CitizenNameChangeChangeEvent>(), 1u);

    Ref<ChangeCitizenNameDialogView> again = ChangeCitizenNameDialogView::viewWithCitizenId(3, nullptr);
    again->show();
    again->setCitizenName();
    EXPECT_EQ(citizen(3)->name().str(), "Drake" + D + D + D);
    EXPECT_EQ(recorded<CitizenNameChangeChangeEvent>(), 2u);
}

// A world that sends no name bounds: the dialog neither erases the name it opens with nor
// confirms an empty one.
class ChangeCitizenNameWithoutBoundsTest : public CreatureSelectFixture {
protected:
    void SetUp() override {
        CreatureSelectFixture::SetUp();
        load("", R"("2001": {"type": "Item", "id": 2001, "category": 1, "types": ["fire"]},
                "3001": {"type": "Item", "id": 3001, "category": 3, "subcategory": 4, "info": {"isHabitat": 1}})",
             "1#0,0,3001,1,0", "[{'id':3,'itemId':2001,'name':'Em','homeCellId':1,'currentCellId':1}]");
    }
};

TEST_F(ChangeCitizenNameWithoutBoundsTest, TheNameIsKeptTypingGoesOnAndAnEmptyNameIsRefused) {
    Ref<ChangeCitizenNameDialogView> dialog = ChangeCitizenNameDialogView::setCitizenNameWithCitizenId(3, nullptr);
    ASSERT_TRUE(dialog->nameField());
    EXPECT_TRUE(dialog->okayButton()->isEnabled());
    dialog->setCitizenName();
    EXPECT_EQ(citizen(3)->name().str(), "Em") << "confirmed unchanged, the name stays";

    dialog = ChangeCitizenNameDialogView::setCitizenNameWithCitizenId(3, nullptr);
    dialog->nameField()->insertText("berwing the Bright");
    EXPECT_EQ(dialog->nameField()->text().str(), "Emberwing the Bright") << "no bound refuses a key";
    dialog->setCitizenName();
    EXPECT_EQ(citizen(3)->name().str(), "Emberwing the Bright");

    dialog = ChangeCitizenNameDialogView::setCitizenNameWithCitizenId(3, nullptr);
    while (!dialog->nameField()->text().isEmpty()) dialog->nameField()->deleteBackward();
    EXPECT_FALSE(dialog->okayButton()->isEnabled());
    dialog->setCitizenName();
    EXPECT_FALSE(dialog->alreadyDismissed());
    EXPECT_EQ(citizen(3)->name().str(), "Emberwing the Bright");
    EXPECT_EQ(recorded<CitizenNameChangeChangeEvent>(), 2u);
}

TEST(CitizenNameText, CutsAndCleansByCharacterNeverInsideOne) {
    struct Case {
        std::string text;
        size_t units;
        std::string cut;
    } cases[] = {{"Ember", 12, "Ember"}, {"Ember", 3, "Emb"}, {"Drake" + D + D + D + D + D, 12, "Drake" + D + D + D},
                 {D, 1, ""},             {"", 5, ""},       {"a\xFF" "b", 2, "a\xEF\xBF\xBD"}};
    for (const Case& c : cases) EXPECT_EQ(ChangeCitizenNameDialogView::cutToUnits(String(c.text), c.units).str(), c.cut) << c.text;
    EXPECT_EQ(ChangeCitizenNameDialogView::withoutControlCharacters(String("a\tb\x7F" "c\xC2\x85" "d\n")).str(), "abcd");
    EXPECT_EQ(ChangeCitizenNameDialogView::withoutControlCharacters(String("\xC3\xA9t\xC3\xA9")).str(), "\xC3\xA9t\xC3\xA9");
}

}  // namespace
