// The census of pictures asked for by name. Every picture name the client's sources hand to
// a call that asks for a picture (kPictureCalls: the bundle's image look-ups, content
// addresses, image views and buttons given an address, textures and bitmap fonts by file
// name, and the helpers that pass a name on to them), as the census's readers read it, must
// name a picture that the built bundle or the sample world's content holds, looked up as the
// client looks it up; or be awaited in tests/census/awaited-pictures.txt, the list the
// journeys read.
//
// A pattern ('*' for a part known only at run time) must find at least one picture; where
// its part is a value of the sample world's data (kWorldValues), the picture of each value.
// The branches of a conditional that read count even when another branch is known only at
// run time, and the board's prefix is read as the sample world's board gives it: none. A
// reading that names no picture is listed in kNotPictures with why.
//
// Every literal of the sources that names a picture file must be one the calls read, or be
// listed in kUnreadLiterals: as asked for in a way the readers do not follow (a table's
// nested rows, a menu item's attributes), and then checked as the calls' names are; or as
// naming no picture asked for (the art steps' own pictures, an ending added to a data name).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Dictionary.h"
#include "tests/census/AwaitedList.h"
#include "tests/census/CensusReader.h"
#include "tests/census/PictureLookup.h"

// Named apart from the name census, which shares a unity batch with this file.
namespace picture_census {
namespace {

namespace fs = std::filesystem;
using census::Call;
using census::Names;

const fs::path kAwaitedPictures = fs::path(LUMORA_SOURCE_DIR) / "tests/census/awaited-pictures.txt";
const fs::path kWorldData = fs::path(LUMORA_SOURCE_DIR) / "apps/devserver/world/gameData.json";

// A call that asks for a picture by name, or a helper that passes its name on to one.
struct PictureCall {
    // "name", or "Class::name": an operation of the class (or a class built on it, unless
    // that class has its own operation of the name), called on it or on one of its objects.
    const char* operation;
    size_t argument;                // the position of the name
    size_t arity = 0;               // for an overload whose others take the name elsewhere: its arguments
    const char* inFile = nullptr;   // a helper local to one file whose name others share
    const char* ending = "";        // what the call adds to the name
    bool format = false;            // the name is a printf format, each conversion a part known at run time
};

// clang-format off
const std::vector<PictureCall> kPictureCalls = {
    // the bundle's pictures
    {"UIImage::imageNamed", 0},
    {"UIImage::nonCachedImageNamed", 0},
    {"nonCachedPngImageNamed", 0},
    {"nonCachedJpgImageNamed", 0},
    {"bundledPngOrJpgIfAny", 0},
    {"pngOrJpeg", 0, 0, "vannic/framework/UIToolkit/ProcessingView.cpp"},
    {"resourceImage", 0},
    // content addresses
    {"defaultImageUrlWithFileName", 0},
    {"defaultImageUrlWithFileNameNoVersion", 0},
    {"hudImageUrlWithFileName", 0},
    {"uiKitImageUrlWithFileName", 0},
    {"uiKitImageUrlWithFolderName", 1},
    {"itemThumbnailImageUrlWithFileName", 0},
    {"itemPreviewImageUrlWithFileName", 0},
    {"itemCategoryImageUrlWithFileName", 0},
    {"colorButtonImageUrlWithFileName", 0},
    {"questThumbnailImageUrlWithFileName", 0},
    {"achievementImageUrlWithFileName", 0},
    {"buttonImageUrlWithFileName", 0},
    {"craftThumbnailImageUrlWithFileName", 0},
    {"characterImageUrlWithFileName", 0},
    {"promoImageUrlWithFileName", 0},
    {"itemImageUrlWithFileName", 0},
    {"imageUrlWithFileName", 0},
    {"tutorialImageUrl", 0},
    {"guideCtaImageUrl", 0, 0, nullptr, "_cta.png"},
    {"guideFullScreenImageUrl", 0, 0, nullptr, "_fullscreen.png"},
    {"guidePopupImageUrl", 0, 0, nullptr, "_popup.png"},
    {"guidePopUPImageUrlWithFullName", 0},
    {"guideThumbnailImageUrl", 0, 0, nullptr, "_thumb.png"},
    {"guideTutorialImageUrl", 0, 0, nullptr, "_tutorial.png"},
    {"guideBubbleImageUrl", 0, 0, nullptr, "_bubble.png"},
    {"itemThumbnailImageUrl", 0},
    {"craftThumbnailImageUrl", 0},
    // views and buttons given an address
    {"setImageUrl", 0},
    {"setBackgroundImageUrl", 0},
    // textures and bitmap fonts by file name
    {"setTextureFile", 0},
    {"addLayerWithTexture", 0},
    {"Font", 0, 1},
    {"ESBillboardComponent::setImagePath", 0},
    {"make<Texture>", 0},
    {"TextureManager::load", 0},
    {"TextureManager::loadImageFromDisk", 1},
    {"TextureManager::texKeyForTexFile", 0},
    {"TextureManager::texKeyForTexAtlas", 1},
    {"TargetBillboardPrimitive::setTextureFile2", 0},
    {"schemeTextureKey", 0, 0, "vannic/framework/Scene/ParticleSchemeManager.cpp"},
    {"loadImageFile", 0, 0, "vannic/framework/Widgets/scene/UIResources.cpp"},
    {"LumoraScreenCaptureServices::createTextureForQ7i", 1},
    {"TextureImageLoader::loadWithPath", 0},
    // helpers that pass a name on
    {"setBoardBackground", 1},
    {"MarketViewControllerBase::showTabPictures", 1},
    {"MarketViewControllerBase::showTabPictures", 2},
    {"setBoardImage", 1},
    {"boardImage", 0, 0, "vannic/lumora/Items/ProductionViewController.cpp"},
    {"boardImage", 0, 0, "vannic/framework/UIToolkit/MessageDialogs.cpp"},
    {"setNonCachedImage", 1, 0, "vannic/framework/ShellScreens/SettingsViewController.cpp"},
    {"achievementPicture", 0, 0, "vannic/framework/Achievements/AchievementRankViews.cpp", "", true},
    {"AchievementRewardView::setupWithImageUrl", 0},
    {"CropDriveStar::setSoilTexture", 0},
    {"GroundAndWallDriveStar::replaceModel", 1},
    {"LandDriveStar::addEdge", 3},
    {"add", 1, 0, "vannic/framework/BoardObjects/LandDriveStar.cpp"},
    {"wallModel", 3, 0, "vannic/framework/BoardObjects/LegacyWallDriveStar.cpp"},
    {"OnBoardBlockExpansionDriveStarBase::addConstructionBillboard", 2},
    {"showImage", 1, 0, "vannic/framework/Events/WorldEventPrizeRows.cpp"},
    {"BottomContextMenuItemView::setButtonForegroundImageName", 0},
    {"BottomContextMenuItemView::setButtonForegroundImageURL", 0},
    {"ContextMenuItemView::setButtonImageName", 0},
    {"ContextMenuItemView::setButtonImageURL", 0},
    {"setNormalBackground", 1, 0, "vannic/framework/GameScreen/GameMenus.cpp"},
    {"GameViewControllerBase::showActionModeMenu", 0},
    {"GameViewControllerBase::questIconImageUrl", 0},
    {"ConfirmSellDialogView::dialogWithItemName", 2},
    {"ConfirmSellDialogView::initWithItemName", 2},
    {"CreatureConfirmDialogView::dialogWithItemName", 2, 6},
    {"CreatureConfirmDialogView::dialogWithItemName", 2, 9},
    {"CreatureConfirmDialogView::dialogWithItemName", 3, 10},
    {"CreatureConfirmDialogView::initWithItemName", 2, 6},
    {"CreatureConfirmDialogView::initWithItemName", 2, 9},
    {"CreatureConfirmDialogView::initWithItemName", 3, 10},
    {"UnlockDialogView::viewWithItems", 2},
    {"UnlockDialogView::initWithItems", 2},
    {"setImage", 1, 0, "vannic/framework/Market/MarketItemViewBase.cpp"},
    {"setImage", 1, 0, "vannic/framework/Market/ShopItemViews.cpp"},
    {"setImage", 1, 0, "vannic/framework/QuestScreens/QuestMenu.cpp"},
    {"MarketLockedItemView::setupEarlyUnlock", 1},
    {"setImages", 1, 0, "vannic/framework/Market/ShopViewControllerBase.cpp"},
    {"setImages", 2, 0, "vannic/framework/Market/ShopViewControllerBase.cpp"},
    {"PromotionAdBillboardDriveStar::makePicture", 1},
    {"fillSlot", 2, 0, "vannic/framework/QuestScreens/QuestMenu.cpp"},
    {"setImageUrlOrHide", 1},
    {"rewardImageUrl", 0},
    {"iconUrl", 0},
    {"AnimatedLabelView::setLabelWithImagePath", 1},
    {"GraphicsUtils::createBillboard3DPrimitiveWithView", 1},
    {"setPicture", 1, 0, "vannic/framework/Social/ChangeAvatarDialogView.cpp"},
    {"interfaceImageUrl", 0, 0, "vannic/framework/StoreDialogs/ExpressStore.cpp"},
    {"RedeemDialogView::initWithHeaderLabel", 1, 11},
    {"RedeemDialogView::initWithHeaderLabel", 6, 11},
    {"RedeemDialogView::initWithHeaderLabel", 10, 11},
    {"RedeemDialogView::initWithHeaderImage", 0, 10},
    {"RedeemDialogView::initWithHeaderImage", 5, 10},
    {"RedeemDialogView::initWithHeaderImage", 9, 10},
    {"RedeemDialogView::applyButtonLook", 0},
    {"FullScreenTutorialIntroView::viewWithMessages", 1},
    {"FullScreenTutorialIntroView::setupWithMessages", 1},
    {"FullScreenGuideOverlayView::viewWithMessage", 1, 0, nullptr, "_fullscreen.png"},
    {"FullScreenGuideOverlayView::initWithMessage", 1, 0, nullptr, "_fullscreen.png"},
    {"FullScreenGuideOverlayView::setupWithMessage", 1, 0, nullptr, "_fullscreen.png"},
    {"GuideOverlayView::setBubbleImageName", 0, 0, nullptr, "_bubble.png"},
    {"GuideOverlayView::viewWithGuideImage", 0},
    {"GuideOverlayView::initWithGuideImage", 0},
    {"MessageDialogView::setGuideImage", 0, 0, nullptr, "_popup.png"},
    {"ConfirmDialogView::setGuideImage", 0},
    {"Q7FBProfilePictureView::setFbPicture", 1},
    {"MessageDialogView::initWithHeaderImage", 0, 5},
    {"MessageDialogView::initWithHeaderImage", 3, 5},
    {"MessageDialogView::initWithHeaderImage", 0, 6},
    {"MessageDialogView::initWithHeaderImage", 3, 6},
    {"MessageDialogView::initWithHeaderImage", 4, 6},
    {"MessageDialogView::initWithHeaderLabel", 1, 7},
    {"MessageDialogView::initWithHeaderLabel", 4, 7},
    {"MessageDialogView::initWithHeaderLabel", 5, 7},
    {"MessageDialogView::setupWithHeaderImage", 0},
    {"MessageDialogView::setupWithHeaderImage", 3},
    {"MessageDialogView::setupWithHeaderImage", 4},
    {"prepared", 1, 0, "vannic/framework/UIToolkit/MessageDialogs.cpp"},
    {"MessageAlertDialogView::initWithHeaderImage", 0},
    {"MessageAlertDialogView::initWithHeaderLabel", 1},
    {"MessageFailureDialogView::showPicture", 0},
    {"MessageInfoDialogView::dialogWithImageName", 0},
    {"MessageInfoDialogView::initWithImageName", 0},
    {"MessageInfoDialogView::setBackgrounds", 0},
    {"AnimatedVerticalProgressBar::setUpProgressBarWithFillImage", 0},
    {"AnimatedVerticalProgressBar::setUpProgressBarWithFillImage", 1},
    {"layerWithImage", 1, 0, "vannic/framework/UIToolkit/ProgressViews.cpp"},
    {"Q7DialogBgView::decalBase", 0},
    {"ScrollableTab::initWithId", 1},
    {"ScrollableTab::initWithId", 2},
    {"Q7SwitchView::setKnobImage", 0},
    {"showThumbnail", 1, 0, "vannic/lumora/Citizens/CreatureCollectionDialogs.cpp"},
    {"fill", 0, 0, "vannic/lumora/Citizens/TradeDialogs.cpp"},
    {"levelThumbnail", 0, 0, "vannic/lumora/Combat/AnimalSelectDialogView.cpp"},
    {"thumbnail", 0, 0, "vannic/lumora/Combat/CombatResultDialogs.cpp"},
    {"BossCombatTutorialDialog::showWithBossImageURL", 0},
    {"CreatureBackgroundDriveStar::updateBackgroundFile", 0},
    {"CreatureBackgroundModel::updateBackgroundFile", 0},
    {"maskMenuButton", 1, 0, "vannic/lumora/GameController/CreatureContextMenus.cpp"},
    {"CraftItemView::setupWithAmount", 2},
};
// clang-format on

// The board's prefix, which the sample world's board leaves out: each answers its name.
const std::set<std::string> kBoardPrefixes = {"stringWithBoardPrefix", "boardImageName", "boardPrefixed", "withBoardPrefix"};

// A reading that names no picture, and why.
struct NotAPicture {
    const char* file;  // nullptr: any
    const char* name;
    const char* why;
};

// clang-format off
const std::vector<NotAPicture> kNotPictures = {
    {nullptr, "empty", "the texture name that hides a billboard or model"},
    {"vannic/framework/Scene/LocalizableFont.cpp", "localizableTex*.q7i", "a texture the font draws its text into"},
    {"vannic/framework/Social/FacebookProfileImage.cpp", "picture", "a social network's profile picture address"},
    {"vannic/framework/Social/LeaderList.cpp", "picture", "a social network's profile picture address"},
    {"vannic/framework/UIToolkit/MessageDialogs.cpp", "*_popup.png", "the guide's pop-up address; the guide is read where setGuideImage is called"},
    {"vannic/framework/UIToolkit/ProcessingView.cpp", "*_animation_bg", "an animation's optional background, never reported missing"},
    {"vannic/framework/UIToolkit/ViewUtilOverlays.cpp", "*_animation_01.jpg", "the JPEG form of the first frame, looked for when the PNG is missing"},
    {"vannic/framework/UIToolkit/ViewUtilOverlays.cpp", "processing_animation_01.jpg", "the JPEG form of the first frame, looked for when the PNG is missing"},
};
// clang-format on

// Literals that name picture files where the readers do not reach them: a file's every such
// literal when the literal is nullptr, a literal of its own before its file's.
struct UnreadLiteral {
    const char* file;
    const char* literal;
    bool asked;  // asked for, though no call of kPictureCalls reads it: checked as the calls' names are
    const char* why;
};

// clang-format off
const std::vector<UnreadLiteral> kUnreadLiterals = {
    // asked for in ways the readers do not follow
    {"vannic/framework/Board/CellBase.cpp", nullptr, true, "the picture a plowed or harvested cell answers"},
    {"vannic/framework/Board/WallFeatureManager.cpp", nullptr, true, "an animated label's picture, in the label's values"},
    {"vannic/framework/BoardObjects/ConfirmDriveStar.cpp", nullptr, true, "the confirm marks' textures, listed for preloading"},
    {"vannic/framework/BoardObjects/CursorDriveStar.cpp", nullptr, true, "the cursor's textures, rows of a table of footprints"},
    {"vannic/framework/BoardObjects/CursorGridDriveStar.cpp", nullptr, true, "the ground billboards' textures"},
    {"vannic/framework/BoardObjects/InteractiveReward.cpp", nullptr, true, "the reward types' pictures, answered by type"},
    {"vannic/framework/BoardObjects/InteractiveRewardDriveStar.cpp", nullptr, true, "the reward piles' textures, answered by type"},
    {"vannic/framework/BoardObjects/LandDriveStar.cpp", nullptr, true, "the land's scenery textures, rows of tables"},
    {"vannic/framework/BoardObjects/ProceduralLandDriveStar.cpp", nullptr, true, "the expansion sign's and the edit mode's textures"},
    {"vannic/framework/GameController/GameControllerBase.cpp", nullptr, true, "the textures loaded ahead"},
    {"vannic/framework/Images/ImageUtil.cpp", nullptr, true, "the avatars', guides' and habitats' pictures the builders name"},
    {"vannic/framework/ItemScreens/ConstructableViewController.cpp", "dialog_button_accept.png", true, "the failure message's button face, a value of the dialog's dictionary"},
    {"vannic/framework/Market/MarketViewControllerBase.cpp", nullptr, true, "the category's header, given on one of two paths"},
    {"vannic/framework/QuestScreens/QuestDialogs.cpp", nullptr, true, "a reward's currency picture, a row of a table"},
    {"vannic/framework/QuestScreens/QuestMenu.cpp", nullptr, true, "a reward's currency picture, a row of a table"},
    {"vannic/framework/QuestScreens/QuestPart.cpp", nullptr, true, "a reward's currency picture, a row of a table"},
    {"vannic/framework/Quests/QuestBase.cpp", nullptr, true, "the quest giver's default picture"},
    {"vannic/framework/Scene/Font.cpp", nullptr, true, "the default bitmap font"},
    {"vannic/framework/Social/MessageCenterViewControllerBase.cpp", nullptr, true, "the sections' header pictures, rows of a table"},
    {"vannic/framework/Social/ProfileViews.cpp", nullptr, true, "the sections' header pictures, rows of a table"},
    {"vannic/framework/Store/PurchaseManager.cpp", nullptr, true, "a dialog's button picture, in its action"},
    {"vannic/lumora/Combat/CombatResultDialogs.cpp", nullptr, true, "the boss's health bar pictures, by the health left"},
    {"vannic/lumora/Combat/CombatResultDialogs.h", nullptr, true, "the boss's health bar picture"},
    {"vannic/lumora/GameController/CreatureContextMenus.cpp", nullptr, true, "the context menu's button pictures, its items' attributes"},
    {"vannic/lumora/GameController/GameController.cpp", nullptr, true, "the context menu's finishing button picture"},
    {"vannic/lumora/Store/ShopCards.cpp", nullptr, true, "a card's stamp picture, chosen on several paths"},
    // no picture asked for by that name
    {"apps/client/BundleArt.cpp", nullptr, false, "draws the bundle's pictures"},
    {"apps/client/FrameArt.cpp", nullptr, false, "draws the bundle's pictures"},
    {"apps/client/IconArt.cpp", nullptr, false, "draws the bundle's pictures"},
    {"apps/client/SymbolArt.cpp", nullptr, false, "draws the bundle's pictures"},
    {"apps/client/TextureArt.cpp", nullptr, false, "draws the bundle's pictures"},
    {"apps/devserver/SampleArt.cpp", nullptr, false, "draws the sample world's pictures"},
    {"vannic/framework/Images/ImageCapture.cpp", nullptr, false, "the screenshots it writes"},
    {"vannic/framework/Images/ImageUtil.cpp", "thumb_habitat%d-%d.png", false, "a habitat's picture by type and level, which no screen asks for"},
    {"vannic/framework/Images/ImageUtil.cpp", "_cta.png", false, "an ending a guide builder adds; kPictureCalls adds it"},
    {"vannic/framework/Images/ImageUtil.cpp", "_fullscreen.png", false, "an ending a guide builder adds; kPictureCalls adds it"},
    {"vannic/framework/Images/ImageUtil.cpp", "_tutorial.png", false, "an ending a guide builder adds; kPictureCalls adds it"},
    {"vannic/framework/Images/ImageUtil.cpp", "-%d.png", false, "an ending an item preview's frame adds to the item's picture"},
    {"vannic/framework/Images/ImageUtil.cpp", "_%dx%d.png", false, "an ending an item preview's crop adds to the item's picture"},
    {"vannic/framework/Images/ImageUtil.cpp", "-%d_%dx%d.png", false, "an ending an item preview's frame and crop add to the item's picture"},
    {"vannic/lumora/Citizens/CatalogueViewController.cpp", nullptr, false, "an ending a frame adds to the item's picture"},
    {"vannic/lumora/Citizens/CreatureCollectionDialogs.cpp", nullptr, false, "an ending a finished collection adds to its picture"},
    {"vannic/lumora/Items/Item.cpp", nullptr, false, "endings the item's own picture takes for its frames and shadow"},
};
// clang-format on

const UnreadLiteral* unreadLiteral(const std::string& path, const std::string& literal) {
    for (bool own : {true, false})
        for (const UnreadLiteral& l : kUnreadLiterals)
            if (path == l.file && (own ? l.literal && literal == l.literal : !l.literal)) return &l;
    return nullptr;
}

// A literal's picture: the file it names at its end ("setTitleAndImage:OK;button.png" names
// "button.png"), offset in the file.
struct PictureLiteral {
    std::string text;
    size_t at;
};

std::vector<PictureLiteral> pictureLiterals(const census::SourceFile& file) {
    static const std::regex literal(R"re("(?:[^"\\\n]*[;:])?([^"\\\s;:]+\.(?:png|jpg|jpeg|q7i))")re");
    std::vector<PictureLiteral> out;
    for (std::sregex_iterator it(file.text.begin(), file.text.end(), literal), end; it != end; ++it)
        if ((*it)[1].str().front() != '.') out.push_back({(*it)[1], static_cast<size_t>(it->position(0))});  // not an ending alone
    return out;
}

std::string patternOf(const std::string& literal) { return literal.find('%') == std::string::npos ? literal : census::formatPattern(literal); }

// The values a pattern's one '*' takes in the sample world's data: the keys or the values of
// the table at a path of its game data.
struct WorldValues {
    const char* pattern;
    std::vector<const char*> table;  // the path to the table
    bool keys;
};

// clang-format off
const std::vector<WorldValues> kWorldValues = {
    {"type_icon_*.png", {"appConstants", "typeToSubcategoryMap"}, true},
    {"btn_combat_attackSpecial_trait_*.png", {"appConstants", "fightingColorToParticlePrefixMap"}, false},
    {"category*-0_button.png", {"categorySlots"}, true},
    {"category*-0_button_selected.png", {"categorySlots"}, true},
};
// clang-format on

std::string shortName(const std::string& qualified) {
    const size_t colons = qualified.rfind("::");
    return colons == std::string::npos ? qualified : qualified.substr(colons + 2);
}

std::string qualifierOf(const std::string& qualified) {
    const size_t colons = qualified.rfind("::");
    return colons == std::string::npos ? std::string() : qualified.substr(0, colons);
}

std::vector<census::CallRule> callRules() {
    std::vector<census::CallRule> rules;
    for (const PictureCall& p : kPictureCalls) {
        // Searched by its name alone: the class is the object's it is called on.
        const size_t colons = std::string_view(p.operation).rfind("::");
        const char* name = colons == std::string_view::npos ? p.operation : p.operation + colons + 2;
        rules.push_back({name, p.argument, census::Kind::Picture, colons == std::string_view::npos ? census::toAnyClass() : census::toReceiver(),
                         p.inFile, p.arity});
    }
    return rules;
}

// The class each class of the sources builds on, as its declaration says.
std::map<std::string, std::string> superclasses(const census::Sources& sources) {
    static const std::regex declared(R"(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:\s*(?:public\s+)?(\w+))");
    std::map<std::string, std::string> out;
    for (const census::SourceFile& file : sources.files())
        for (std::sregex_iterator it(file.text.begin(), file.text.end(), declared), end; it != end; ++it) out.emplace((*it)[1], (*it)[2]);
    return out;
}

// One picture name a call asks for, as a file name or a pattern of file names.
struct Asked {
    std::string name;
    std::string path;
    std::string where;
};

// The file a reading names: a format's conversions as '*', the call's ending added, an
// address's query dropped and only its file kept, as the client names a missing picture.
std::string pictureName(const PictureCall& rule, std::string name) {
    if (name.empty()) return name;
    if (rule.format) name = census::formatPattern(name);
    name += rule.ending;
    if (const size_t query = name.find('?'); query != std::string::npos) name.erase(query);
    if (name.find("://") != std::string::npos) name.erase(0, name.rfind('/') + 1);
    return name;
}

// The values of the world's table at the path.
std::vector<std::string> worldValues(const WorldValues& w) {
    std::vector<std::string> out;
    Value at = JsonParser::parseFromFile(String(kWorldData.string()), false);
    for (const char* key : w.table) {
        const Ref<Dictionary> table = at.as<Dictionary>();
        at = table ? table->objectForKey(String(key)) : Value();
    }
    if (const Ref<Dictionary> table = at.as<Dictionary>())
        for (const auto& entry : *table) out.push_back((w.keys ? entry.key : entry.value).stringValue().str());
    return out;
}

class PictureCensusTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sources_ = new census::Sources(census::Sources::read(LUMORA_SOURCE_DIR));
        sources_->passNamesThrough(kBoardPrefixes);
        superclass_ = new std::map<std::string, std::string>(superclasses(*sources_));
        calls_ = new std::vector<Call>();
        for (Call& call : sources_->calls(callRules()))
            if (appliesTo(call)) calls_->push_back(std::move(call));
    }
    static void TearDownTestSuite() {
        delete sources_;
        delete superclass_;
        delete calls_;
    }

