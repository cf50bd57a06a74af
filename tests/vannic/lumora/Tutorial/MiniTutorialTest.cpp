// Mini tutorials: the pages and their button, when a tutorial makes no dialog, what the
// last page's confirmation does, and the first tap that shows a cell's tutorial once.

#include <gtest/gtest.h>

#include <fstream>

#include "base/platform/ui/Snapshot.h"
#include "base/platform/ui/UIButton.h"
#include "base/platform/ui/UILabel.h"
#include "tests/vannic/lumora/QuestScreens/QuestScreensFixture.h"
#include "vannic/framework/Board/CellBase.h"
#include "vannic/framework/QuestScreens/QuestIllustrationDialog.h"
#include "vannic/lumora/Quests/CreatureQuestCompleteDialogView.h"
#include "vannic/lumora/Tutorial/MiniTutorialManager.h"

namespace minitutorial_test {

class MiniTutorialMining : public Object {
    DECLARE_CLASS(MiniTutorialMining, Object)
public:
    int introViews = 0;
    void showIntroView() { ++introViews; }
};
BEGIN_METHODS(MiniTutorialMining)
METHOD("showIntroView", &MiniTutorialMining::showIntroView)
END_METHODS

class MiniTutorialCaller : public Object {
    DECLARE_CLASS(MiniTutorialCaller, Object)
public:
    std::vector<std::string> calls;
    void confirmed(const Value& object) { calls.push_back(object.string().str()); }
};
BEGIN_METHODS(MiniTutorialCaller)
METHOD("confirmed:", &MiniTutorialCaller::confirmed)
END_METHODS

// A dictionary from JSON.
Ref<Dictionary> tutorialJson(const std::string& text) { return JsonParser::parseWithString(text).as<Dictionary>(); }

const char* const kThreePages = R"({"tutorial": ["a.png", "b.png", "c.png"], "tutorialInfo": [
    {"tutorialTitle": "Dig", "tutorialSteps": ["one", "two"]},
    {"tutorialTitle": "Find", "tutorialSteps": ["one", "two", "three", "four"], "tutorialButtonTitle": "Onwards"},
    {"tutorialTitle": "Keep", "tutorialSteps": ["one"], "step1Label": {"frame": {"x": 5, "y": 6, "width": 70, "height": 20}}}]})";

class MiniTutorialTest : public QuestScreensTest {
protected:
    void SetUp() override {
        QuestScreensTest::SetUp();
        for (const auto& entry : std::filesystem::directory_iterator(GAME_TUTORIAL_RESOURCES))
            std::filesystem::copy_file(entry.path(), bundle_ / ("res/" + entry.path().filename().string()));
        std::ofstream(bundle_ / "res/en.lproj/Localizable.strings", std::ios::app)
            << "\"S_MINITUTORIAL_NEXT\" = \"NEXT\";\n\"S_MINITUTORIAL_CONFIRM\" = \"CONFIRM\";\n\"S_MINITUTORIAL_REPAIR\" = \"REPAIR\";\n";
        CallCenter::registerViewController(mining_, "MiningViewController");
    }
    Ref<MiniTutorialDialogView> dialogWith(const std::string& json) {
        Ref<MiniTutorialDialogViewBase> made = MiniTutorialManager::instance().getMiniTutorialDialog(tutorialJson(json));
        return cast<MiniTutorialDialogView>(made);
    }
    static std::vector<bool> shown(const MiniTutorialDialogView& dialog) {
        std::vector<bool> visible;
        for (const Ref<UILabel>& label : {dialog.step1Label(), dialog.step2Label(), dialog.step3Label(), dialog.step4Label()})
            visible.push_back(!label->isHidden());
        return visible;
    }
    // A mine cell of item 7100 whose tutorial shows on its first tap.
    Ref<CellBase> flaggedCell() {
        load("", "", "",
             std::string(R"("7100": {"type": "Item", "id": 7100, "name": "Mine", "info": {"firstTapTutorial": )") + kThreePages + "}}");
        Ref<CellBase> cell = CellBase::cellWithX(12, 34, 7100, 0);
        cell->setShowMiniTutorial(true);
        return cell;
    }

