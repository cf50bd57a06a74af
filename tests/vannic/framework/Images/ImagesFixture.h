#pragma once
// The content layer's fixture (caches, managers, the loopback content server) with the
// image layer's singletons fresh for each test, and small pictures to serve.

#include <map>
#include <string>
#include <vector>

#include "base/PAL/AppConstants.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/ui/UIImage.h"
#include "base/platform/ui/UIImageView.h"
#include "tests/vannic/framework/Content/ContentFixture.h"
#include "vannic/framework/Images/ImageUtil.h"
#include "vannic/framework/UIToolkit/ViewHolder.h"

class ImagesTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        constants_ = make<AppConstants>();
        context().setAppConstants(constants_);
        SingletonSlot<ImageUtil>::reset();
    }
    void TearDown() override {
        SingletonSlot<ImageUtil>::reset();
        ContentTest::TearDown();
    }

    // Serves the files by path; anything else answers 404.
    void serve(std::map<std::string, std::string>* files) {
        server().setHandler([files](const FixtureServer::Request& r, httplib::Response& res) {
            auto it = files->find(r.path);
            if (it == files->end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
    }
    size_t requestsFor(const std::string& path) {
        size_t n = 0;
        for (const auto& r : server().requests()) n += r.path == path;
        return n;
    }
    std::string url(const std::string& path) { return server().url(path); }

    // A picture of one colour.
    static Ref<UIImage> solid(int width, int height, Rgba8 colour) {
        std::string rgba;
        for (int i = 0; i < width * height; ++i) rgba += {char(colour.r), char(colour.g), char(colour.b), char(colour.a)};
        return UIImage::imageWithRGBA(width, height, reinterpret_cast<const uint8_t*>(rgba.data()));
    }
    static std::string png(int width, int height, Rgba8 colour) {
        Ref<Data> bytes = solid(width, height, colour)->pngData();
        return std::string(bytes->view());
    }

    // A holder showing the address in an image view of the test's: holders do not keep
    // their views.
    Ref<ViewHolder> holderFor(const std::string& address) {
        Ref<ViewHolder> holder = make<ViewHolder>();
        views_.push_back(make<UIImageView>(Rect{{0, 0}, {40, 40}}));
        holder->setView(views_.back().get());
        holder->setFullURL(String(address));
        return holder;
    }
    static Ref<UIImage> imageOf(const ViewHolder& holder) {
        auto* view = dynamic_cast<UIImageView*>(holder.view().get());
        return view ? view->image() : nullptr;
    }

    Ref<AppConstants> constants_;
    std::vector<Ref<UIImageView>> views_;
};
