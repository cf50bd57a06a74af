// Salted records and the archive of a model object's fields.

#include "base/PAL/SharedPreferencesPal.h"
#include "tests/test_support/LogCapture.h"
#include "tests/vannic/framework/Content/ContentFixture.h"
#include "vannic/framework/Content/FileManager.h"
#include "vannic/framework/Content/SecureCache.h"

namespace {

using SecureCacheTest = ContentTest;

// Golden values from Python's hashlib and base64: md5("hellok"); "hello" XOR "salt" in
// Base64, and md5 of that text followed by "salt".
TEST_F(SecureCacheTest, RecordsCarryTheTextAndASaltedDigest) {
    Ref<Q7CacheSecureData> plain = Q7CacheSecureData::initWithString("hello", "k", false);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->encryptedData(), "hello");
    EXPECT_EQ(plain->digest(), "6bef9f444edb49751d2f44af2b4fa9fa");
    EXPECT_EQ(text(plain->decryptWithSalt("k")), "hello");
    EXPECT_EQ(text(plain->decryptWithSalt("j")), "<nil>") << "unscrambled, yet another salt is refused";

    Ref<Q7CacheSecureData> scrambled = Q7CacheSecureData::initWithData(Data::withString("hello").get(), "salt");
    ASSERT_TRUE(scrambled);
    EXPECT_TRUE(scrambled->encrypted());
    EXPECT_EQ(scrambled->encryptedData(), "GwQAGBw=");
    EXPECT_EQ(scrambled->digest(), "818623e6306fb909c4106a664b1f73a3");
    EXPECT_EQ(text(scrambled->decryptWithSalt("salt")), "hello");
    EXPECT_EQ(text(Q7CacheSecureData::initWithString("hello", "salt", true)->decryptWithSalt("salt")), "hello");
    // A salt longer than the data uses only its first bytes.
    EXPECT_EQ(text(Q7CacheSecureData::initWithData(Data::withString("hi").get(), "a much longer salt")->decryptWithSalt("a much longer salt")), "hi");

    struct Tamper {
        const char* name;
        std::function<void(Q7CacheSecureData&)> change;
    };
    const Tamper tampers[] = {
        {"payload", [](Q7CacheSecureData& r) { r.setEncryptedData("GwQAGBx="); }},
        {"digest", [](Q7CacheSecureData& r) { r.setDigest("918623e6306fb909c4106a664b1f73a3"); }},
    };
    for (const Tamper& t : tampers) {
        Ref<Q7CacheSecureData> copy = Q7CacheSecureData::initWithData(Data::withString("hello").get(), "salt");
        t.change(*copy);
        EXPECT_EQ(text(copy->decryptWithSalt("salt")), "<nil>") << t.name;
    }

    LogCapture log;
    EXPECT_FALSE(Q7CacheSecureData::initWithString("hello", "", true));
    EXPECT_FALSE(Q7CacheSecureData::initWithData(Data::withString("hello").get(), String()));
    EXPECT_EQ(log.count(), 2u);
}

TEST_F(SecureCacheTest, ARecordTravelsAsModelJson) {
    Ref<Q7CacheSecureData> record = Q7CacheSecureData::initWithData(Data::withString("hello").get(), "salt");
    String json = JsonParser::writeObjectToString(Value(record));
    Ref<Q7CacheSecureData> back = JsonParser::parseWithString(json).as<Q7CacheSecureData>();
    ASSERT_TRUE(back) << json.str();
    EXPECT_EQ(back->encryptedData(), "GwQAGBw=");
    EXPECT_EQ(back->digest(), record->digest());
    EXPECT_TRUE(back->encrypted());
    EXPECT_EQ(text(back->decryptWithSalt("salt")), "hello");
}

TEST_F(SecureCacheTest, TheDefaultSaltIsASettingFromTheResources) {
    Bundle::setMainBundlePath(LUMORA_SOURCE_DIR "/base/PAL/resources");
    String salt = Q7Cache::defaultSalt();
    EXPECT_EQ(salt.size(), 62u);
    for (char c : salt.view()) EXPECT_TRUE(c > ' ' && c < 127) << salt.str();
    Q7Cache cache;
    EXPECT_EQ(cache.salt(), salt);
    ConfigManager::instance().setC_SECURE_Q7CACHE_SALT("configured");
    EXPECT_EQ(cache.salt(), "configured");

    Bundle::setMainBundlePath(resources_.path());  // no strings: no salt, said once
    LogCapture log;
    EXPECT_TRUE(Q7Cache::defaultSalt().isNil());
    EXPECT_EQ(log.count(), 1u);
}

