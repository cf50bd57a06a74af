#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "base/PAL/ConfigManager.h"
#include "base/PAL/StringUtilPal.h"
#include "base/platform/foundation/Bundle.h"
#include "base/platform/foundation/Data.h"
#include "base/platform/foundation/Files.h"
#include "base/platform/foundation/OperationQueue.h"
#include "tests/test_support/LogCapture.h"
#include "tests/test_support/TempDirectory.h"

namespace {

Ref<Data> bytes(std::string_view text) { return Data::withString(text); }

bool writeFile(const std::string& path, std::string_view contents) {
    std::ofstream out(path, std::ios::binary);
    out << contents;
    return static_cast<bool>(out);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool haveOpenssl() { return std::system("openssl version >/dev/null 2>&1") == 0; }

}  // namespace

// RFC 1321, appendix A.5.
TEST(StringUtilPal, Md5MatchesRfc1321) {
    struct Case {
        const char* text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtilPal::md5(c.text), c.digest);
        EXPECT_EQ(StringUtilPal::md5String(bytes(c.text).get()), c.digest);
    }
    EXPECT_EQ(StringUtilPal::md5(String("abc\0def", 7)), "900150983cd24fb0d6963f7d28e17f72");  // up to the zero byte
    // printf 'abc\0def' | openssl dgst -md5
    EXPECT_EQ(StringUtilPal::md5String(bytes(std::string_view("abc\0def", 7)).get()), "a5e4d5963ae44c1f4bfb37b1a3d55a3c");
}

TEST(StringUtilPal, FileDigestReadsLargeFilesInPieces) {
    TempDirectory dir;
    ASSERT_TRUE(dir.valid());
    // The classic million "a" vector, far beyond one 4096-byte piece.
    ASSERT_TRUE(writeFile(dir / "million", std::string(1000000, 'a')));
    EXPECT_EQ(StringUtilPal::stringWithMD5OfFilePath((dir / "million").c_str()), "7707d6ae4e027c70eea2a935c2296f21");
    ASSERT_TRUE(writeFile(dir / "empty", ""));
    EXPECT_EQ(StringUtilPal::stringWithMD5OfFilePath((dir / "empty").c_str()), "d41d8cd98f00b204e9800998ecf8427e");

    EXPECT_TRUE(StringUtilPal::stringWithMD5OfFilePath((dir / "missing").c_str()).isNil());
    LogCapture log;
    EXPECT_TRUE(StringUtilPal::stringWithMD5OfFilePath(dir.path().c_str()).isNil());  // a folder
}

