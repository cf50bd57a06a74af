// The tutorial's own views: the arrow drawables' flash and bounce, the overlay sheet and
// its hole, the guide overlay's touches, the cinematic intro's timing and the name step's
// dialog.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/RunLoop.h"
#include "base/platform/ui/CALayer.h"
#include "base/platform/ui/Snapshot.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIViewController.h"
#include "tests/test_support/TempDirectory.h"
#include "tests/vannic/lumora/Tutorial/TutorialFixture.h"
#include "vannic/framework/Scene/BillboardPrimitive.h"
#include "vannic/framework/Scene/FarmBillboardPrimitive.h"
#include "vannic/framework/Shell/CallCenter.h"
#include "vannic/framework/Social/ChangeUserNameDialogView.h"
#include "vannic/framework/UIToolkit/DialogServices.h"
#include "vannic/framework/Tutorial/Tutorial.h"
#include "vannic/framework/UIToolkit/ViewUtilOverlays.h"
#include "vannic/lumora/Tutorial/CreatureTutorialArrow.h"

// Stands in for the root page controller: its current page.
class TutorialViewsRoot : public Object {
    DECLARE_CLASS(TutorialViewsRoot, Object)
public:
    Ref<UIViewController> page = make<UIViewController>();
    Ref<Object> currentViewController() { return page; }
};
BEGIN_METHODS(TutorialViewsRoot)
METHOD("currentViewController", &TutorialViewsRoot::currentViewController)
END_METHODS

namespace {

class TutorialViewsTest : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        ConfigManager::instance().setC_SCALING_FACTOR(1);
        ASSERT_TRUE(Files::createDirectories(bundle_ / "res"));
        for (const char* folder : {FRAMEWORK_TUTORIAL_RESOURCES, SOCIAL_RESOURCES})
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                std::filesystem::copy_file(entry.path(), bundle_ / ("res/" + entry.path().filename().string()));
        Bundle::setMainBundlePath(bundle_ / "res");
        UIImage::clearCache();
        ViewUtilOverlays::setTopLevelView(top_.get());
        CallCenter::registerViewController(root_, "MasterViewController");
        root_->page->setView(page_.get());
    }
    void TearDown() override {
        SingletonSlot<ViewUtilOverlays>::reset();
        Bundle::setMainBundlePath("");
        UIImage::clearCache();
        TutorialTest::TearDown();
    }
    // Runs what is due until the clock reads `seconds` after now, in steps of 0.05 s.
    void runFor(double seconds) {
        const double end = clock_->now() + seconds;
        while (clock_->now() < end - 1e-9) {
            clock_->advance(0.05);
            RunLoop::main().runUntilDate(clock_->now());
        }
    }
    static int alphaOf(TutorialArrowDriveStar& star) { return static_cast<int>(star.billboard()->color().a * 255 + 1e-3f); }

    TempDirectory bundle_;
    Ref<UIView> top_ = make<UIView>(Rect{Point{0, 0}, Size{480, 320}});
    Ref<UIView> page_ = make<UIView>(Rect{Point{0, 0}, Size{480, 320}});
    Ref<TutorialViewsRoot> root_ = make<TutorialViewsRoot>();
};

// ---------------------------------------------------------------- arrows

TEST_F(TutorialViewsTest, AFlashingArrowHoldsHalfASecondThenFadesOutAndIn) {
    Ref<TutorialArrowModel> arrow = make<TutorialArrowModel>();
    arrow->initWithAnimation(TutorialArrowModel::kFlash);
    Ref<TutorialArrowDriveStar> star = make<TutorialArrowDriveStar>();
    star->initWithModel(arrow.get());
    // By hand: the first call stores the time; 255 holds below 0.5 s; 0.5 s takes 255;
    // 0.25 s moves 127.5, truncated; the ends clamp and turn.
    clock_->set(10.0);
    std::vector<int> alphas;
    for (int i = 0; i < 9; ++i) {
        star->refresh();
        alphas.push_back(alphaOf(*star));
        clock_->advance(0.25);
    }
    EXPECT_EQ(alphas, (std::vector<int>{255, 255, 0, 0, 127, 254, 255, 255, 0}));
    EXPECT_EQ(star->refreshFrequency(), 10);
}

