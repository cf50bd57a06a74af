#pragma once
// A content port that records the files asked for instead of fetching them, and finished
// downloads made by hand.

#include <string>
#include <vector>

#include "vannic/framework/Content/Download.h"
#include "vannic/framework/Scene/TextureServices.h"

// Records what is asked of the content layer instead of fetching it.
class RecordingContent : public TextureServices {
public:
    struct Request {
        std::string url;
        Object* delegate;
        Value settings;
    };
    std::vector<Request> requests;
    std::vector<std::string> started;  // URLs reported as already downloading
    void loadFile(const String& url, Object* delegate, const Value& settings, const String&) override {
        requests.push_back({url.str(), delegate, settings});
    }
    bool isDownloadStarted(const String& url) override {
        for (const std::string& s : started)
            if (s == url.str()) return true;
        return false;
    }
};

// A finished download of the file at the path, carrying the settings each requester gave.
inline Ref<Download> finishedDownload(const std::string& fileName, const std::string& path, Object* delegate,
                                      const std::vector<Value>& settings) {
    Ref<Download> download = Download::downloadWithUrl(String("http://content/" + fileName), nullptr);
    download->setFilename(String(fileName));
    download->setTargetFile(String(path));
    for (const Value& s : settings) download->addDelegate(delegate, s);
    return download;
}