    static bool buildsOn(std::string cls, const std::string& base) {
        for (int depth = 0; depth < 32 && !cls.empty(); ++depth) {
            if (cls == base) return true;
            const auto it = superclass_->find(cls);
            cls = it == superclass_->end() ? std::string() : it->second;
        }
        return false;
    }

    // The classes of the object a call is made on: as read, the class a static call names, or
    // for a call on this, the class of the function it is in ("" in a free function); none
    // when unread.
    static std::vector<std::string> receiverClasses(const Call& call) {
        if (!call.target.classes.empty()) return call.target.classes;
        const auto file = std::find_if(sources_->files().begin(), sources_->files().end(),
                                       [&](const census::SourceFile& f) { return f.path == call.path; });
        if (file == sources_->files().end()) return {};
        const std::string& text = file->text;
        size_t end = call.at;
        while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
        if (end >= 2 && text.compare(end - 2, 2, "::") == 0) {
            size_t start = end - 2;
            while (start > 0 && (std::isalnum(static_cast<unsigned char>(text[start - 1])) || text[start - 1] == '_')) --start;
            return {text.substr(start, end - 2 - start)};
        }
        if (end >= 1 && (text[end - 1] == '.' || text[end - 1] == '>')) return {};
        for (const census::Function* f : file->around(call.at))
            if (!f->cls.empty()) return {f->cls};
        return {""};  // a free function's call of another
    }

