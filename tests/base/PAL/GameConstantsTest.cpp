#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/PAL/AppConstants.h"
#include "base/PAL/GameConstantsPort.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Dictionary.h"
#include "base/platform/foundation/Format.h"

namespace {

// The game as the constants see it, with every answer set by the test.
class FakeGame : public GameConstantsPort {
public:
    String contentVersion() const override { return version; }
    bool disableGameGuideForImage() const override { return guideDisabled; }
    String playerAvatar() const override { return avatar; }
    String avatarProfileImageWithAvatar(const String& a) const override { return format("profile(%@)", a); }
    String version = "1020";
    bool guideDisabled = false;
    String avatar = "{\"gender\":\"female\",\"index\":2}";
};

class GameConstantsTest : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = make<FakeGame>();
        SingletonSlot<GameConstantsPort>::install(game_);
    }
    void TearDown() override { SingletonSlot<GameConstantsPort>::reset(); }
    Ref<FakeGame> game_;
};

// Every field of the class and its bases down to ModelObject.
std::vector<const FieldInfo*> allFields(const ClassInfo& cls) {
    std::vector<const FieldInfo*> fields;
    for (const ClassInfo* c = &cls; c && c != &ModelObject::staticClassInfo(); c = c->superclass())
        for (const FieldInfo& f : c->ownFields()) fields.push_back(&f);
    return fields;
}

bool isZero(const Value& v) { return v.isNil() || (v.isNumber() && v.doubleValue() == 0.0); }

// Sets the members of a server-style dictionary one by one, as game-data patches do.
template <class T>
Ref<T> filled(std::initializer_list<std::pair<Value, Value>> members) {
    auto object = make<T>();
    for (const auto& [key, value] : members) setValueForKey(*object, value, key.string().view());
    return object;
}

}  // namespace

TEST_F(GameConstantsTest, EachLayerDeclaresItsFields) {
    EXPECT_EQ(AppConstantsBaseFields::staticClassInfo().ownFields().size(), 99u);
    EXPECT_EQ(AppGameConstantsFields::staticClassInfo().ownFields().size(), 174u);
    EXPECT_EQ(CreatureGameConstants::staticClassInfo().ownFields().size(), 55u);
    EXPECT_EQ(AppConstants::staticClassInfo().ownFields().size(), 79u);
    std::set<std::string> names;
    for (const FieldInfo* f : allFields(AppConstants::staticClassInfo())) EXPECT_TRUE(names.insert(f->name).second) << f->name;
    EXPECT_EQ(ModelObject::propertyNames(AppConstants::staticClassInfo())->count(), 407u);
}

// An object built from "{}": the getters with defaults answer them, every other
// property answers 0, NO or nil.
TEST_F(GameConstantsTest, AnEmptyObjectAnswersTheDefaultsAndZeroElsewhere) {
    SingletonSlot<GameConstantsPort>::reset();  // no game yet: the null port
    struct Default {
        const char* name;
        Value expected;
    };
    const Default defaults[] = {
        {"performanceControllerFloor", 20},
        {"performanceControllerCeiling", 25},
        {"performanceStatsSamples", 30},
        {"cameraSlope", 0.495f},
        {"textureAtlasFragmentationLimit", 50.0f},
        {"cursor3dEaseInSpeed", 1.0f},
        {"characterImagePath", "http://localhost/"},
        {"guideImagePath", "http://localhost/guide_01_popup.png?v="},
        {"particleTargetFPS", 30},
        {"particleCutOffFPS", 6},
        {"particleTimeout", 0.5f},
        {"avatarDistancePerAnimation", 0.13f},
        {"rewardCollectionRadius", 120},
    };
    Ref<AppConstants> constants = filled<AppConstants>({});
    std::set<std::string> defaulted;
    for (const Default& d : defaults) {
        defaulted.insert(d.name);
        Value v = valueForKey(*constants, d.name);
        EXPECT_TRUE(v.isEqual(d.expected)) << d.name << " is " << v.description().str();
    }
    for (const FieldInfo* f : allFields(AppConstants::staticClassInfo())) {
        if (defaulted.count(f->name)) continue;
        Value v = valueForKey(*constants, f->name);
        EXPECT_TRUE(isZero(v)) << f->name << " is " << v.description().str();
    }
    EXPECT_TRUE(constants->tutorialGuide().isNil());
}

