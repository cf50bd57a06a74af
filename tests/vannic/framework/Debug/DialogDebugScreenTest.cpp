// The dialog page: Jump opens a registered page or an interface-file dialog with the one
// "BackToDebug" button on it, and nothing else; the label-style dialog lists every label
// class in its own style.

#include "vannic/framework/Debug/DialogDebugViewController.h"

#include <algorithm>

#include "base/platform/foundation/Array.h"
#include "base/platform/ui/GraphicsContext.h"
#include "tests/vannic/framework/Debug/DebugScreensFixture.h"
#include "vannic/framework/Debug/DebugFontStyleDialogView.h"
#include "vannic/framework/UIToolkit/LabelStyles.h"
#include "vannic/framework/UIToolkit/Q7Label.h"

// A dialog made by name: a plain view of its own, no interface file.
class DebugTestDialog : public XibDialogView {
    DECLARE_CLASS(DebugTestDialog, XibDialogView)
public:
    void init() override { setFrame(makeRect(0, 0, 200, 100)); }
};
DEFINE_CLASS(DebugTestDialog)

// Two label styles below Q7Label, one a level deeper than the other.
class DebugTestLabel : public Q7Label {
    DECLARE_CLASS(DebugTestLabel, Q7Label)
};
class DebugTestDeeperLabel : public DebugTestLabel {
    DECLARE_CLASS(DebugTestDeeperLabel, DebugTestLabel)
};
DEFINE_CLASS(DebugTestLabel)
DEFINE_CLASS(DebugTestDeeperLabel)

namespace {

class DialogDebugScreenTest : public DebugScreensTest {
protected:
    void SetUp() override {
        DebugScreensTest::SetUp();
        registerClass<DebugTestDialog>();
        CallCenter::registerViewController(other_, "OtherTestPage");
        root_->jumpToPageNamed("GameViewController");
        page_ = open<DialogDebugViewController>(DialogDebugViewController::kPageName);
        ASSERT_TRUE(page_);
        page_->setViewControllerNameList(Array::with({Value("DebugTestDialog"), Value("GameViewController"), Value("OtherTestPage"),
                                                      Value("Q7Label"), Value("Need /Resources/DialogDebugList.txt"), Value(7)}));
    }

    void pick(const char* name) {
        const auto& names = page_->viewControllerNameList();
        const long row = long(std::find(names.begin(), names.end(), String(name)) - names.begin());
        ASSERT_LT(size_t(row), names.size()) << name;
        page_->pickerViewDidSelectRow(*page_->viewControllerPicker(), row, 0);
    }
    void pressBack() { page_->backButton()->sendActionsForControlEvents(UIControl::TouchUpInside); }
    std::vector<String> backActions() const { return page_->backButton()->actionsForTarget(page_.get(), UIControl::TouchUpInside); }

    Ref<DebugTestGamePage> other_ = make<DebugTestGamePage>();
    Ref<DialogDebugViewController> page_;
};

TEST_F(DialogDebugScreenTest, TheNamesAreTheTextsHandedOver) {
    EXPECT_EQ(page_->pickerViewNumberOfRowsInComponent(*page_->viewControllerPicker(), 0), 5);
    EXPECT_EQ(page_->pickerViewTitleForRow(*page_->viewControllerPicker(), 1, 0).str(), "GameViewController");
    EXPECT_EQ(page_->pickerViewTitleForRow(*page_->viewControllerPicker(), 5, 0).str(), "");
}

TEST_F(DialogDebugScreenTest, ARegisteredPageGetsTheBackButtonWhichReturnsToThePicker) {
    pick("GameViewController");
    page_->jumpButtonPressed();
    EXPECT_EQ(root_->currentViewController(), game_.get());
    // Held here: the page lets its button go once it has been pressed.
    const Ref<UIButton> back(page_->backButton());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->superview(), game_->view());
    EXPECT_EQ(game_->view()->subviews().back().get(), back.get()) << "on top";
    EXPECT_EQ(back->frame(), makeRect(0, 0, 70, 20));
    EXPECT_EQ(back->titleForState(UIControl::StateNormal).str(), "BackToDebug");
    EXPECT_FLOAT_EQ(back->alpha(), 0.8f);
    pressBack();
    EXPECT_EQ(root_->currentViewController(), page_.get());
    EXPECT_EQ(back->superview(), nullptr);
    EXPECT_EQ(page_->selectedDialogName().str(), "GameViewController") << "the pick is kept";
}