    Ref<MiniTutorialMining> mining_ = make<MiniTutorialMining>();
};

TEST_F(MiniTutorialTest, PagesTurnWithNextAndEndWithConfirmWhichOpensTheMiningIntro) {
    Ref<MiniTutorialDialogView> dialog = dialogWith(kThreePages);
    ASSERT_TRUE(dialog);
    struct Page {
        const char* title;
        const char* button;
        long tag;
        std::vector<bool> labels;
    } pages[] = {{"Dig", "NEXT", 0, {true, true, false, false}},
                 {"Find", "Onwards", 0, {true, true, true, true}},
                 {"Keep", "CONFIRM", 1, {true, false, false, false}}};
    for (const Page& page : pages) {
        EXPECT_EQ(dialog->q7HeaderLabel()->text(), page.title);
        EXPECT_EQ(dialog->repairButtonView()->titleForState(UIControl::StateNormal), page.button) << page.title;
        EXPECT_EQ(dialog->repairButtonView()->tag(), page.tag) << page.title;
        EXPECT_EQ(shown(*dialog), page.labels) << page.title;
        EXPECT_EQ(mining_->introViews, 0);
        dialog->repairButtonPressed(nullptr);
    }
    EXPECT_EQ(dialog->step1Label()->frame().origin.x, 5) << "the last page placed its first label";
    EXPECT_EQ(mining_->introViews, 1);
    EXPECT_TRUE(dialog->alreadyDismissed());
}

TEST_F(MiniTutorialTest, TutorialsWithoutPagesMakeNoDialog) {
    for (const char* json : {R"({"tutorialInfo": [{"tutorialTitle": "x"}]})", R"({"tutorial": ["a.png"], "tutorialInfo": []})",
                             R"({"tutorial": ["a.png"], "tutorialInfo": ["not a page"]})", R"({"tutorial": "a.png", "tutorialInfo": {}})"})
        EXPECT_FALSE(dialogWith(json)) << json;
    // The shorter list decides how many pages there are.
    Ref<MiniTutorialDialogView> dialog = dialogWith(R"({"tutorial": ["a.png", "b.png"], "tutorialInfo": [{"tutorialTitle": "x"}]})");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->pageCount(), 1);
    EXPECT_EQ(dialog->repairButtonView()->tag(), 1);
}

TEST_F(MiniTutorialTest, TheBaseConfirmationCallsWhatTheOpenerPassed) {
    Ref<MiniTutorialDialogViewBase> dialog = make<MiniTutorialDialogViewBase>();
    EXPECT_FALSE(dialog->handleDismissedAction());
    Ref<MiniTutorialCaller> caller = make<MiniTutorialCaller>();
    dialog->setConfirmation(caller, "confirmed:", Value(String("mine")));
    EXPECT_TRUE(dialog->handleDismissedAction());
    EXPECT_EQ(caller->calls, std::vector<std::string>{"mine"});
}