    // A rule of a class's operation takes the calls on that class or an object of it, unless
    // a class between has its own operation of the name, which hides it; a call on an object
    // the census cannot read is taken by each.
    static bool appliesTo(const Call& call) {
        const std::string cls = qualifierOf(kPictureCalls[call.rule].operation);
        if (cls.empty()) return true;
        const std::vector<std::string> classes = receiverClasses(call);
        return std::all_of(classes.begin(), classes.end(), [&](const std::string& receiver) {
            std::string nearest;
            for (const PictureCall& other : kPictureCalls) {
                const std::string owner = qualifierOf(other.operation);
                if (!owner.empty() && shortName(other.operation) == call.callee && buildsOn(receiver, owner) &&
                    (nearest.empty() || buildsOn(owner, nearest)))
                    nearest = owner;
            }
            return nearest == cls;
        });
    }

    // Every picture name the calls ask for.
    static std::vector<Asked> asked() {
        std::vector<Asked> out;
        for (const Call& call : *calls_) {
            std::vector<std::string> names = call.names.partial;
            if (call.names.origin == Names::Origin::Read || call.names.origin == Names::Origin::Member)
                names.insert(names.end(), call.names.alternatives.begin(), call.names.alternatives.end());
            for (const std::string& name : names) {
                const std::string file = pictureName(kPictureCalls[call.rule], name);
                if (!file.empty()) out.push_back({file, call.path, call.where()});
            }
        }
        return out;
    }