// The shared queues are never torn down: an operation may still be digesting while the process
// exits, and must not find OpenSSL's tables freed under it (the sanitizers see it at once).
TEST(StringUtilPalDeathTest, ADigestOnABackgroundQueueMayRunWhileTheProcessExits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static std::atomic<bool> digesting{false};
            OperationQueue::globalQueue().addOperation([] {
                for (;;) {
                    StringUtilPal::md5String(bytes("abc").get());
                    digesting = true;
                }
            });
            while (!digesting) std::this_thread::yield();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

// RFC 4648, section 10.
TEST(StringUtilPal, Base64MatchesRfc4648) {
    const char* cases[][2] = {{"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
                              {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtilPal::base64Encode(bytes(c[0]).get()), c[1]);
        EXPECT_EQ(StringUtilPal::base64Decode(c[1])->view(), c[0]);
        EXPECT_EQ(stringUtilPalBase64Encode(bytes(c[0]).get(), StringEncoding::UTF8), c[1]);
        EXPECT_EQ(stringUtilPalBase64Decode(c[1], StringEncoding::ASCII)->view(), c[0]);
    }
    EXPECT_EQ(StringUtilPal::base64Encode(nullptr), "");

    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    const String encoded = StringUtilPal::base64Encode(bytes(all).get());
    EXPECT_EQ(encoded.size(), 344u);
    EXPECT_EQ(StringUtilPal::base64Decode(encoded)->view(), all);
}

TEST(StringUtilPal, Base64DecodingSkipsWhatIsNotInTheAlphabet) {
    const char* cases[][2] = {
        {"Zm9v\r\nYmFy", "foobar"},   // line breaks
        {" Zm9v YmE= ", "fooba"},     // spaces and padding
        {"Zm=9vYg", "foob"},          // padding anywhere is skipped too
        {"Zm9vY", "foo"},             // a single leftover character gives nothing
        {"Z", ""},
        {"====", ""},
        {"Zm9v\xC3\xA9YmFy", "foobar"},  // bytes above ASCII
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtilPal::base64Decode(c[0])->view(), c[1]) << c[0];
    // Text that cannot be ASCII has no ASCII bytes to decode.
    EXPECT_EQ(stringUtilPalBase64Decode("Zm9v\xC3\xA9", StringEncoding::ASCII), nullptr);
    EXPECT_EQ(stringUtilPalBase64Decode("Zm9v\xC3\xA9", StringEncoding::UTF8)->view(), "foo");
}

TEST(StringUtilPal, XorScrambleIsItsOwnInverse) {
    auto key = bytes("salt");
    auto data = bytes(std::string_view("\x00\x01secret payload\xff", 17));
    Ref<Data> once = StringUtilPal::obfuscateWithKey(data.get(), key.get());
    ASSERT_TRUE(once);
    EXPECT_TRUE(once->isMutable());
    EXPECT_EQ(once->bytes()[0], 's');              // 0x00 ^ 's'
    EXPECT_EQ(once->bytes()[4], 's' ^ 'c');        // the key repeats
    EXPECT_EQ(StringUtilPal::obfuscateWithKey(once.get(), key.get())->view(), data->view());

    std::string buffer = "in place";
    ASSERT_TRUE(stringUtilPalXorWithKey(reinterpret_cast<uint8_t*>(buffer.data()), buffer.size(),
                                        reinterpret_cast<const uint8_t*>("k"), 1));
    ASSERT_TRUE(stringUtilPalXorWithKey(reinterpret_cast<uint8_t*>(buffer.data()), buffer.size(),
                                        reinterpret_cast<const uint8_t*>("k"), 1));
    EXPECT_EQ(buffer, "in place");

    EXPECT_EQ(StringUtilPal::obfuscateWithKey("hello", "\x01"), "idmmn");
    EXPECT_EQ(StringUtilPal::obfuscateWithKey(StringUtilPal::obfuscateWithKey("h\xC3\xA9llo", "\x01"), "\x01"),
              "h\xC3\xA9llo");
    EXPECT_TRUE(StringUtilPal::obfuscateWithKey("a", "\xC3\xA9").isNil());  // 0x61 ^ 0xC3 is no UTF-8

    LogCapture log;
    EXPECT_EQ(StringUtilPal::obfuscateWithKey(data.get(), bytes("").get()), nullptr);
    EXPECT_TRUE(StringUtilPal::obfuscateWithKey("text", "").isNil());
    EXPECT_FALSE(stringUtilPalXorWithKey(reinterpret_cast<uint8_t*>(buffer.data()), buffer.size(), nullptr, 0));
    EXPECT_EQ(buffer, "in place");
    EXPECT_EQ(log.count(), 3u);
}

TEST(StringUtilPal, UrlEncodingMakesOneQueryValue) {
    struct Case {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"a b&c=d/e?f", "a%20b%26c%3Dd%2Fe%3Ff"},
        {"!*'();:@&=+$,/?%#[]", "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"\xC3\xA9\xE2\x82\xAC", "%C3%A9%E2%82%AC"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringUtilPal::urlEncode(c.text), c.encoded);
        EXPECT_EQ(StringUtilPal::urlDecode(c.encoded), c.text);
    }
    EXPECT_EQ(StringUtilPal::urlDecode("a+b%2b"), "a+b+");
    EXPECT_EQ(StringUtilPal::urlDecode("%c3%a9"), "\xC3\xA9");
    for (const char* bad : {"%zz", "%4", "abc%", "%C3"}) EXPECT_TRUE(StringUtilPal::urlDecode(bad).isNil()) << bad;
}

TEST(StringUtilPal, HostNames) {
    EXPECT_EQ(StringUtilPal::createProdBaseHostStringWithAppName("lumora", "vannic"), "lumora.vannic.com");
    const String local = StringUtilPal::createLocalBaseHostStringWithAppName("lumora");
    EXPECT_TRUE(local.hasPrefix("lumora.")) << local.str();
    EXPECT_TRUE(local.hasSuffix(":8888")) << local.str();

    ConfigManager& config = ConfigManager::instance();
    config.setC_ENV_QA_HOST_OPTION("earlier");
    const String plain = StringUtilPal::createQABaseHostStringWithAppName("lumora", "");
    EXPECT_EQ(config.C_ENV_QA_HOST_OPTION(), "earlier");
    EXPECT_TRUE(plain.hasPrefix("lumora")) << plain.str();
    EXPECT_FALSE(plain.contains("%")) << plain.str();

    const String withOption = StringUtilPal::createQABaseHostStringWithAppName("lumora", "stage2");
    EXPECT_EQ(config.C_ENV_QA_HOST_OPTION(), "stage2");
    EXPECT_TRUE(withOption.contains("stage2") && withOption.contains("lumora")) << withOption.str();
    EXPECT_NE(withOption, plain);
}

class Encryption : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveOpenssl()) GTEST_SKIP() << "the openssl command line is needed to make and use a key pair";
        ASSERT_TRUE(dir_.valid());
        const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=test -days 1 -keyout '" +
                                    dir_ / "key.pem" + "' -outform DER -out '" + dir_ / "cert.der" + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        StringUtilPal::setPublicKeyCertificatePath((dir_ / "cert.der").c_str());
    }
    void TearDown() override { StringUtilPal::setPublicKeyCertificatePath(""); }

    // Decrypts with the OpenSSL command line, never with our own code.
    std::string decryptWithOpenssl(const String& base64) {
        if (!writeFile(dir_ / "cipher.b64", base64.view())) return "(cannot write)";
        const std::string command = "openssl base64 -d -A -in '" + dir_ / "cipher.b64" + "' -out '" +
                                    dir_ / "cipher.bin" + "' && openssl pkeyutl -decrypt -inkey '" + dir_ / "key.pem" +
                                    "' -pkeyopt rsa_padding_mode:pkcs1 -in '" + dir_ / "cipher.bin" + "' -out '" +
                                    dir_ / "plain.txt" + "' 2>/dev/null";
        if (std::system(command.c_str()) != 0) return "(openssl failed)";
        return readFile(dir_ / "plain.txt");
    }

    TempDirectory dir_;
};