// The campaign map's dialog, made for the arena cell: three step labels, and its last page
// confirms through the call the map passed.
TEST_F(MiniTutorialTest, TheBattleDialogKeepsThreeLabelsAndConfirmsAsTheOpenerAsked) {
    load("", "", "", std::string(R"("7200": {"type": "Item", "id": 7200, "name": "Arena", "info": )") + kThreePages + "}");
    Ref<CellBase> arena = CellBase::cellWithX(3, 4, 7200, 0);
    Ref<BattleMiniTutorialDialogView> dialog = make<BattleMiniTutorialDialogView>();
    ASSERT_TRUE(dialog->initWithCell(arena));
    EXPECT_EQ(dialog->getLabelArray().size(), 3u);
    EXPECT_FALSE(dialog->getLabelDictionary()->containsKey("step4Label"));
    Ref<MiniTutorialCaller> caller = make<MiniTutorialCaller>();
    dialog->setConfirmation(caller, "confirmed:", Value(String("fight")));
    dialog->repairButtonPressed(nullptr);
    EXPECT_EQ(dialog->repairButtonView()->titleForState(UIControl::StateNormal), "Onwards");
    for (Ref<UILabel> label : {dialog->step1Label(), dialog->step2Label(), dialog->step3Label()}) EXPECT_FALSE(label->isHidden());
    dialog->repairButtonPressed(nullptr);
    EXPECT_TRUE(caller->calls.empty());
    dialog->repairButtonPressed(nullptr);
    EXPECT_EQ(caller->calls, std::vector<std::string>{"fight"});
    EXPECT_EQ(mining_->introViews, 0) << "not the mining intro";
    EXPECT_TRUE(dialog->alreadyDismissed());
}

TEST_F(MiniTutorialTest, TheFirstTapShowsTheTutorialOnceAndTellsTheServer) {
    Ref<CellBase> cell = flaggedCell();
    dropEvents();
    MiniTutorialManager::instance().showMiniTutorialForCellFirstTap(cell, String(), {}, String(), Value(), true);
    EXPECT_TRUE(cell->showMiniTutorial()) << "dontHide leaves the flag";
    EXPECT_TRUE(events().empty());

    MiniTutorialManager::instance().showMiniTutorialForCellFirstTap(cell);
    MiniTutorialManager::instance().showMiniTutorialForCellFirstTap(cell);
    EXPECT_FALSE(cell->showMiniTutorial());
    EXPECT_EQ(events(), std::vector<std::string>{"sccip,12,34,7100,showMiniTutorial,0"});
}

}  // namespace minitutorial_test

namespace minitutorial_test {

// The four dialogs drawn into PNG files beside the tests, each at its own size; the mini
// tutorial's panel colour (0.96, 0.9, 0.75) shows where nothing lies over it.
TEST_F(MiniTutorialTest, TheFeatureAndQuestDialogsDrawAtTheirSize) {
    for (const auto& entry : std::filesystem::directory_iterator(GAME_QUEST_RESOURCES))
        std::filesystem::copy_file(entry.path(), bundle_ / ("res/" + entry.path().filename().string()),
                                   std::filesystem::copy_options::overwrite_existing);
    load(questJson(951, R"("rewardCash": 30, "illustrationViews": [{"text": "Hello", "leftImageHighLighted": true}])",
                   taskJson(951, 1, 5, 1)));
    Ref<BattleMiniTutorialDialogView> battle = make<BattleMiniTutorialDialogView>();
    battle->initWithDictionary(tutorialJson(kThreePages));
    Ref<UIView> shots[] = {dialogWith(kThreePages), CreatureQuestCompleteDialogView::viewWithQuest(quest(951)),
                           QuestIllustrationDialogView::viewWithQuest(quest(951)), battle};
    const char* names[] = {"mini-tutorial.png", "creature-quest-complete.png", "quest-illustration.png", "battle-mini-tutorial.png"};
    for (size_t i = 0; i < std::size(shots); ++i) {
        ASSERT_TRUE(shots[i]) << names[i];
        Ref<UIImage> shot = snapshotView(shots[i].get(), 1);
        ASSERT_TRUE(shot) << names[i];
        ASSERT_TRUE(shot->writePNG(String(std::string(LUMORA_BINARY_DIR "/") + names[i]))) << names[i];
        EXPECT_EQ(shot->pixelWidth(), static_cast<int>(shots[i]->frame().size.width)) << names[i];
    }
    const Rgba8 panel = snapshotView(shots[0].get(), 1)->pixel(135, 250);
    EXPECT_NEAR(panel.r, 244.8, 1);
    EXPECT_NEAR(panel.b, 191.25, 1);
}

}  // namespace minitutorial_test