    // The pictures the literals of kUnreadLiterals ask for.
    static std::vector<Asked> askedByLiterals() {
        const std::vector<Asked> calls = asked();
        std::vector<Asked> out;
        for (const census::SourceFile& file : sources_->files())
            for (const PictureLiteral& l : pictureLiterals(file))
                if (const UnreadLiteral* unread = unreadLiteral(file.path, l.text); unread && unread->asked && !readByTheCalls(calls, l.text))
                    out.push_back({patternOf(l.text), file.path, file.path + ":" + std::to_string(file.lineAt(l.at))});
        return out;
    }

    // Whether a name the calls ask for holds the literal's picture.
    static bool readByTheCalls(const std::vector<Asked>& asked, const std::string& literal) {
        const std::string name = patternOf(literal);
        return std::any_of(asked.begin(), asked.end(), [&](const Asked& a) { return a.name.find(name) != std::string::npos; });
    }

    // The rule of the table whose helper the function is, when it is one: of its name, its
    // file, and its class or one it builds on.
    static std::optional<size_t> helperOfTheTable(const std::string& function, size_t parameter, const std::string& path) {
        for (size_t r = 0; r < kPictureCalls.size(); ++r) {
            const PictureCall& rule = kPictureCalls[r];
            if (shortName(rule.operation) != shortName(function) || rule.argument != parameter) continue;
            if (rule.inFile && path != rule.inFile) continue;
            const std::string cls = qualifierOf(rule.operation), owner = shortName(qualifierOf(function));
            if (!cls.empty() && !owner.empty() && !buildsOn(owner, cls)) continue;
            return r;
        }
        return std::nullopt;
    }

