// A player's standing with the shipped interface files: karma levels and progress over the
// server's schedule, the rating icons, the avatar text and its layered display, the avatar
// choices and the records they leave, the details tab, the karma board and the visit bonus.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "vannic/framework/UIToolkit/Cells.h"
#include "base/platform/ui/Snapshot.h"
#include "tests/vannic/lumora/BoardDialogs/CellDialogsFixture.h"
#include "vannic/framework/Shell/RootGameContext.h"
#include "vannic/framework/Social/ChangeAvatarDialogView.h"
#include "vannic/framework/Social/KarmaBoardView.h"
#include "vannic/framework/Social/KarmaHelper.h"
#include "vannic/framework/Social/NeighborVisitBonusView.h"
#include "vannic/framework/Social/ProfileAvatar.h"
#include "vannic/framework/Social/RatingViews.h"
#include "vannic/framework/UIToolkit/Cells.h"
#include "vannic/lumora/GameScreen/GameViewController.h"
#include "vannic/lumora/Social/ChangeZooKeeperDialogView.h"
#include "vannic/lumora/Social/KarmaRowView.h"
#include "vannic/lumora/Social/ProfileDetailsView.h"

namespace {

// Avatar items: a body (mandatory slot), a coin top, a gem hat priced in both currencies,
// a free pair of shoes, a stored scarf, and hair with a picture per frame (frame 1 bad).
const char* const kAvatarItems = R"(
    "801": {"type": "Item", "id": 801, "name": "Body", "previewImagePath": "body.png"},
    "802": {"type": "Item", "id": 802, "name": "Top", "cost": 40, "previewImagePath": "top.png",
            "croppedImageInfo": {"offsetX": 10, "offsetY": 20, "width": 30, "height": 50}},
    "803": {"type": "Item", "id": 803, "name": "Hat", "cost": 5, "favorCost": 3, "previewImagePath": "hat.png"},
    "804": {"type": "Item", "id": 804, "name": "Shoes", "previewImagePath": "shoes.png"},
    "805": {"type": "Item", "id": 805, "name": "Scarf", "favorCost": 9, "previewImagePath": "scarf.png"},
    "806": {"type": "Item", "id": 806, "name": "Hair", "cost": 1, "previewImagePath": "hair.png",
            "croppedImageInfo": {"frame0": {"offsetX": 4, "offsetY": 6, "width": 22, "height": 14}, "frame1": 7}},
    "2": {"type": "Item", "id": 2, "name": "Land", "cost": 10})";

const char* const kAvatarConstants = R"("mandatoryAvatarItemLocations": ["body"], "defaultAvatar": "{\"gender\":\"male\",\"body\":\"801\"}",
    "karmaRatingSchedule": [0, 10, 50, 100])";

const char* const kStored = R"("storedItems": {"805": {"type": "UserItem", "itemId": 805, "count": 1}})";

// Counts the layer pictures placed, so a refresh that changes nothing is seen to load none.
class CountingAvatarDisplayView : public AvatarDisplayView {
    DECLARE_CLASS(CountingAvatarDisplayView, AvatarDisplayView)
public:
    int placed = 0;
    String nibName() const override { return "AvatarDisplayView"; }
    void adjustView(UIImageView* view, const ItemBase& item, int32_t frameId) override {
        ++placed;
        AvatarDisplayView::adjustView(view, item, frameId);
    }
};