TEST_F(DialogDebugScreenTest, ADialogIsShownWithTheBackButtonWhichDismissesIt) {
    pick("DebugTestDialog");
    page_->jumpButtonPressed();
    XibDialogView* dialog = page_->selectedDialogView();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->className(), std::string("DebugTestDialog"));
    EXPECT_NE(dialog->superview(), nullptr) << "shown";
    EXPECT_EQ(page_->backButton()->superview(), dialog);
    EXPECT_EQ(root_->currentViewController(), page_.get());
    pressBack();
    EXPECT_TRUE(dialog->alreadyDismissed());
    EXPECT_EQ(page_->backButton()->superview(), nullptr);
    EXPECT_EQ(root_->currentViewController(), page_.get());
}

TEST_F(DialogDebugScreenTest, NamesThatAreNeitherPagesNorDialogsDoNothing) {
    page_->jumpButtonPressed();  // nothing picked yet
    for (const char* name : {"Q7Label", "Need /Resources/DialogDebugList.txt"}) {
        pick(name);
        page_->jumpButtonPressed();
        EXPECT_EQ(page_->selectedDialogView(), nullptr) << name;
        EXPECT_EQ(page_->selectedViewController(), nullptr) << name;
        EXPECT_EQ(page_->backButton()->superview(), nullptr) << name;
    }
    EXPECT_EQ(root_->currentViewController(), page_.get());
    EXPECT_EQ(root_->switches.back(), DialogDebugViewController::kPageName);
}

TEST_F(DialogDebugScreenTest, ASecondJumpMovesTheOneButtonWithOnlyTheNewestAction) {
    pick("GameViewController");
    page_->jumpButtonPressed();
    UIButton* back = page_->backButton();
    pick("DebugTestDialog");
    page_->jumpButtonPressed();
    EXPECT_EQ(page_->backButton(), back);
    EXPECT_EQ(back->superview(), page_->selectedDialogView());
    EXPECT_EQ(game_->view()->subviews().end(),
              std::find_if(game_->view()->subviews().begin(), game_->view()->subviews().end(), [&](const Ref<UIView>& v) { return v.get() == back; }));
    EXPECT_EQ(backActions(), std::vector<String>{String("returnFromDialog")});
    pick("OtherTestPage");
    page_->jumpButtonPressed();
    EXPECT_EQ(back->superview(), other_->view());
    EXPECT_EQ(backActions(), std::vector<String>{String("returnFromViewController")});
}

TEST_F(DialogDebugScreenTest, ReturnHandsTheHubItsReturnPage) {
    page_->setOnClosePageName("GameViewController");
    page_->returnButtonPressed();
    EXPECT_EQ(root_->switches.back(), "GraphicsDebugViewController");
    EXPECT_EQ(hub()->onClosePageName().str(), "GameViewController");
}