TEST_F(TutorialViewsTest, AHiddenArrowShowsNothingUntilShownAgain) {
    Ref<CreatureTutorialArrowModel> arrow = make<CreatureTutorialArrowModel>();
    arrow->initWithAnimation(TutorialArrowModel::kBounce, 0);
    Ref<CreatureTutorialArrowDriveStar> star = make<CreatureTutorialArrowDriveStar>();
    star->initWithModel(arrow.get());
    star->refresh();
    EXPECT_EQ(star->billboard()->currentTexture(), "tutorialArrow.q7i");
    arrow->setHidden(true);
    star->refresh();
    EXPECT_EQ(star->billboard()->currentTexture(), "empty");
    EXPECT_TRUE(star->billboard()->hidden());
    arrow->setHidden(false);
    star->refresh();
    EXPECT_EQ(star->billboard()->currentTexture(), "tutorialArrow.q7i");
    EXPECT_EQ(star->refreshFrequency(), 30);
}

TEST_F(TutorialViewsTest, AGameArrowBouncesAtTheServersSpeed) {
    start(R"([{"advance": [{"action": "x"}]}])", 0, "", R"("tutorialArrowDownBounceAnimationSpeed": 0.5)");
    Ref<CreatureTutorialArrowModel> arrow = make<CreatureTutorialArrowModel>();
    arrow->initWithAnimation(TutorialArrowModel::kBounce, 0);
    Ref<CreatureTutorialArrowDriveStar> star = make<CreatureTutorialArrowDriveStar>();
    star->initWithModel(arrow.get());
    star->bounce();
    // 1.7 + 0.1 cos 0.5 = 1.7877583.
    auto* picture = dynamic_cast<FarmBillboardPrimitive*>(star->billboard());
    ASSERT_TRUE(picture);
    const Vertex offset = picture->originalOffset();
    EXPECT_NEAR(offset.x, 0.14, 1e-6);
    EXPECT_NEAR(offset.y, 1.78776, 1e-5);
    EXPECT_EQ(offset.z, 0);
}

TEST_F(TutorialViewsTest, TheSamePositionTwiceReachesTheDrawableOnce) {
    Ref<TutorialArrowModel> arrow = make<TutorialArrowModel>();
    Ref<TutorialArrowDriveStar> star = make<TutorialArrowDriveStar>();
    star->initWithModel(arrow.get());
    arrow->setAssociatedView(star);
    arrow->setPosition(Vertex{1, 0, 2});
    star->setPosition(Vertex{5, 5, 5});  // moved by someone else
    arrow->setPosition(Vertex{1, 0, 2});
    EXPECT_EQ(star->position().x, 5);
}

// ---------------------------------------------------------------- overlay sheet

TEST_F(TutorialViewsTest, TheSheetIsClearInsideTheHoleAndDarkOutsideIt) {
    Ref<TutorialOverlayView> sheet = make<TutorialOverlayView>(Rect{Point{0, 0}, Size{100, 80}}, Rect{Point{20, 20}, Size{40, 30}});
    Ref<UIImage> picture = snapshotView(sheet.get(), 1);
    ASSERT_TRUE(picture);
    const std::string path = bundle_ / "sheet.png";
    ASSERT_TRUE(picture->writePNG(path));
    // An independent decoder reads the alpha at the hole's centre and at a corner.
    const std::string command = "/usr/bin/python3 -c \"from PIL import Image; i = Image.open('" + path +
                                "').convert('RGBA'); print(i.getpixel((40, 35))[3], i.getpixel((5, 5))[3], i.getpixel((95, 75))[3])\"";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ASSERT_TRUE(pipe);
    char line[64] = {};
    ASSERT_TRUE(fgets(line, sizeof line, pipe.get()));
    EXPECT_EQ(std::string(line), "0 153 153\n");
}