class ArchiveTest : public SecureCacheTest {
protected:
    void SetUp() override {
        SecureCacheTest::SetUp();
        ConfigManager::instance().setC_SECURE_Q7CACHE_SALT("test salt");
        source_ = make<TestConstants>();
        source_->setEnergyIncrement(3);
        source_->setDefaultAvatar("Wizard");
        source_->setDefaultMaxEnergy(40);
        cache_ = make<Q7Cache>(source_);
    }
    void archiveBoth() {
        cache_->archiveVersionedSystemData(Array::with({"energyIncrement", "defaultAvatar"}).get());
        source_->setEnergyIncrement(4);
        cache_->archiveNonVersionedSystemData(Array::with({"defaultMaxEnergy", "energyIncrement"}).get());
    }
    Ref<TestConstants> source_;
    Ref<Q7Cache> cache_;
};

TEST_F(ArchiveTest, AnObjectIsRebuiltFromBothParts) {
    for (bool secure : {false, true}) {
        SCOPED_TRACE(secure ? "secure" : "plain");
        ConfigManager::instance().setC_SECURE_Q7CACHE(secure);
        source_->setEnergyIncrement(3);
        archiveBoth();
        EXPECT_EQ(SharedPreferencesPal::stringForKey("cachedVersion", String()), "1.2.3");
        std::string bytes = read(caches_ / "cachedData.versioned");
        EXPECT_EQ(bytes.find("Wizard") == std::string::npos, secure) << "the secure form shows no text";

        Ref<TestConstants> rebuilt = cast<TestConstants>(cache_->unarchiveObject());
        ASSERT_TRUE(rebuilt);
        EXPECT_NE(rebuilt.get(), source_.get());
        EXPECT_EQ(rebuilt->defaultAvatar(), "Wizard");
        EXPECT_EQ(rebuilt->defaultMaxEnergy(), 40);
        EXPECT_EQ(rebuilt->energyIncrement(), 4) << "the non-versioned value wins";
        EXPECT_FALSE(cache_->offline());
        cache_->deleteArchive();
        EXPECT_FALSE(cache_->unarchiveObject());
    }
}

TEST_F(ArchiveTest, UnreadablePartsGiveNothing) {
    ConfigManager& config = ConfigManager::instance();
    config.setC_SECURE_Q7CACHE(true);
    archiveBoth();
    struct Case {
        const char* name;
        std::function<void()> change;
        const char* message;
    };
    const Case cases[] = {
        {"another salt", [&] { config.setC_SECURE_Q7CACHE_SALT("other salt"); }, "Exception occured while retrieving from cache"},
        {"read as plain", [&] { config.setC_SECURE_Q7CACHE(false); },
         "Cache unarchived an object of the wrong type. Got (null), expected TestConstants"},
        {"garbage", [&] { write(caches_ / "cachedData.versioned", std::string(300, '\x7f')); }, "Exception occured while retrieving from cache"},
    };
    for (const Case& c : cases) {
        c.change();
        LogCapture log;
        EXPECT_TRUE(cache_->unarchiveWithFile(Q7Cache::cachePathForVersionedSystemData()).isNil()) << c.name;
        ASSERT_GE(log.count(), 1u) << c.name;
        EXPECT_NE(log.lines().back().find(c.message), std::string::npos) << c.name << ": " << log.lines().back();
        EXPECT_FALSE(cache_->unarchiveObject()) << c.name;
    }
}

TEST_F(ArchiveTest, CasualOfflineModeFallsBackToTheResourceCopies) {
    // The resource copies, then the cached non-versioned part only.
    archiveBoth();
    ASSERT_TRUE(FileManager::copyFileAtPath(Q7Cache::cachePathForVersionedSystemData(), String(resources_ / "cachedData.versioned")));
    ASSERT_TRUE(FileManager::copyFileAtPath(Q7Cache::cachePathForNonVersionedSystemData(), String(resources_ / "cachedData.nonversioned")));
    source_->setDefaultMaxEnergy(55);
    cache_->archiveNonVersionedSystemData(Array::with({"defaultMaxEnergy"}).get());
    Files::removeItem(caches_ / "cachedData.versioned");

    EXPECT_FALSE(cache_->unarchiveObject()) << "not without casual offline mode";
    ConfigManager::instance().setC_CASUAL_OFFLINE_MODE(true);
    SharedPreferencesPal::removeForKey("cachedVersion");
    Ref<TestConstants> rebuilt = cast<TestConstants>(cache_->unarchiveObject());
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->defaultAvatar(), "Wizard");      // from the resource copy
    EXPECT_EQ(rebuilt->defaultMaxEnergy(), 55);          // the cached part is kept
    EXPECT_TRUE(cache_->offline());
    EXPECT_EQ(SharedPreferencesPal::stringForKey("cachedVersion", String()), "1.2.3");
}

}  // namespace