class StandingTest : public CellDialogsTest {
protected:
    void SetUp() override {
        CellDialogsTest::SetUp();
        std::filesystem::copy_file(std::string(UI_TOOLKIT_RESOURCES) + "/EmptyRowView.nib", dir_ / "res/EmptyRowView.nib");
        for (const char* folder : {SOCIAL_RESOURCES, GAME_SOCIAL_RESOURCES})
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                std::filesystem::copy_file(entry.path(), std::filesystem::path(dir_ / "res") / entry.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
        // The avatars are drawn by the art step into the client's bundle.
        for (const auto& entry : std::filesystem::directory_iterator(CLIENT_BUNDLE_ART))
            if (entry.path().filename().string().rfind("avatar_", 0) == 0)
                std::filesystem::copy_file(entry.path(), std::filesystem::path(dir_ / "res") / entry.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
        gameScreen_->setView(make<UIView>(Rect{0, 0, 480, 320}).get());
        CallCenter::registerViewController(gameScreen_, "GameViewController");
    }
    void TearDown() override {
        ViewUtilOverlays::dismissAllDialogs();
        CellDialogsTest::TearDown();
    }
    void loadPlayer(const std::string& user, const std::string& more = kStored) {
        load(user, kAvatarConstants, kAvatarItems, "", more);
    }
    std::vector<std::string> avatarRecords() const {
        std::vector<std::string> out;
        for (const std::string& record : records())
            if (record.find(",sa,") != std::string::npos) out.push_back(record.substr(record.find(",sa,") + 4));
        return out;
    }
    Ref<GameViewController> gameScreen_ = make<GameViewController>();
};

Ref<Array> schedule(std::initializer_list<int> entries) {
    Ref<Array> array = Array::mutableArray();
    for (int entry : entries) array->addObject(Value(entry));
    return array;
}

}  // namespace

DEFINE_CLASS(CountingAvatarDisplayView)

// Golden values from a Python model of the schedule walk, run once.
TEST(KarmaHelperTest, LevelsAndProgressFollowTheSchedule) {
    const Ref<Array> s = schedule({0, 10, 50, 100});
    const struct {
        int64_t karma, level;
        float toNext, toMax;
    } cases[] = {{-1, 0, 0.0f, -0.01f}, {0, 1, 0.0f, 0.0f}, {9, 1, 0.9f, 0.09f},  {10, 2, 0.0f, 0.1f},  {30, 2, 0.5f, 0.3f},
                 {49, 2, 0.975f, 0.49f}, {50, 3, 0.0f, 0.5f}, {100, 4, 1.0f, 1.0f}, {5000, 4, 1.0f, 1.0f}};
    for (const auto& c : cases) {
        EXPECT_EQ(KarmaHelper::levelInSchedule(s.get(), c.karma), c.level) << c.karma;
        EXPECT_FLOAT_EQ(KarmaHelper::percentToNextLevelInSchedule(s.get(), c.karma), c.toNext) << c.karma;
        EXPECT_FLOAT_EQ(KarmaHelper::percentToMaxLevelInSchedule(s.get(), c.karma), c.toMax) << c.karma;
    }
    EXPECT_EQ(KarmaHelper::thresholdInSchedule(s.get(), 9), 100);
    EXPECT_EQ(KarmaHelper::thresholdInSchedule(s.get(), 0), 0);
    EXPECT_EQ(KarmaHelper::thresholdInSchedule(s.get(), -3), 0);
    // An unsorted schedule answers the highest index at or below the amount.
    EXPECT_EQ(KarmaHelper::levelInSchedule(schedule({50, 10}).get(), 20), 2);
}

TEST(KarmaHelperTest, EmptySpansGiveWholeFractionsNeverNaN) {
    const struct {
        std::initializer_list<int> entries;
        int64_t karma;
        float toNext, toMax;
    } cases[] = {
        {{0, 10}, -1, 0.0f, -0.1f},    // level 0 over a schedule starting at 0: from 0 to 0
        {{-5, 10}, -9, 0.0f, -0.9f},   // level 0 runs from 0 down to -5: not reached
        {{-10, 0}, -5, 0.5f, 0.0f},    // the top threshold is 0: below it nothing
        {{0}, -5, 0.0f, 0.0f},
        {{5, 5, 20}, 4, 0.8f, 0.2f},   // equal entries still leave level 0 a span
        {{}, 7, 1.0f, 1.0f},           // no schedule: level 0 is the top
    };
    for (const auto& c : cases) {
        const Ref<Array> s = schedule(c.entries);
        const float next = KarmaHelper::percentToNextLevelInSchedule(s.get(), c.karma);
        const float top = KarmaHelper::percentToMaxLevelInSchedule(s.get(), c.karma);
        EXPECT_TRUE(std::isfinite(next) && std::isfinite(top)) << c.karma;
        EXPECT_FLOAT_EQ(next, c.toNext) << c.karma;
        EXPECT_FLOAT_EQ(top, c.toMax) << c.karma;
    }
    // Equal thresholds 20, 20 at level 1: the step to level 2 is crossed at once.
    EXPECT_FLOAT_EQ(KarmaHelper::percentToNextLevelInSchedule(schedule({0, 20, 20, 30}).get(), 19), 0.95f);
}

TEST_F(StandingTest, KarmaAnswersByNameFromTheServerConstants) {
    loadPlayer(R"("karmaAmount": 30)");
    const ClassInfo* karma = ClassRegistry::classNamed("KarmaHelper");
    ASSERT_TRUE(karma);
    EXPECT_EQ(karma->invokeClassMethod("getKarmaLevel:", {Value(30LL)}).longLongValue(), 2);
    EXPECT_TRUE(karma->invokeClassMethod("isKarmaLevelAtMax:", {Value(4LL)}).boolValue());
    EXPECT_FLOAT_EQ(static_cast<float>(karma->invokeClassMethod("getKarmaPercentToNextLevel:", {Value(30LL)}).doubleValue()), 0.5f);
    EXPECT_DOUBLE_EQ(KarmaHelper::karmaStripWidth(50), 78.75) << "level 3 of 4";
}

TEST_F(StandingTest, RatingIconsShowOneIconPerHundredStartedAndHeartsPerLevel) {
    Ref<RatingStarView> stars = make<RatingStarView>();
    stars->init();
    ASSERT_EQ(stars->imageViews()->count(), 5u);
    const auto shown = [](RatingView& view) {
        int count = 0;
        for (const Value& icon : *view.imageViews()) count += icon.ptr<UIView>()->isHidden() ? 0 : 1;
        return count;
    };
    EXPECT_EQ(shown(*stars), 1) << "a fresh view shows one";
    const std::pair<int64_t, int> happiness[] = {{0, 0}, {99, 1}, {100, 1}, {250, 3}, {501, 5}};
    for (const auto& [value, icons] : happiness) {
        stars->setRatingWithInt(value);
        EXPECT_EQ(shown(*stars), icons) << value;
    }
    Ref<SocialRatingDialogView> dialog = SocialRatingDialogView::viewWithRating(3);
    ASSERT_TRUE(dialog->karmaView());
    EXPECT_EQ(shown(*dialog->karmaView()), 3);
}

TEST_F(StandingTest, AvatarTextsReadSafelyAndKeepTheirRules) {
    loadPlayer(R"("avatar": "{\"gender\":\"male\",\"body\":\"801\",\"top\":\"802\",\"hat\":\"803\",\"shoes\":\"804\",\"scarf\":805,\"index\":2}")");
    for (const char* bad : {"not json", "[1,2]", "{\"gender\":"}) {
        Ref<ProfileAvatar> avatar = ProfileAvatar::profileAvatarFromJson(bad);
        EXPECT_EQ(avatar->jsonData()->count(), 0u) << bad;
        EXPECT_EQ(avatar->gender(), "female") << bad;
    }
    EXPECT_EQ(ProfileAvatar::profileAvatarFromJson("")->gender(), "male") << "no text: the default avatar";

    Ref<ProfileAvatar> worn = ProfileAvatar::savedAvatar();
    EXPECT_FALSE(worn->setItem(nullptr, "body")) << "mandatory";
    EXPECT_EQ(worn->itemForKey("body")->id(), 801);
    EXPECT_TRUE(worn->setItem(nullptr, "shoes"));
    EXPECT_FALSE(worn->itemForKey("shoes"));
    EXPECT_TRUE(worn->isWearingItem(ItemBase::loadById(805).get())) << "a number matches too";
    // Coin top and two-currency hat; not the free body, the stored scarf, nor picture 2.
    std::vector<int32_t> unpurchased;
    const Ref<Array> priced = worn->unpurchasedItems();
    for (const Value& item : *priced) unpurchased.push_back(item.ptr<ItemBase>()->id());
    EXPECT_EQ(unpurchased, (std::vector<int32_t>{802, 803}));
    worn->undoUnpurchasedItems();
    EXPECT_EQ(worn->itemForKey("top")->id(), 802) << "the saved avatar wears it: back to it";

    // Values that are not whole ids name nothing.
    Ref<ProfileAvatar> odd = ProfileAvatar::profileAvatarFromJson(R"({"top":"802x","hat":"","shoes":8.04e2,"eyes":"-3","mouth":{}})");
    for (const char* slot : {"top", "hat", "shoes", "eyes", "mouth"}) EXPECT_FALSE(odd->itemForKey(slot)) << slot;
    EXPECT_EQ(odd->unpurchasedItems()->count(), 0u);
}

TEST_F(StandingTest, SavingRecordsOnlyAChangedAvatar) {
    loadPlayer(R"("avatar": "{\"gender\":\"male\",\"body\":\"801\"}")");
    Ref<ProfileAvatar> same = ProfileAvatar::profileAvatarFromJson("{\"body\":\"801\",\"gender\":\"male\"}");
    same->updateUserInfoAvatar();
    EXPECT_TRUE(avatarRecords().empty()) << "equal in another order";
    same->setItem(ItemBase::loadById(802), "top");
    same->updateUserInfoAvatar();
    ASSERT_EQ(avatarRecords().size(), 1u);
    EXPECT_EQ(player().avatar(), same->JSONFragment());
}

TEST_F(StandingTest, TheDisplayDrawsLayersOncePricesBothCurrenciesAndHalvesThumbs) {
    loadPlayer(R"("avatar": "{\"body\":\"801\"}")");
    Ref<CountingAvatarDisplayView> display = make<CountingAvatarDisplayView>();
    display->init();
    Ref<ProfileAvatar> avatar = ProfileAvatar::profileAvatarFromJson(R"({"body":"801","top":"802","hat":"803","hair":"806"})");
    display->setupWithAvatar(avatar, true);
    const int first = display->placed;
    EXPECT_EQ(first, 4) << "body, top and both hair frames";
    display->refresh();
    EXPECT_EQ(display->placed, first) << "nothing changed, nothing loaded";
    avatar->setItem(ItemBase::loadById(804), "shoes");
    display->refresh();
    EXPECT_EQ(display->placed, first + 1);

    // Top 40 coins, hat 5 coins and 3 gems, hair 1 coin: both amounts on the two-currency tag.
    EXPECT_FALSE(display->coinGemView()->isHidden());
    EXPECT_TRUE(display->coinOnlyView()->isHidden());
    EXPECT_EQ(display->gemCostLabel()->text(), "3");
    EXPECT_EQ(display->coinGemCostLabel()->text(), "46");
    EXPECT_FALSE(display->undoButton()->isHidden()) << "differs from the saved one";
    // The hair's back frame is no dictionary: it keeps its place.
    const Rect back = display->avatarHairBackImageView()->frame();
    EXPECT_EQ(back.size.width, 80);

    const Rect top = display->avatarTopImageView()->frame();
    Ref<AvatarThumbDisplayView> thumb = make<AvatarThumbDisplayView>();
    thumb->init();
    thumb->setupWithAvatar(avatar);
    const Rect small = thumb->avatarTopImageView()->frame();
    EXPECT_EQ(top.size.width, 30);
    EXPECT_EQ(top.size.height, 50);
    EXPECT_EQ(small.size.width, 15);
    EXPECT_EQ(small.size.height, 25);
    EXPECT_EQ(small.origin.x - 20, (top.origin.x - 20) / 2);
}

TEST_F(StandingTest, AvatarChoicesSaveTheirTexts) {
    loadPlayer(R"("avatar": "{\"gender\":\"female\",\"index\":4}")");
    const auto choose = [](const std::function<void(ChangeAvatarDialogView&)>& act) {
        Ref<ChangeAvatarDialogView> dialog = ChangeAvatarDialogView::dialog();
        dialog->show();
        act(*dialog);
    };
    choose([](ChangeAvatarDialogView& d) { d.boyAvatarButtonTapped(); });
    choose([](ChangeAvatarDialogView& d) { d.avatarButtonTapped(d.avatar3Button().get()); });
    choose([](ChangeAvatarDialogView& d) {
        d.avatarSexTabTapped(d.girlAvatarsTab().get());
        EXPECT_TRUE(d.girlAvatarsTab()->isSelected());
        d.avatarButtonTapped(d.avatar2Button().get());
    });
    EXPECT_EQ(avatarRecords(), (std::vector<std::string>{R"({"gender":"male"})", R"({"gender":"male"."index":3})",
                                                          R"({"gender":"female"."index":2})"}));

    const auto marked = [](ChangeZooKeeperDialogView& d) {
        std::string marks;
        for (UIButton* b : {d.firstAnimalButton().get(), d.secondAnimalButton().get(), d.thirdAnimalButton().get(),
                            d.fourthAnimalButton().get(), d.fifthAnimalButton().get(), d.sixthAnimalButton().get()})
            marks += b->isSelected() ? "x" : "-";
        return marks;
    };
    player().setAvatar("{\"gender\":\"female\",\"index\":4}");
    Ref<ChangeZooKeeperDialogView> keeper = ChangeZooKeeperDialogView::dialog();
    EXPECT_EQ(marked(*keeper), "---x--");
    int picture = 0;
    for (UIButton* b : {keeper->firstAnimalButton().get(), keeper->secondAnimalButton().get(), keeper->thirdAnimalButton().get(),
                        keeper->fourthAnimalButton().get(), keeper->fifthAnimalButton().get(), keeper->sixthAnimalButton().get()}) {
        ++picture;
        ASSERT_TRUE(b->imageForState(UIControl::StateNormal)) << "keeper " << picture;
        EXPECT_EQ(b->imageForState(UIControl::StateNormal)->name().str(), "avatar_female_" + std::to_string(picture) + ".png");
    }
    const std::pair<const char*, const char*> saved[] = {{"{\"index\":9}", "------"}, {"{\"index\":-1}", "------"},
                                                         {"junk", "x-----"}, {"{\"gender\":\"male\"}", "x-----"}, {"", "------"}};
    for (const auto& [text, marks] : saved) {
        keeper->setSelectedAvatar(text);
        EXPECT_EQ(marked(*keeper), marks) << text;
    }
    keeper->show();
    keeper->avatarButtonTapped(keeper->thirdAnimalButton().get());
    const std::vector<std::string> all = records();
    ASSERT_FALSE(all.empty());
    const std::string last = all.back();
    EXPECT_EQ(last.substr(last.find(",sa,")), R"(,sa,{"gender":"female"."index":3})");
    EXPECT_EQ(std::count(last.begin(), last.end(), ','), 3) << last;
}

TEST_F(StandingTest, TheDetailsTabShowsTheOwnStandingAndSnapsTheBar) {
    loadPlayer(R"("name": "Mira", "level": 2, "experience": 60, "displayExperience": 20, "groupSize": 1, "karmaAmount": 50,
                  "happiness": 250, "cash": 1234, "favorAmount": 7, "avatar": "{\"gender\":\"female\",\"index\":2}")",
               std::string(kStored) + R"(, "levelSchedule": [50, 150, 400])");
    Ref<ProfileDetailsView> other = ProfileDetailsView::viewWithProfileId("1001");
    other->refresh();
    EXPECT_EQ(other->farmerNameLabel()->text().str(), "") << "not the own profile: the file's look";

    // The experience track's picture, grey, as the page names it.
    std::vector<uint8_t> grey(4 * 4 * 4, 204);
    for (size_t alpha = 3; alpha < grey.size(); alpha += 4) grey[alpha] = 255;
    ASSERT_TRUE(UIImage::imageWithRGBA(4, 4, grey.data())->writePNG(String(dir_ / "res/profile_level_backgr.png")));
    Ref<ProfileDetailsView> details = ProfileDetailsView::viewWithProfileId("me");
    details->refresh();
    EXPECT_EQ(details->farmerNameLabel()->text(), "Mira");
    EXPECT_EQ(details->neighborLabel()->text(), "0");
    EXPECT_EQ(details->levelLabel()->text(), "2");
    EXPECT_EQ(details->karmaStarLabel()->text(), "3");
    EXPECT_DOUBLE_EQ(details->karmaStarsView()->frame().size.width, 78.75);
    EXPECT_EQ(player().displayExperience(), 60) << "below level 2's start: snapped";
    // (60 - 50) / (150 - 50) of the 200-point track.
    EXPECT_DOUBLE_EQ(details->experienceBarView()->frame().size.width, 20);
    for (const char* count : {"0/0"}) EXPECT_EQ(details->animalAttractionsLabel()->text(), count);

    Ref<UIImage> shot = snapshotView(details.get(), 1);
    ASSERT_TRUE(shot);
    ASSERT_TRUE(shot->writePNG(String(std::string(LUMORA_BINARY_DIR "/") + "profile-details.png")));
    // The karma strip's colour where it is drawn, the track's picture past the bar.
    EXPECT_GT(shot->pixel(110, 141).r, 180);
    EXPECT_NEAR(shot->pixel(250, 55).r, 204, 2);
}

TEST_F(StandingTest, TheExperienceBarReadsNothingOutsideTheSchedule) {
    // The level follows the experience: past the last entry it is one beyond the schedule.
    const struct {
        const char* schedule;
        int64_t experience;
        double fraction;
        const char* missing;
    } cases[] = {{"[50, 150, 400]", 25, 0.5, "25 XP"}, {"[50, 150, 400]", 160, 0.04, "240 XP"},
                 {"[50, 150, 400]", 500, 1.0, "0 XP"}, {"[]", 10, 1.0, "0 XP"}, {"[50, 50, 400]", 50, 0.0, "350 XP"}};
    for (const auto& c : cases) {
        loadPlayer("\"experience\": " + std::to_string(c.experience) + ", \"displayExperience\": " + std::to_string(c.experience),
                   std::string(kStored) + ", \"levelSchedule\": " + c.schedule);
        EXPECT_DOUBLE_EQ(ProfileDetailsView::experienceBarFraction(), c.fraction) << c.experience;
        Ref<ProfileDetailsViewBase> base = make<ProfileDetailsViewBase>();
        base->setExperienceLabel(make<UILabel>());
        base->setProfileId("me");
        base->refresh();
        EXPECT_EQ(base->experienceLabel()->text().str(), c.missing) << c.experience;
    }
}

TEST_F(StandingTest, TheKarmaBoardListsEntriesUnderItsHintAndAsksOncePerTwentySeconds) {
    loadPlayer("");
    std::vector<std::string> asked;
    server_.setHandler([&](const FixtureServer::Request& r, httplib::Response& res) {
        asked.push_back(r.queryValue("method"));
        answerJson(res, R"({"callResult": {"success": 0}})");
    });
    Ref<KarmaBoardView> board = make<KarmaBoardView>();
    board->init();
    UITableView& table = *board->karmaBoardTable();
    const auto message = [&](long row) {
        Ref<UITableViewCell> cell = board->tableViewCellForRowAtIndexPath(table, IndexPath{0, row});
        auto* holder = dynamic_cast<XibViewTableCell*>(cell.get());
        auto* empty = holder ? dynamic_cast<EmptyRowView*>(holder->xibView()) : nullptr;
        return empty ? empty->message().str() : std::string("row");
    };
    board->refresh();
    EXPECT_EQ(message(0), "Loading...");
    settled();
    EXPECT_EQ(message(0), "There is nothing to show here yet.") << "a failed call leaves an empty list";

    Ref<Array> list = JsonParser::parseWithString(R"([{"profileId": "7", "name": "", "level": 3, "karma": 50, "happiness": 250},
        {"profileId": "8", "name": "Bo", "level": 9, "karma": 100, "happiness": 0}])").as<Array>();
    context().setKarmaList(list);
    context().updateTimestampForKey("karmaList");
    const size_t calls = asked.size();
    board->refresh();
    EXPECT_EQ(asked.size(), calls) << "within 20 s no call";
    ASSERT_EQ(board->tableViewNumberOfRowsInSection(table, 0), 3);
    EXPECT_EQ(message(0), "Visit others and water their boards to earn karma.");
    Ref<UITableViewCell> cell = board->tableViewCellForRowAtIndexPath(table, IndexPath{0, 1});
    auto* row = dynamic_cast<KarmaRowView*>(dynamic_cast<XibViewTableCell*>(cell.get())->xibView());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->nameLabel()->text(), "No Name");
    EXPECT_EQ(row->levelLabel()->text(), "Level 3");
    EXPECT_DOUBLE_EQ(row->karmaStarsView()->frame().size.width, 78.75);
    EXPECT_DOUBLE_EQ(board->tableViewHeightForRowAtIndexPath(table, IndexPath{0, 2}),
                     board->normalCellSize().height - board->separatorCellSize().height);
}

TEST_F(StandingTest, TheVisitBonusShowsWhatWasGained) {
    loadPlayer("");
    Ref<NeighborVisitBonusView> xpOnly = NeighborVisitBonusView::viewWithName("Ada", 0, 50, "");
    EXPECT_TRUE(xpOnly->cashLabel()->isHidden());
    const Rect icon = xpOnly->experienceImageView()->frame(), text = xpOnly->experienceLabel()->frame();
    const double room = xpOnly->experienceImageView()->superview()->frame().size.width;
    EXPECT_NEAR(icon.origin.x - (room - (text.origin.x + text.size.width)), 0, 1) << "centred";
    EXPECT_FALSE(xpOnly->showBonusView()->isHidden());
    EXPECT_EQ(xpOnly->storeNameLabel()->text(), "Welcome to Ada's valley!");

    Ref<NeighborVisitBonusView> none = NeighborVisitBonusView::viewWithName("Ada", 0, 0, "");
    EXPECT_TRUE(none->showBonusView()->isHidden());
    EXPECT_FALSE(none->noBonusView()->isHidden());

    Ref<NeighborVisitBonusView> negative = NeighborVisitBonusView::viewWithName("Ada", -5, 10, "");
    EXPECT_FALSE(negative->cashLabel()->isHidden());
    EXPECT_EQ(negative->cashImageView()->frame().origin.x, 20) << "two pairs: nothing moves";

    Ref<NeighborVisitBonusView> three = NeighborVisitBonusView::viewWithName("Ada", 2, 3, 4, "");
    EXPECT_NE(three->energyImageView()->frame().origin.x, three->experienceImageView()->frame().origin.x) << "no overlap";
    Ref<NeighborVisitBonusView> noXp = NeighborVisitBonusView::viewWithName("Ada", 2, 3, 0, "");
    EXPECT_EQ(noXp->energyImageView()->frame().origin.x, noXp->experienceImageView()->frame().origin.x);
    EXPECT_TRUE(NeighborVisitBonusView::viewWithName("Ada", 0, 3, 4, "")->energyLabel()->isHidden()) << "below 1 hides";
}