TEST_F(TutorialViewsTest, TouchesInsideTheHolePassAndOthersStopAtTheSheet) {
    Ref<TutorialOverlayView> sheet = make<TutorialOverlayView>(Rect{Point{0, 0}, Size{100, 80}}, Rect{Point{20, 20}, Size{40, 30}});
    EXPECT_EQ(sheet->hitTest(Point{40, 35}, nullptr), nullptr);
    EXPECT_EQ(sheet->hitTest(Point{19, 35}, nullptr), sheet.get());
    Ref<TutorialOverlayView> closed = make<TutorialOverlayView>(Rect{Point{0, 0}, Size{100, 80}}, Rect{});
    EXPECT_EQ(closed->hitTest(Point{0, 0}, nullptr), closed.get());
}

// ---------------------------------------------------------------- guide overlay

TEST_F(TutorialViewsTest, ATapOnTheGuideGoesToTheDialogAboveItElseToTheCurrentPage) {
    Ref<GuideOverlayView> guide = GuideOverlayView::viewWithGuideImage("guide.png");
    guide->show();
    runFor(1);
    Ref<UIView> button = make<UIView>(Rect{Point{10, 10}, Size{50, 50}});
    page_->addSubview(button.get());
    EXPECT_EQ(guide->hitTest(guide->convertPointFromView(Point{20, 20}, top_.get()), nullptr), button.get());
    Ref<TutorialVisitDialogView> dialog = TutorialVisitDialogView::viewWithProfileId("p1");
    dialog->show();
    runFor(1);
    const Point centre = dialog->convertPointToView(Point{150, 90}, top_.get());
    UIView* hit = guide->hitTest(guide->convertPointFromView(centre, top_.get()), nullptr);
    bool insideDialog = false;
    for (UIView* v = hit; v; v = v->superview()) insideDialog = insideDialog || v == dialog.get();
    EXPECT_TRUE(insideDialog);
}

TEST_F(TutorialViewsTest, TheSameMessageTwiceChangesNothing) {
    Ref<GuideOverlayView> guide = GuideOverlayView::viewWithGuideImage("guide.png");
    guide->setMessage("Hi");
    runFor(0.5);
    EXPECT_EQ(guide->messageLabel()->alpha(), 1);
    guide->messageLabel()->setAlpha(0.5);
    guide->setMessage("Hi");
    runFor(0.5);
    EXPECT_EQ(guide->messageLabel()->alpha(), 0.5);
    guide->setMessage(String());
    runFor(0.5);
    EXPECT_TRUE(guide->message().isEmpty());
    EXPECT_EQ(guide->messageLabel()->alpha(), 0);
}

// ---------------------------------------------------------------- cinematic intro

TEST_F(TutorialViewsTest, AnIntroOfThreeMessagesPansNineSecondsAndClosesByItself) {
    Ref<FullScreenTutorialIntroView> intro = make<FullScreenTutorialIntroView>();
    intro->init();
    intro->setupWithDictionary(JsonParser::parseWithString(
        R"({"messages": ["One", "Two", "Three"], "messageDuration": 2, "buttonText": ""})").as<Object>());
    EXPECT_FALSE(intro->showButtonAtEnd());
    intro->show();
    const Rect box = intro->containerView()->frame();
    const double width = intro->imageView()->frame().size.width;
    auto shownX = [&] { return intro->imageView()->layer()->presentationValueForKeyPath("position.x").doubleValue() - width / 2; };
    const double startX = box.origin.x + box.size.width;
    const double endX = box.size.width - width - 10;
    EXPECT_EQ(intro->imageView()->frame().origin.x, endX);
    EXPECT_EQ(shownX(), startX);
    runFor(4.5);
    // Linear over 3 x (2 + 1) s: half way.
    EXPECT_NEAR(shownX(), (startX + endX) / 2, 1);
    EXPECT_EQ(intro->messageLabel()->text(), "Two");
    EXPECT_FALSE(intro->alreadyDismissed());
    runFor(4.6);
    EXPECT_TRUE(intro->alreadyDismissed());
}

