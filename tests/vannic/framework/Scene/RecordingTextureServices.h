#pragma once
// Stands in for the content layer under the texture manager: records what is asked for and
// hands a file to a request's delegate the way the download manager does.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Content/Download.h"
#include "vannic/framework/Scene/TextureServices.h"

class RecordingTextureServices : public TextureServices {
public:
    struct Request {
        std::string url, package;
        Ref<Object> delegate;
        Value data;
    };
    std::vector<Request> requests;
    std::set<std::string> started;
    std::map<std::string, std::string> bundled;

    void loadFile(const String& url, Object* delegate, const Value& delegateData, const String& package) override {
        requests.push_back({url.str(), package.isNil() ? std::string() : package.str(), Ref<Object>(delegate), delegateData});
    }
    // A file out of a bundle: recorded with the bundle's name as its package.
    void loadFileFromBundle(const String& fileName, const String& bundleName, Object* delegate, const Value& delegateData) override {
        loadFile(fileName, delegate, delegateData, bundleName);
    }
    bool isDownloadStarted(const String& url) override { return started.count(url.str()) > 0; }
    String bundlePathForFile(const String& fileName) override {
        const auto found = bundled.find(fileName.str());
        return found == bundled.end() ? String() : String(found->second);
    }

    // The file of the request has arrived at the path.
    static void deliver(const Request& request, const std::string& path, bool isBundled = false) {
        Ref<Download> download = Download::downloadWithUrl(String(request.url), request.delegate.get(), request.data);
        download->setTargetFile(String(path));
        download->setIsBundled(isBundled);
        auto* delegate = dynamic_cast<DownloadDelegate*>(request.delegate.get());
        ASSERT_NE(delegate, nullptr);
        delegate->downloadComplete(download.get());
    }
};