TEST_F(GameConstantsTest, DefaultsReplaceOnlyValuesOutOfTheirRange) {
    struct Case {
        const char* key;
        Value stored;
        Value answered;
    };
    const Case cases[] = {
        {"performanceControllerFloor", -3, -3},  // only 0 is replaced
        {"performanceControllerFloor", 7, 7},
        {"performanceControllerCeiling", 0, 25},
        {"performanceStatsSamples", -1, -1},
        {"cameraSlope", 0.0, 0.495f},
        {"cameraSlope", "0.3", 0.3f},  // numeric text from the server
        {"textureAtlasFragmentationLimit", -2.0, -2.0f},
        {"cursor3dEaseInSpeed", 1.0, 1.0f},
        {"cursor3dEaseInSpeed", 1.5, 1.0f},
        {"cursor3dEaseInSpeed", -0.5, 1.0f},
        {"cursor3dEaseInSpeed", 0.25, 0.25f},
        {"characterImagePath", "", "http://localhost/"},
        {"characterImagePath", "http://cdn/chars/", "http://cdn/chars/"},
        {"characterImagePath", 12, "http://localhost/"},  // not a text: the field is cleared
        {"particleTargetFPS", 40, 40},
        {"particleTargetFPS", -5, 30},
        {"particleCutOffFPS", 10, 10},
        {"particleCutOffFPS", 0, 6},
        {"particleTimeout", -1.0, 0.5f},
        {"particleTimeout", 0.2, 0.2f},
        {"avatarDistancePerAnimation", 0.0, 0.13f},
        {"avatarDistancePerAnimation", 0.5, 0.5f},
        {"rewardCollectionRadius", 0, 120},
        {"rewardCollectionRadius", 50, 50},
        {"changeEventSyncInterval", 15, 15},
        {"customSplashExpiryTime", "5000000000", 5000000000LL},
    };
    for (const Case& c : cases) {
        auto constants = make<AppConstants>();
        ASSERT_TRUE(setValueForKey(*constants, c.stored, c.key)) << c.key;
        Value v = valueForKey(*constants, c.key);
        EXPECT_TRUE(v.isEqual(c.answered)) << c.key << " <- " << c.stored.description().str() << " answers " << v.description().str();
    }
}