TEST_F(TutorialViewsTest, AnIntroWithoutMessagesEndsAtOnce) {
    Ref<FullScreenTutorialIntroView> intro = FullScreenTutorialIntroView::viewWithMessages({}, "");
    intro->show();
    runFor(0.1);
    EXPECT_TRUE(intro->alreadyDismissed());
}

TEST_F(TutorialViewsTest, AnIntroWithAButtonTextEndsWithTheButton) {
    Ref<FullScreenTutorialIntroView> intro = make<FullScreenTutorialIntroView>();
    intro->init();
    intro->setupWithDictionary(JsonParser::parseWithString(R"({"messages": ["One"], "messageDuration": 1, "buttonText": "Go"})").as<Object>());
    intro->show();
    runFor(4);
    EXPECT_FALSE(intro->alreadyDismissed());
    EXPECT_TRUE(intro->okButton()->isEnabled());
    EXPECT_EQ(intro->okButton()->alpha(), 1);
}

// ---------------------------------------------------------------- the name dialog

// On the name step the dialog cannot be closed and carries the tutorial's text; a refused
// name leaves it open with the name, an accepted one closes it and finishes the step.
TEST_F(TutorialViewsTest, TheNameStepsDialogStaysUntilTheServerTakesTheName) {
    start(R"([{"advance": [{"action": "setUserNameAction"}]}, {"advance": [{"action": "next"}]}])");
    Ref<ChangeUserNameDialogView> dialog =
        cast<ChangeUserNameDialogView>(Ref<Object>(ViewUtilOverlays::overlayOfClass("ChangeUserNameDialogView")));
    ASSERT_TRUE(dialog && dialog->nameField() && dialog->closeButton() && dialog->freeView() && dialog->paidView());
    EXPECT_FALSE(dialog->closeButton()->isEnabled());
    EXPECT_FALSE(dialog->freeView()->isHidden());
    EXPECT_TRUE(dialog->paidView()->isHidden());
    EXPECT_EQ(dialog->freeView()->text(), DialogSupport::localizedText("S_TUTORIAL_CHANGE_USER_NAME_TEXT"));
    dialog->nameField()->setText("Mira");

    const struct {
        const char* answer;
        bool open;
        int saved;
    } answers[] = {
        {R"({"success": 0, "dialogMessageDictionary": {"description": "Taken"}})", true, 0},
        {R"({"requestErrorCode": 2})", true, 0},
        {R"({"success": 1})", false, 1},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.answer);
        dialog->receiveSetUserNameResponse(JsonParser::parseWithString(a.answer).as<Dictionary>());
        EXPECT_EQ(dialog->alreadyDismissed(), !a.open);
        EXPECT_EQ(dialog->nameField()->text(), "Mira");
        EXPECT_EQ(saved(), a.saved);
    }
    EXPECT_FALSE(ViewUtilOverlays::processing());
}

// Outside the tutorial a player who has a name is shown the price of a new one, and may close.
TEST_F(TutorialViewsTest, ARenameOutsideTheTutorialShowsItsPrice) {
    start("[]", kFinish, "", R"("changeNameCost": 25)");
    context().userInfo()->setName("Mira");
    Ref<ChangeUserNameDialogView> dialog = ChangeUserNameDialogView::setUserNameWithDelegate(nullptr);
    ASSERT_TRUE(dialog->gemCostView() && dialog->closeButton());
    EXPECT_TRUE(dialog->freeView()->isHidden());
    EXPECT_FALSE(dialog->paidView()->isHidden());
    EXPECT_EQ(dialog->gemCostView()->text(), "25");
    EXPECT_TRUE(dialog->closeButton()->isEnabled());
}

}  // namespace
