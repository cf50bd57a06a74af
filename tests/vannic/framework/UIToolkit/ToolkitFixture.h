#pragma once
// A fresh configuration and game context for each test, a bundle whose strings and the
// context's server strings share one text, and helpers that draw a view into a bitmap
// and find where its pixels are.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "base/PAL/ConfigManager.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/ui/GraphicsContext.h"
#include "base/platform/ui/UINib.h"
#include "base/platform/ui/UIView.h"
#include "tests/test_support/TempDirectory.h"
#include "vannic/framework/Shell/RootGameContext.h"

class ToolkitTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigManager::resetInstance();
        ConfigManager::instance().setC_SCALING_FACTOR(1);  // the launch default
        RootGameContext::setGameContext(make<RootGameContext>());
        ASSERT_TRUE(Files::createDirectories(dir_ / "res/en.lproj"));
        std::ofstream(dir_ / "res/en.lproj/Localizable.strings")
            << "\"S_GREETING\" = \"Hello\";\n\"S_SHARED\" = \"Shared words\";\n\"S_BUNDLE_ONLY\" = \"From the bundle\";\n\"S_X\" = \"Ex\";\n";
        Bundle::setMainBundlePath(dir_ / "res");
        Ref<Dictionary> server = Dictionary::mutableDictionary();
        server->setObject(Value("Shared words"), Value("S_SHARED_TOO"));
        server->setObject(Value("From the server"), Value("S_SERVER_ONLY"));
        RootGameContext::instance().setAppStrings(server);
    }
    void TearDown() override {
        if (RootGameContext::shouldShowClientServerStringMarkers()) RootGameContext::toggleShowClientServerStringMarkers();
        Bundle::setMainBundlePath("");
        RootGameContext::setGameContext(nullptr);
        ConfigManager::resetInstance();
    }

    static ConfigManager& config() { return ConfigManager::instance(); }

    // The fixture screen of toolkit labels and text views (data/Labels.nib).
    static Ref<UIView> loadLabels() {
        Ref<UINib> nib = UINib::nibWithNibName("Labels", Bundle::bundleWithPath(UI_TOOLKIT_TEST_DATA));
        Ref<Array> objects = nib ? nib->instantiateWithOwner(nullptr, nullptr) : nullptr;
        return objects && objects->count() ? objects->objectAtIndex(0).as<UIView>() : nullptr;
    }
    template <class T>
    static T* tagged(UIView& root, long tag) {
        return dynamic_cast<T*>(root.viewWithTag(tag));
    }

    // The view's own drawing (not its subviews) into a transparent bitmap of its size at
    // scale 1.
    static Ref<GraphicsContext> drawn(UIView& view) {
        Ref<GraphicsContext> context = GraphicsContext::bitmap(view.bounds().size, 1);
        UIGraphicsPushContext(context.get());
        view.drawRect(view.bounds());
        UIGraphicsPopContext();
        return context;
    }

    // The box of pixels that pass the test: left, top, right, bottom (inclusive); all -1
    // when none does.
    struct Box {
        int left = -1, top = -1, right = -1, bottom = -1;
        bool empty() const { return left < 0; }
    };
    static Box boxOf(const GraphicsContext& context, const std::function<bool(Rgba8)>& counts) {
        Box box;
        for (int y = 0; y < context.pixelHeight(); ++y)
            for (int x = 0; x < context.pixelWidth(); ++x) {
                if (!counts(context.pixel(x, y))) continue;
                if (box.empty()) box = {x, y, x, y};
                box.left = std::min(box.left, x), box.top = std::min(box.top, y);
                box.right = std::max(box.right, x), box.bottom = std::max(box.bottom, y);
            }
        return box;
    }
    static bool opaque(Rgba8 p) { return p.a > 0; }

    TempDirectory dir_;
};