    static const NotAPicture* notAPicture(const Asked& a) {
        for (const NotAPicture& n : kNotPictures)
            if ((!n.file || a.path == n.file) && a.name == n.name) return &n;
        return nullptr;
    }

    static census::Sources* sources_;
    static std::map<std::string, std::string>* superclass_;
    static std::vector<Call>* calls_;
};
census::Sources* PictureCensusTest::sources_ = nullptr;
std::map<std::string, std::string>* PictureCensusTest::superclass_ = nullptr;
std::vector<Call>* PictureCensusTest::calls_ = nullptr;

TEST_F(PictureCensusTest, TheBundleAndTheWorldAreThere) {
    // Without them every picture would look missing.
    ASSERT_TRUE(fs::is_directory(kPictureBundle)) << kPictureBundle;
    ASSERT_TRUE(fs::is_directory(kPictureContent)) << kPictureContent;
    for (const WorldValues& w : kWorldValues) EXPECT_FALSE(worldValues(w).empty()) << w.pattern << ": the sample world gives no values";
}

TEST_F(PictureCensusTest, EveryPictureAskedForByNameIsHeldOrAwaited) {
    std::set<std::string> awaited;
    for (const Awaited& a : readAwaited(kAwaitedPictures)) awaited.insert(a.name);
    std::map<std::string, std::set<std::string>> missing;  // name: where asked
    std::vector<Asked> all = asked();
    for (Asked& a : askedByLiterals()) all.push_back(std::move(a));
    for (const Asked& a : all) {
        if (notAPicture(a)) continue;
        std::vector<std::string> files{a.name};
        if (a.name.find('*') != std::string::npos) {
            files.clear();
            const auto values =
                std::find_if(kWorldValues.begin(), kWorldValues.end(), [&](const WorldValues& w) { return a.name == w.pattern; });
            if (values != kWorldValues.end()) {
                const size_t star = a.name.find('*');
                for (const std::string& value : worldValues(*values)) files.push_back(a.name.substr(0, star) + value + a.name.substr(star + 1));
            } else if (heldPicturesMatching(a.name).empty()) {
                files.push_back(a.name);
            }
        }
        for (const std::string& file : files)
            if (file.find('*') != std::string::npos || whereHeldPicture(file).empty())
                if (!awaited.count(file)) missing[file].insert(a.where);
    }
    std::ostringstream report;
    for (const auto& [name, places] : missing) {
        report << "  " << name << " asked at";
        for (const std::string& place : places) report << ' ' << place;
        report << '\n';
    }
    EXPECT_TRUE(missing.empty()) << missing.size()
                                 << " pictures are asked for by name that neither the bundle nor the sample world's content holds ('*': any "
                                    "text); make them, or add them to "
                                 << kAwaitedPictures.string() << ":\n"
                                 << report.str();
}