TEST_F(DebugScreensTest, TheLabelStyleDialogListsEveryLabelClassInItsOwnStyle) {
    registerClass<DebugTestLabel>();
    registerClass<DebugTestDeeperLabel>();
    Ref<DebugFontStyleDialogView> dialog = DebugFontStyleDialogView::dialog();
    const std::vector<String>& names = dialog->labelClasses();
    auto has = [&](const char* name) { return std::find(names.begin(), names.end(), String(name)) != names.end(); };
    EXPECT_TRUE(has("DebugTestLabel"));
    EXPECT_TRUE(has("DebugTestDeeperLabel"));
    EXPECT_TRUE(has("Q7TitleLabel"));
    EXPECT_FALSE(has("Q7Label"));
    EXPECT_FALSE(has("UILabel"));
    for (const ClassInfo* cls : ClassRegistry::allClasses())
        if (cls != &Q7Label::staticClassInfo() && cls->isSubclassOf(Q7Label::staticClassInfo())) EXPECT_TRUE(has(cls->name())) << cls->name();

    UITableView* table = dialog->tableView().get();
    ASSERT_TRUE(table);
    EXPECT_EQ(dialog->tableViewNumberOfRowsInSection(*table, 0), long(names.size()));
    const long row = long(std::find(names.begin(), names.end(), String("DebugTestDeeperLabel")) - names.begin());
    Ref<UITableViewCell> cell = dialog->tableViewCellForRowAtIndexPath(*table, IndexPath{0, row});
    ASSERT_EQ(cell->contentView()->subviews().size(), 1u);
    auto* label = dynamic_cast<UILabel*>(cell->contentView()->subviews().front().get());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->className(), std::string("DebugTestDeeperLabel"));
    EXPECT_EQ(label->text().str(), "DebugTestDeeperLabel");
    EXPECT_EQ(label->frame(), makeRect(0, 0, table->frame().size.width, table->rowHeight()));
    // A reused cell holds only the new row's label.
    cell = dialog->tableViewCellForRowAtIndexPath(*table, IndexPath{0, 0});
    EXPECT_EQ(cell->contentView()->subviews().size(), 1u);
}

// Each row is drawn in its own class's style: the title row's text is white edged in the title
// style's blue-violet (82, 73, 171) (its style leaves the ink to the label, and a dark rim goes
// round light text), the menu row's is white edged in purple (77, 44, 137), and a plain label's
// row shows neither.
TEST_F(DebugScreensTest, EachLabelStyleRowIsDrawnInItsOwnStyle) {
    registerClass<DebugTestLabel>();
    Ref<DebugFontStyleDialogView> dialog = DebugFontStyleDialogView::dialog();
    UITableView* table = dialog->tableView().get();
    ASSERT_TRUE(table);
    const std::vector<String>& names = dialog->labelClasses();
    // How many pixels of the row's drawing lie within 24 of the colour in every channel.
    const auto pixelsNear = [&](const char* name, Rgba8 colour) {
        const long row = long(std::find(names.begin(), names.end(), String(name)) - names.begin());
        EXPECT_LT(size_t(row), names.size()) << name;
        Ref<UITableViewCell> cell = dialog->tableViewCellForRowAtIndexPath(*table, IndexPath{0, row});
        if (cell->contentView()->subviews().size() != 1) return -1;
        UIView& label = *cell->contentView()->subviews().front();
        Ref<GraphicsContext> context = GraphicsContext::bitmap(label.bounds().size, 2);
        UIGraphicsPushContext(context.get());
        label.drawRect(label.bounds());
        UIGraphicsPopContext();
        int count = 0;
        for (int y = 0; y < context->pixelHeight(); ++y)
            for (int x = 0; x < context->pixelWidth(); ++x) {
                const Rgba8 p = context->pixel(x, y);
                if (p.a > 200 && std::abs(p.r - colour.r) <= 24 && std::abs(p.g - colour.g) <= 24 && std::abs(p.b - colour.b) <= 24)
                    ++count;
            }
        return count;
    };
    const Rgba8 titleEdge{82, 73, 171, 255}, menuEdge{77, 44, 137, 255}, white{255, 255, 255, 255};
    EXPECT_GT(pixelsNear("Q7TitleLabel", titleEdge), 20);
    EXPECT_GT(pixelsNear("Q7MenuLabel", menuEdge), 20);
    EXPECT_GT(pixelsNear("Q7MenuLabel", white), 20);
    EXPECT_GT(pixelsNear("Q7TitleLabel", white), 20);
    for (const Rgba8& colour : {titleEdge, menuEdge, white}) EXPECT_EQ(pixelsNear("DebugTestLabel", colour), 0);
}

}  // namespace