TEST_F(GameConstantsTest, ParticleThrottleFollowsTheTwoThresholds) {
    Ref<AppGameConstants> tuned = filled<AppGameConstants>({{"particleTargetFPS", 40}, {"particleCutOffFPS", 10}});
    Ref<AppGameConstants> noCutOff = filled<AppGameConstants>({{"particleTargetFPS", 40}, {"particleCutOffFPS", 0}});
    struct Case {
        const AppGameConstants* constants;
        float frameRate;
        float throttle;
    };
    const Case cases[] = {
        {tuned.get(), 20, 0.5f}, {tuned.get(), 40, 1.0f}, {tuned.get(), 60, 1.0f}, {tuned.get(), 9, 0.0f},
        {tuned.get(), 10, 0.25f}, {noCutOff.get(), 5.9f, 0.0f}, {noCutOff.get(), 6, 0.15f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.constants->particleThrottleForFrameRate(c.frameRate), c.throttle) << c.frameRate;
}

TEST_F(GameConstantsTest, GuideGettersOfEachLayer) {
    const std::initializer_list<std::pair<Value, Value>> members = {{"characterImagePath", "http://cdn/c/"},
                                                                    {"gameGuide", "guide_03"},
                                                                    {"tutorialGuide", ""},
                                                                    {"guideImagePath", "stored.png"}};
    Ref<AppGameConstants> game = filled<AppGameConstants>(members);
    Ref<CreatureGameConstants> creature = filled<CreatureGameConstants>(members);
    Ref<AppConstants> app = filled<AppConstants>(members);

    // The framework layer: the stored guide and its pop-up image; the stored image path is never answered.
    EXPECT_EQ(game->gameGuide(), "guide_03");
    EXPECT_EQ(game->guideImagePath(), "http://cdn/c/guide_03_popup.png?v=1020");
    EXPECT_EQ(valueForKey(*game, "guideImagePath").string(), "http://cdn/c/guide_03_popup.png?v=1020");

    // The genre layer: the player's avatar and its profile image.
    EXPECT_EQ(creature->gameGuide(), game_->avatar);
    EXPECT_EQ(creature->guideImagePath(), format("profile(%@)", game_->avatar));

    // The run-time object: always the first guide's pop-up image.
    EXPECT_EQ(app->gameGuide(), game_->avatar);
    EXPECT_EQ(app->guideImagePath(), "http://cdn/c/guide_01_popup.png?v=1020");
    // The tutorial guide falls back to the stored field, not to the avatar.
    EXPECT_EQ(app->tutorialGuide(), "guide_03");
    EXPECT_EQ(filled<AppConstants>({{"tutorialGuide", "guide_09"}})->tutorialGuide(), "guide_09");

    game_->guideDisabled = true;
    EXPECT_TRUE(app->gameGuide().isNil());
    EXPECT_EQ(creature->guideImagePath(), "profile((null))");
    EXPECT_EQ(app->guideImagePath(), "http://cdn/c/guide_01_popup.png?v=1020");
}

TEST_F(GameConstantsTest, AGuideAddressBeforeAnyContentVersionCarriesAnEmptyOne) {
    SingletonSlot<GameConstantsPort>::reset();  // no game yet: no content version
    const std::initializer_list<std::pair<Value, Value>> members = {{"characterImagePath", "http://cdn/c/"}, {"gameGuide", "guide_03"}};
    EXPECT_EQ(filled<AppGameConstants>(members)->guideImagePath(), "http://cdn/c/guide_03_popup.png?v=");
    EXPECT_EQ(filled<AppConstants>(members)->guideImagePath(), "http://cdn/c/guide_01_popup.png?v=");
}

TEST_F(GameConstantsTest, OnlyTheTwoUpperLayersCanBeNamedByJson) {
    ModelObjectManager& models = ModelObjectManager::instance();
    EXPECT_EQ(models.classForKey("AppConstants"), &AppConstants::staticClassInfo());
    EXPECT_EQ(models.classForKey("CreatureGameConstants"), &CreatureGameConstants::staticClassInfo());
    EXPECT_EQ(models.classForKey("AppGameConstants"), nullptr);
    EXPECT_EQ(models.classForKey("AppConstantsBase"), nullptr);

    const std::set<std::string> expected = {"craftCategories", "adventureCategories", "storageCategories", "features",
                                            "ratingSchedule", "avatarGuideMap", "uiImagePaths", "soundEffectNames",
                                            "devicePerformanceRatings", "appleStoreProductDiscounts", "appleStoreProducts",
                                            "appleStoreGemProducts"};
    for (const ClassInfo* cls : {&AppConstants::staticClassInfo(), &CreatureGameConstants::staticClassInfo()}) {
        Ref<Dictionary> table = ModelObject::mutableDictionaryTypes(*cls);
        std::set<std::string> names;
        for (const Dictionary::Entry& e : *table) names.insert(e.key.string().str());
        EXPECT_EQ(names, expected) << cls->name();
        EXPECT_EQ(ModelObject::mutableDictionaryTypes(*cls), table) << "kept for the process";
    }
}

TEST_F(GameConstantsTest, ServerTreeBecomesConstantsWithEmptyMapsAsDictionaries) {
    auto tree = Dictionary::with({{"type", "AppConstants"},
                                  {"features", Array::mutableArray()},
                                  {"performanceControllerFloor", -3},
                                  {"cursor3dEaseInSpeed", 1.5},
                                  {"hiddenQuestIds", Array::with({1, 2})},
                                  {"noSuchMember", 1},
                                  {"appName", Value::null()}});
    Ref<AppConstants> constants = parseTree(Value(tree)).as<AppConstants>();
    ASSERT_TRUE(constants);
    ASSERT_TRUE(constants->features());
    EXPECT_TRUE(constants->features()->isMutable());
    EXPECT_EQ(constants->features()->count(), 0u);
    EXPECT_EQ(constants->performanceControllerFloor(), -3);
    EXPECT_FLOAT_EQ(constants->cursor3dEaseInSpeed(), 1.0f);
    EXPECT_EQ(constants->hiddenQuestIds()->count(), 2u);
    EXPECT_TRUE(constants->appName().isNil());
}

TEST_F(GameConstantsTest, JsonTextParsesIntoTheRegisteredLeafClass) {
    const String text = R"({"type":"AppConstants","features":[],"names":[],"cameraSlope":0.6,"performanceStatsSamples":0,)"
                        R"("hiddenQuestIds":[4,5],"deviceLevel":{"type":"DeviceLevel","suggestedLevel":3},"waterActionCashBonus":6000000000})";
    Ref<AppConstants> constants = JsonParser::parseWithString(text).as<AppConstants>();
    ASSERT_TRUE(constants);
    ASSERT_TRUE(constants->features());
    EXPECT_TRUE(constants->features()->isMutable());
    EXPECT_EQ(constants->features()->count(), 0u);
    // Only members of the dictionary table turn an empty array into a dictionary.
    ASSERT_TRUE(constants->names().ptr<Array>());
    EXPECT_EQ(constants->names().ptr<Array>()->count(), 0u);
    EXPECT_FLOAT_EQ(constants->cameraSlope(), 0.6f);
    EXPECT_EQ(constants->performanceStatsSamples(), 30);
    EXPECT_EQ(constants->hiddenQuestIds()->count(), 2u);
    ASSERT_TRUE(constants->deviceLevel());
    EXPECT_EQ(constants->deviceLevel()->suggestedLevel(), 3);
    EXPECT_EQ(constants->waterActionCashBonus(), 6000000000LL);

    Ref<CreatureGameConstants> genre = JsonParser::parseWithString(R"({"type":"CreatureGameConstants","craftCategories":[]})")
                                           .as<CreatureGameConstants>();
    ASSERT_TRUE(genre);
    EXPECT_FALSE(genre->isKindOfClass(AppConstants::staticClassInfo()));
    ASSERT_TRUE(genre->craftCategories());
    EXPECT_EQ(genre->craftCategories()->count(), 0u);
}
