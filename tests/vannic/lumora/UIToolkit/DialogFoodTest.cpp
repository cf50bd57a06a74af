#include <gtest/gtest.h>

#include <filesystem>

#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Format.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/test_support/UnansweredCalls.h"
#include "tests/vannic/lumora/UIToolkit/DialogManagerFixture.h"
#include "vannic/framework/UIToolkit/MessageDialogs.h"
#include "vannic/framework/UIToolkit/XibView.h"
#include "vannic/lumora/UIToolkit/DialogManager.h"

namespace {

// The alert's shipped interface file in the main bundle.
class DialogFoodTest : public DialogManagerTest {
protected:
    void SetUp() override {
        DialogManagerTest::SetUp();
        std::filesystem::copy_file(std::string(UI_TOOLKIT_RESOURCES) + "/MessageAlertDialogView.nib", nibs_ / "MessageAlertDialogView.nib");
        Bundle::setMainBundlePath(nibs_.path());
        XibView::resetNibNameCaches();
    }
    void TearDown() override {
        Bundle::setMainBundlePath("");
        XibView::resetNibNameCaches();
        DialogManagerTest::TearDown();
    }
    TempDirectory nibs_;
};

// The food dialog is the toolkit's alert, made by its class name and told by name where its
// button leads.
TEST_F(DialogFoodTest, TheGamesFoodDialogSendsThePlayerToAFreeFarm) {
    Ref<DialogManager> game = make<DialogManager>();
    useTexts({{"S_HEADER_REDEEM_FOOD", "Need food"}, {"S_NO_ENOUGH_FOOD_FOR_PURCHASE", "Not enough food"}, {"S_GROW_FOOD", "Grow food"}});
    EXPECT_TRUE(game->showInsufficientFoodDialogWithFoodNeeded(10));
    const auto& overlays = ViewUtilOverlays::instance().overlays();
    ASSERT_EQ(overlays.size(), 1u);
    Ref<MessageAlertDialogView> alert(dynamic_cast<MessageAlertDialogView*>(overlays.back()->subviews().back().get()));
    ASSERT_TRUE(alert);
    ASSERT_TRUE(alert->headerLabelView() && alert->descriptionLabel() && alert->mainButton());
    EXPECT_EQ(alert->headerLabelView()->text(), "Need food");
    EXPECT_EQ(alert->descriptionLabel()->text(), "Not enough food");
    EXPECT_EQ(alert->mainButton()->titleForState(0), "GROW FOOD");
    alert->mainButtonClicked(nullptr);
    EXPECT_EQ(calls(), (std::vector<std::string>{"game selectAvailableFarm"}));
}

}  // namespace
