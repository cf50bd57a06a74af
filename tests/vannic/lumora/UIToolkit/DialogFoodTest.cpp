#include <gtest/gtest.h>

#include "base/platform/foundation/Format.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/lumora/UIToolkit/DialogManagerFixture.h"
#include "vannic/lumora/UIToolkit/DialogManager.h"

namespace {

// The alert dialog class, as the game's food dialog builds it by name.
class FoodTestAlertDialog : public UIView {
    DECLARE_CLASS(FoodTestAlertDialog, UIView)
public:
    Object* init(const String& header, const String& image, const String& description, const String& button, Object* target,
                 const String& selector, const Value& object) {
        texts = {header.str(), image.str(), description.str(), button.str()};
        this->target = target;
        this->selector = selector;
        return this;
    }
    void tap() { performSelector(target, selector.view(), {}); }
    std::vector<std::string> texts;
    Object* target = nullptr;
    String selector;
};

}  // namespace

BEGIN_METHODS_NAMED(FoodTestAlertDialog, "MessageAlertDialogView")
METHOD("initWithHeaderLabel:image:description:withButtonText:withTarget:withSelector:withObject:", &FoodTestAlertDialog::init)
END_METHODS

namespace {

class DialogFoodTest : public DialogManagerTest {
protected:
    void TearDown() override {
        if (previous_) ClassRegistry::add(*previous_);
        DialogManagerTest::TearDown();
    }
    const ClassInfo* previous_ = ClassRegistry::classNamed("MessageAlertDialogView");
};

TEST_F(DialogFoodTest, TheGamesFoodDialogSendsThePlayerToAFreeFarm) {
    Ref<DialogManager> game = make<DialogManager>();
    {
        LogCapture log;
        if (!previous_) EXPECT_FALSE(game->showInsufficientFoodDialogWithFoodNeeded(10));  // no alert class: nothing shown
    }
    ClassRegistry::add(FoodTestAlertDialog::staticClassInfo());
    useTexts({{"S_HEADER_REDEEM_FOOD", "Need food"}, {"S_NO_ENOUGH_FOOD_FOR_PURCHASE", "Not enough food"}, {"S_GROW_FOOD", "Grow food"}});
    EXPECT_TRUE(game->showInsufficientFoodDialogWithFoodNeeded(10));
    const auto& overlays = ViewUtilOverlays::instance().overlays();
    ASSERT_EQ(overlays.size(), 1u);
    auto* alert = dynamic_cast<FoodTestAlertDialog*>(overlays.back()->subviews().back().get());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->texts, (std::vector<std::string>{"Need food", "header_redeemfood.png", "Not enough food", "GROW FOOD"}));
    alert->tap();
    EXPECT_EQ(calls(), (std::vector<std::string>{"game selectAvailableFarm"}));
}

}  // namespace