TEST_F(PictureCensusTest, AnAwaitedPatternFindsNoPictureYet) {
    // The awaited list's own test looks its names up as files; a pattern is awaited until
    // some picture matches it.
    for (const Awaited& a : readAwaited(kAwaitedPictures))
        if (a.name.find('*') != std::string::npos) {
            const std::vector<std::string> held = heldPicturesMatching(a.name);
            EXPECT_TRUE(held.empty()) << kAwaitedPictures.string() << ":" << a.line << " " << a.name << ": " << held.front()
                                      << " is there now: remove its line";
        }
}

TEST_F(PictureCensusTest, EveryHelperThatPassesANameOnIsReadAtItsCallers) {
    std::ostringstream report;
    size_t count = 0;
    for (const Call& call : *calls_) {
        if (call.names.origin == Names::Origin::Parameter && !helperOfTheTable(call.names.function, call.names.parameter, call.path)) {
            report << "  " << call.where() << ": " << call.callee << "(" << call.argument << "): a parameter of " << call.names.function
                   << " (argument " << call.names.parameter << ")\n";
            ++count;
        }
        for (const Names::Keeper& k : call.names.keepers)
            if (!helperOfTheTable(k.function, k.parameter, k.path)) {
                report << "  " << call.where() << ": " << call.callee << "(" << call.argument << "): the member " << call.names.why
                       << ", given by " << k.function << " (argument " << k.parameter << ")\n";
                ++count;
            }
    }
    EXPECT_EQ(count, 0u) << count << " picture names are passed on by helpers that kPictureCalls does not list, so their callers go unread:\n"
                         << report.str();
}

