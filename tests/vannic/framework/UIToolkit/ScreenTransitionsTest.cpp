// The doors transition on the manual clock (block at half the longest animation, dismissal
// at its end, images from the file) and the covering view's order of events.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/platform/ui/UIImage.h"
#include "tests/vannic/framework/UIToolkit/DialogRecorders.h"
#include "tests/vannic/framework/UIToolkit/XibTestSupport.h"
#include "vannic/framework/Animation/AnimUtilsBase.h"
#include "vannic/framework/UIToolkit/ScreenTransitions.h"
#include "vannic/framework/Shell/GameLoopTimerSelector.h"

namespace {

class CoverRecordingDelegate : public Object {
    DECLARE_CLASS(CoverRecordingDelegate, Object)
public:
    void swapContent(Object* object) {
        ++calls;
        lastObject = object;
    }
    int calls = 0;
    Object* lastObject = nullptr;
};

BEGIN_METHODS(CoverRecordingDelegate)
    METHOD("swapContent:", &CoverRecordingDelegate::swapContent)
END_METHODS

class ScreenTransitionsTest : public XibScreenTest {
protected:
    void SetUp() override {
        XibScreenTest::SetUp();
        registerClass<CoverRecordingDelegate>();
        registerClass<DialogRecordingDelegate>();
        SingletonSlot<DialogServices>::install(make<DialogRecordingServices>());
        GameLoopTimerSelector::setGameLoopHooks([](const Ref<GameLoopTimerSelector>&) {},
                                                [](const Ref<GameLoopTimerSelector>& t) { t->setIsValid(false); });
        for (const char* file : {"FullScreenTransitionView.nib", "TransitionalAnimationView.nib", "MineTransitionDoor.json",
                                 "mineDoorLeft.png"})
            std::filesystem::copy_file(std::string(UI_TOOLKIT_RESOURCES) + "/" + file, dir_ / (std::string("res/") + file));
    }
    void TearDown() override {
        GameLoopTimerSelector::setGameLoopHooks(nullptr, nullptr);
        SingletonSlot<DialogServices>::reset();
        UIImage::clearCache();
        XibScreenTest::TearDown();
    }
    void writeFile(const std::string& name, const std::string& text) { std::ofstream(dir_ / ("res/" + name)) << text; }

    // Shows the doors of the file; the block and the dialog's close are recorded with the
    // clock's time.
    Ref<FullScreenTransitionView> doors(const String& file) {
        Ref<FullScreenTransitionView> view = make<FullScreenTransitionView>();
        view->initWithJsonFileName(file);
        view->setDelegate(closeRecorder_.get());
        view->showWithTransitionBlock([this] { blockAt_.push_back(clock_->now() - kStart); });
        return view;
    }

    Ref<DialogRecordingDelegate> closeRecorder_ = make<DialogRecordingDelegate>();
    std::vector<double> blockAt_;
};

TEST_F(ScreenTransitionsTest, TheBlockRunsWhileTheDoorsAreShutAndTheViewLeavesAtTheEnd) {
    // The longest of the five animations is the doors' 1.2 s; the glow ends earlier.
    ASSERT_FLOAT_EQ(AnimUtilsBase::animationTotalDurationFromJson("MineTransitionDoor.json"), 1.2f);
    Ref<FullScreenTransitionView> view = doors("MineTransitionDoor.json");
    WeakRef<FullScreenTransitionView> watched(view);
    view = nullptr;  // the pending calls keep it
    // The half is taken of the single-precision total.
    at(0.5999);
    EXPECT_TRUE(blockAt_.empty());
    at(0.6001);
    ASSERT_EQ(blockAt_.size(), 1u);
    EXPECT_NEAR(blockAt_[0], 0.6, 1e-3);
    at(1.1999);
    EXPECT_TRUE(closeRecorder_->heard.empty());
    ASSERT_TRUE(watched.lock());
    at(1.2001);
    EXPECT_EQ(closeRecorder_->heard, std::vector<std::string>{"close"});
    EXPECT_EQ(blockAt_.size(), 1u);
}

TEST_F(ScreenTransitionsTest, TheDoorsTakeTheFilesImagesAndStartFromTheirFrames) {
    Ref<FullScreenTransitionView> view = doors("MineTransitionDoor.json");
    ASSERT_TRUE(view->leftDoor());
    ASSERT_TRUE(view->leftDoor()->image());
    EXPECT_EQ(view->leftDoor()->image()->size(), (Size{240, 320}));
    // Images missing from the bundle leave the outlets as they were.
    EXPECT_FALSE(view->rightDoor()->image());
    EXPECT_TRUE(view->isFullScreen());
    // From off screen at the left to the middle by 0.48 s.
    at(0.24);
    EXPECT_NEAR(shown(view->leftDoor().get(), "transform.translation.x"), -120, 1e-3);
    EXPECT_NEAR(shown(view->rightDoor().get(), "transform.translation.x"), 360, 1e-3);
}

TEST_F(ScreenTransitionsTest, AFileWithoutTheDoorKeysRunsBothOnTheNextTurns) {
    writeFile("Elsewhere.json", R"({"other": {"frame": [0, 0, 10, 10], "anchor": [0, 0],
        "animations": [{"duration": 3, "times": [0, 1], "opacity": [0, 1]}]}})");
    for (const char* file : {"Elsewhere.json", "Missing.json"}) {
        closeRecorder_->heard.clear();
        blockAt_.clear();
        Ref<FullScreenTransitionView> view = doors(file);
        EXPECT_TRUE(blockAt_.empty()) << file;
        at(0);
        EXPECT_EQ(blockAt_, std::vector<double>{0}) << file;
        EXPECT_EQ(closeRecorder_->heard, std::vector<std::string>{"close"}) << file;
    }
}

TEST_F(ScreenTransitionsTest, TheCoveredMethodRunsBeforeReturningAndTheCoverLeavesOnTheNextTurn) {
    Ref<CoverRecordingDelegate> delegate = make<CoverRecordingDelegate>();
    Ref<Object> object = make<Object>();
    WeakRef<Object> watchedObject(object);
    Object* const raw = object.get();
    const size_t before = root_->subviews().size();
    TransitionalAnimationView::performAnimationWithTransitionDelegate(delegate.get(), "swapContent:", object.get());
    object = nullptr;
    EXPECT_EQ(delegate->calls, 1);
    EXPECT_EQ(delegate->lastObject, raw);
    ASSERT_EQ(root_->subviews().size(), before + 1);
    auto* cover = dynamic_cast<TransitionalAnimationView*>(root_->subviews().back().get());
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->frame(), ScreenMetrics::orientedRect());
    EXPECT_TRUE(watchedObject.lock());
    RunLoop::main().runOnce();
    EXPECT_EQ(root_->subviews().size(), before);
    EXPECT_EQ(delegate->calls, 1);
    EXPECT_FALSE(watchedObject.lock());
}

TEST_F(ScreenTransitionsTest, ANilDelegateStillShowsAndRemovesTheCover) {
    const size_t before = root_->subviews().size();
    TransitionalAnimationView::performAnimationWithTransitionDelegate(nullptr, "swapContent:");
    EXPECT_EQ(root_->subviews().size(), before + 1);
    RunLoop::main().runOnce();
    EXPECT_EQ(root_->subviews().size(), before);
}

}  // namespace