TEST_F(Encryption, OpensslDecryptsWhatWeEncrypt) {
    for (const char* text : {"device-id-0123456789", "p\xC3\xA4ssw\xC3\xB6rd \xE2\x82\xAC", ""}) {
        const String cipher = StringUtilPal::encrypt(text);
        ASSERT_FALSE(cipher.isNil()) << text;
        EXPECT_EQ(cipher.size(), 344u);  // 256 bytes of a 2048-bit key in Base64
        // Every byte comes back, non-ASCII texts included.
        EXPECT_EQ(decryptWithOpenssl(cipher), text);
    }
    // PKCS#1 v1.5 padding is random: the same text never encrypts the same twice.
    EXPECT_NE(StringUtilPal::encrypt("same"), StringUtilPal::encrypt("same"));
}

TEST_F(Encryption, FailuresAnswerNil) {
    LogCapture log;
    EXPECT_TRUE(StringUtilPal::encrypt(std::string(246, 'x')).isNil());  // beyond 256 - 11 bytes
    EXPECT_FALSE(StringUtilPal::encrypt(std::string(245, 'x')).isNil());

    ASSERT_TRUE(writeFile(dir_ / "junk.der", "not a certificate"));
    StringUtilPal::setPublicKeyCertificatePath((dir_ / "junk.der").c_str());
    EXPECT_TRUE(StringUtilPal::encrypt("text").isNil());

    StringUtilPal::setPublicKeyCertificatePath((dir_ / "missing.der").c_str());
    EXPECT_TRUE(StringUtilPal::encrypt("text").isNil());
    EXPECT_GE(log.count(), 3u);
}

TEST(StringUtilPal, DevelopmentCertificateShipsWithTheResources) {
    Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/base/PAL/resources");
    StringUtilPal::setPublicKeyCertificatePath("");
    const String path = StringUtilPal::publicKeyCertificatePath();
    EXPECT_TRUE(path.hasSuffix("public_key.der")) << path.str();
    EXPECT_EQ(StringUtilPal::encrypt("hello").size(), 344u);
    Bundle::setMainBundlePath("");
}