TEST_F(PictureCensusTest, EveryLiteralThatNamesAPictureIsReadByTheCensus) {
    // A picture's literal that no call of the table reads means a call or helper missing
    // from it; kUnreadLiterals holds the rest, each entry for some literal still unread.
    const std::vector<Asked> all = asked();
    std::ostringstream report;
    size_t count = 0;
    std::set<const UnreadLiteral*> used;
    for (const census::SourceFile& file : sources_->files())
        for (const PictureLiteral& l : pictureLiterals(file)) {
            if (readByTheCalls(all, l.text)) continue;
            if (const UnreadLiteral* unread = unreadLiteral(file.path, l.text)) {
                used.insert(unread);
                continue;
            }
            report << "  " << file.path << ":" << file.lineAt(l.at) << ": \"" << l.text << "\"\n";
            ++count;
        }
    EXPECT_EQ(count, 0u) << count << " literals name pictures that no call of kPictureCalls is read to ask for; add the call, or the "
                                     "literal to kUnreadLiterals:\n"
                         << report.str();
    for (const UnreadLiteral& l : kUnreadLiterals)
        EXPECT_TRUE(used.count(&l)) << l.file << (l.literal ? std::string(" \"") + l.literal + "\"" : std::string())
                                    << ": no literal there is unread now; remove its line";
}

TEST_F(PictureCensusTest, EveryReadingThatNamesNoPictureIsStillRead) {
    const std::vector<Asked> all = asked();
    for (const NotAPicture& n : kNotPictures)
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const Asked& a) { return notAPicture(a) == &n; }))
            << (n.file ? n.file : "any file") << ": no call reads " << n.name << " now; remove its line";
}

}  // namespace
}  // namespace picture_census
