#pragma once
// A fresh shell with a cache folder and the promotion records parsed from JSON, an
// application that keeps the addresses it is asked to open, and a local web server.

#include <gtest/gtest.h>

#include "base/PAL/AppConstantsBase.h"
#include "base/platform/app/Application.h"
#include "tests/test_support/FixtureServer.h"
#include "tests/vannic/framework/Notices/NoticesFixture.h"
#include "vannic/framework/Promotions/PromotionManager.h"

class PromotionsTest : public NoticesTest {
protected:
    void SetUp() override {
        NoticesTest::SetUp();
        SingletonSlot<Application>::reset();
        SingletonSlot<PromotionServices>::useClass<PromotionManager>();
        constants_ = make<AppConstantsBase>();
        context().setAppConstants(constants_);
    }
    void TearDown() override {
        SingletonSlot<PromotionServices>::reset();
        SingletonSlot<Application>::reset();
        NoticesTest::TearDown();
    }

    Application& app() { return Application::sharedApplication(); }
    std::vector<std::string> opened() {
        std::vector<std::string> out;
        for (const String& url : app().openedURLs()) out.push_back(url.str());
        return out;
    }
    std::string serverUrl(const char* path) { return "http://" + server_.hostAndPort() + path; }

    Ref<AppConstantsBase> constants_;
    FixtureServer server_;
};
