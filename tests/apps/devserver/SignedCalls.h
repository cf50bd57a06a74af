#pragma once
// The local server with the sample world, called as the client calls it: signed calls with
// the game's key.

#include <httplib.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "apps/devserver/DevServer.h"
#include "base/PAL/JsonParser.h"
#include "base/PAL/StringUtilPal.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Dictionary.h"
#include "vannic/framework/Api/Hmac.h"

class SignedCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/base/PAL/resources");
        DevServer::Options options;
        options.worldDirectory = LUMORA_SOURCE_DIR "/apps/devserver/world";
        server_ = std::make_unique<DevServer>(options);
        std::string error;
        ASSERT_TRUE(server_->start(error)) << error;
    }
    void TearDown() override { Bundle::setMainBundlePath(""); }

    // The answer of a signed call with these parameters (a JSON object's text), and these
    // request headers.
    Ref<Dictionary> call(const std::string& method, const std::string& parameters, const httplib::Headers& headers = {}) {
        const String signature = Hmac::calculateApiHash("", String(method), String(parameters), "", Hmac::signingKey());
        httplib::Client client("127.0.0.1", server_->port());
        httplib::Params form{{"p", parameters}};
        const std::string path = "/api.php?method=" + method + "&sh=" + StringUtilPal::urlEncode(signature).str();
        httplib::Result result = client.Post(path, headers, form);
        if (!result || result->status != 200) return nullptr;
        return JsonParser::JSONValue(result->body).as<Dictionary>();
    }

    std::unique_ptr<DevServer> server_;
};
