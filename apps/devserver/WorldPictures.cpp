#include "apps/devserver/WorldPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "apps/devserver/WorldAdditions.h"
#include "base/PAL/JsonParser.h"
#include "base/platform/foundation/Array.h"
#include "base/platform/foundation/Dictionary.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCreatureCategory = 1;
constexpr int kLootFlag = 4;
constexpr int kSpecialCreature = 2090;
constexpr int kHomeBoardVersion = 1;
constexpr int kBuildingCategory = 3;
constexpr int kMetamorphosisCave = 7;  // a building's subcategory

bool readText(const fs::path& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    if (!in) {
        error = "cannot read " + path.string();
        return false;
    }
    text = bytes.str();
    return true;
}

// gameData.json, then the additions and the players' files in name order.
std::vector<fs::path> recordFiles(const fs::path& world) {
    std::vector<fs::path> files{world / "gameData.json"};
    for (const char* folder : {"additions", "players"}) {
        std::vector<fs::path> found;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(world / folder, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".json") found.push_back(entry.path());
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    return files;
}

// NAME.png as NAMEsuffix.png, every ".png" of it as the client's replacements do.
std::string withSuffix(const std::string& name, const std::string& suffix) {
    std::string out;
    size_t from = 0;
    for (size_t at; (at = name.find(".png", from)) != std::string::npos; from = at + 4) out += name.substr(from, at - from) + suffix + ".png";
    return out + name.substr(from);
}

std::string text(const Dictionary& record, const char* key) {
    const String value = record.stringForKey(key);
    return value.isNil() ? "" : value.str();
}

// The entries of an object member, nothing when there is none.
std::vector<Dictionary::Entry> entries(const Dictionary* record, const char* key) {
    std::vector<Dictionary::Entry> out;
    if (const Ref<Dictionary> inner = record ? record->dictionaryForKey(key) : Ref<Dictionary>())
        for (const Dictionary::Entry& entry : *inner) out.push_back(entry);
    return out;
}

std::vector<Value> elements(const Dictionary* record, const char* key) {
    std::vector<Value> out;
    if (const Ref<Array> inner = record ? record->arrayForKey(key) : Ref<Array>())
        for (const Value& value : *inner) out.push_back(value);
    return out;
}

struct Pool {
    std::multimap<long long, Ref<Dictionary>> items;  // every record of an item id
    std::vector<Ref<Dictionary>> files;               // each file's top-level object
};

// Each record file's top-level object, in recordFiles' order.
bool readRecordFiles(const fs::path& world, std::vector<std::pair<fs::path, Ref<Dictionary>>>& files, std::string& error) {
    for (const fs::path& path : recordFiles(world)) {
        std::string json;
        if (!readText(path, json, error)) return false;
        Ref<Dictionary> file = JsonParser::JSONValue(json).as<Dictionary>();
        if (!file) {
            error = path.string() + " does not hold a JSON object";
            return false;
        }
        files.emplace_back(path, file);
    }
    return true;
}

// An event prize's pictures: the grown one while open, its shadow while it can be locked.
void prizePictures(const Pool& pool, long long itemId, bool canBeLocked, std::set<std::string>& names) {
    const auto [first, last] = pool.items.equal_range(itemId);
    for (auto it = first; it != last; ++it) {
        const std::string image = text(*it->second, "imagePath");
        if (image.empty()) continue;
        const std::string grown = it->second->intForKey("category") == kCreatureCategory ? withSuffix(image, "-3") : image;
        names.insert(grown);
        if (canBeLocked) names.insert(withSuffix(grown, "-shadow"));
    }
}

}  // namespace

bool picturesTheWorldAsksFor(const std::string& worldFolder, std::set<std::string>& names, std::string& error) {
    std::vector<std::pair<fs::path, Ref<Dictionary>>> files;
    if (!readRecordFiles(worldFolder, files, error)) return false;
    Pool pool;
    for (const auto& [path, file] : files) {
        pool.files.push_back(file);
        for (const Dictionary::Entry& entry : entries(file.get(), "items"))
            if (Ref<Dictionary> item = entry.value.as<Dictionary>()) pool.items.emplace(entry.key.stringValue().longLongValue(), item);
    }

    for (const auto& [id, item] : pool.items) {
        const std::string image = text(*item, "imagePath");
        if (!image.empty()) names.insert(image);
        const bool inAlbum = item->intForKey("category") == kCreatureCategory && item->intForKey("boardVersion") == kHomeBoardVersion &&
                             (item->intForKey("flags") & kLootFlag) == 0 && id != kSpecialCreature;
        // An album kind may live in a habitat: its menu's button, and its evolved form.
        if (inAlbum && !image.empty()) {
            names.insert(withSuffix(image, "-0"));
            names.insert(withSuffix(image, "-2"));
            names.insert("hud_button_creature_" + std::to_string(id) + "_1.png");
        }
        for (const Value& type : elements(item.get(), "types"))
            if (type.isString()) names.insert("type_icon_" + type.stringValue().str() + ".png");
        if (const Ref<Dictionary> info = item->dictionaryForKey("info"); info && info->containsKey("formChangeLevelSchedule")) {
            error = "item " + std::to_string(id) + " gives form change levels, by which a citizen's stage follows its level";
            return false;
        }
        // The collect dialog's pictures of the currencies.
        switch (item->intForKey("rewardType")) {
            case 16: names.insert("thumb21070.png"); break;
            case 19: names.insert("thumb21072.png"); break;
            case 20: names.insert("thumb21071.png"); break;
        }
    }

    static const std::regex citizenItem("'itemId':(\\d+)");
    // A cell record "ID#X,Z,ITEM,START,FLAGS,SECONDARY,STATE...", the secondary item from the sixth field.
    static const std::regex caveCell("(?:^|;)\\d+#-?\\d+,-?\\d+,(\\d+),-?\\d+,-?\\d+,(\\d+),-?\\d+");
    std::set<long long> collectionQuests;
    for (const Ref<Dictionary>& file : pool.files) {
        const Ref<Dictionary> constants = file->dictionaryForKey("appConstants");
        if (constants && !elements(constants.get(), "formChangeLevels").empty()) {
            error = "the constants give form change levels, by which a citizen's stage follows its level";
            return false;
        }
        if (constants) {
            if (const std::string image = text(*constants, "collectionImage"); !image.empty()) names.insert(image);
            for (const Value& id : elements(constants.get(), "collectionQuests")) collectionQuests.insert(id.longLongValue());
            // The battle plan shows the tournament's final prize grown.
            if (const long long prize = constants->longLongForKey("tournamentFinalPrizeItemId"); prize != 0) prizePictures(pool, prize, false, names);
            for (const Value& wedge : elements(constants.get(), "wedgesData"))
                if (Ref<Dictionary> record = wedge.as<Dictionary>(); record && !text(*record, "name").empty())
                    names.insert("type_icon_" + text(*record, "name") + ".png");
        }

        const Ref<Dictionary> board = file->dictionaryForKey("board");
        const std::string citizens = board ? text(*board, "serializedCitizens") : "";
        for (std::sregex_iterator it(citizens.begin(), citizens.end(), citizenItem), end; it != end; ++it)
            names.insert("hud_button_creature_" + (*it)[1].str() + "_1.png");
        // A cave's cell names the creature evolving in it as its secondary item, which its
        // collect dialog shows at the stage after 1.
        const std::string cells = board ? text(*board, "serializedCells") : "";
        for (std::sregex_iterator it(cells.begin(), cells.end(), caveCell), end; it != end; ++it) {
            const auto [first, last] = pool.items.equal_range(std::stoll((*it)[1].str()));
            const bool cave = std::any_of(first, last, [](const auto& record) {
                return record.second->intForKey("category") == kBuildingCategory && record.second->intForKey("subcategory") == kMetamorphosisCave;
            });
            if (!cave) continue;
            const auto [creature, creatureEnd] = pool.items.equal_range(std::stoll((*it)[2].str()));
            for (auto record = creature; record != creatureEnd; ++record)
                if (const std::string image = text(*record->second, "imagePath"); !image.empty()) names.insert(withSuffix(image, "-2"));
        }

        if (const Ref<Dictionary> event = file->dictionaryForKey("activeWorldEvent")) {
            const std::vector<Value> personal = elements(event.get(), "userRewards");
            for (size_t tier = 0; tier < personal.size(); ++tier)
                if (const Ref<Dictionary> prizes = personal[tier].as<Dictionary>())
                    for (const Dictionary::Entry& prize : *prizes) prizePictures(pool, prize.key.stringValue().longLongValue(), tier > 0, names);
            for (const Value& tier : elements(event.get(), "communityRewards"))
                if (const Ref<Dictionary> prizes = tier.as<Dictionary>())
                    for (const Dictionary::Entry& prize : *prizes) prizePictures(pool, prize.key.stringValue().longLongValue(), true, names);
        }
        // The festival's offer, book and prize dialog show its grand prize grown; it is never locked.
        if (const Ref<Dictionary> event = file->dictionaryForKey("activeStageEvent"))
            if (const Ref<Dictionary> prizes = event->dictionaryForKey("rewards"))
                for (const Dictionary::Entry& prize : *prizes) prizePictures(pool, prize.key.stringValue().longLongValue(), false, names);

        for (const Dictionary::Entry& entry : entries(file.get(), "crafts")) {
            const Ref<Dictionary> craft = entry.value.as<Dictionary>();
            const Ref<Dictionary> recipe = craft ? craft->dictionaryForKey("recipe") : Ref<Dictionary>();
            if (!recipe) continue;
            if (recipe->intForKey("cost") > 0) names.insert("thumb21070.png");
            if (recipe->intForKey("favorCost") > 0) names.insert("thumb21071.png");
            if (recipe->intForKey("foodCost") > 0) names.insert("thumb21072.png");
            if (const std::string thumbnail = text(*recipe, "thumbnail"); !thumbnail.empty()) names.insert(thumbnail);
            for (const Value& part : elements(recipe.get(), "parts"))
                if (const Ref<Dictionary> record = part.as<Dictionary>(); record && !text(*record, "partImage").empty())
                    names.insert(text(*record, "partImage"));
        }
        // The express store's cells show a product's picture and its badge's.
        for (const Dictionary::Entry& entry : entries(file.get(), "storeProductInfos")) {
            const Ref<Dictionary> product = entry.value.as<Dictionary>();
            const Ref<Dictionary> display = product ? product->dictionaryForKey("displayInfo") : Ref<Dictionary>();
            for (const char* key : {"productImage", "badgeImage"})
                if (display && !text(*display, key).empty()) names.insert(text(*display, key));
        }
    }

    // The guides' pictures ship in the client's bundle, where the client looks first.
    static const std::regex guide(R"(guide_\d\d_(popup|thumb)\.png)");
    const auto served = [&](const std::string& name) {
        if (!name.empty() && !std::regex_match(name, guide)) names.insert(name);
    };
    for (const Ref<Dictionary>& file : pool.files)
        for (const Dictionary::Entry& entry : entries(file.get(), "quests")) {
            const Ref<Dictionary> quest = entry.value.as<Dictionary>();
            if (!quest) continue;
            const std::string icon = text(*quest, "icon"), reward = text(*quest, "rewardImageName");
            served(icon);
            if (!icon.empty() && collectionQuests.count(entry.key.stringValue().longLongValue())) served(withSuffix(icon, "-finished"));
            served(reward);
            // The host of its dialogs and its page.
            for (const char* view : {"introView", "detailsView", "rewardView", "expirationView"})
                if (const Ref<Dictionary> shown = quest->dictionaryForKey(view)) served(text(*shown, "image"));
        }
    return true;
}

bool itemsWithoutPictures(const std::string& worldFolder, std::vector<std::string>& unpictured, std::string& error) {
    std::vector<std::pair<fs::path, Ref<Dictionary>>> files;
    if (!readRecordFiles(worldFolder, files, error)) return false;
    // An addition's or a player's record changes the game data's record of its id.
    const Ref<Dictionary> baseItems = files.empty() ? Ref<Dictionary>() : files.front().second->dictionaryForKey("items");
    for (const auto& [path, file] : files)
        for (const Dictionary::Entry& entry : entries(file.get(), "items")) {
            Ref<Dictionary> item = entry.value.as<Dictionary>();
            const Ref<Dictionary> held = baseItems && path != files.front().first ? baseItems->dictionaryForKey(entry.key) : Ref<Dictionary>();
            if (item && held) item = withAddition(*held, *item);
            if (!item || !text(*item, "imagePath").empty()) continue;
            const Ref<Dictionary> info = item->dictionaryForKey("info");
            const bool pack = info && info->containsKey("pack");
            if (item->intForKey("category") == 0 && !pack) continue;
            unpictured.push_back(path.filename().string() + ": " + entry.key.stringValue().str() + " " + text(*item, "name"));
        }
    return true;
}

const std::set<std::string>& picturesTheClientNames() {
    // CraftItemView's costs and CollectDragonDialogView's rewards.
    static const std::set<std::string> names{"thumb21070.png", "thumb21071.png", "thumb21072.png"};
    return names;
}

namespace {

// A locked prize's place: dark at the middle, fading out to the rim.
void shadow(cairo_t* cr, double width, double height) {
    const art::Rgb dark = art::palette::kDark;
    cairo_translate(cr, width / 2, height / 2);
    cairo_scale(cr, width * 0.45, height * 0.25);
    cairo_pattern_t* soft = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(soft, 0, dark.r, dark.g, dark.b, 0.55);
    cairo_pattern_add_color_stop_rgba(soft, 0.6, dark.r, dark.g, dark.b, 0.4);
    cairo_pattern_add_color_stop_rgba(soft, 1, dark.r, dark.g, dark.b, 0);
    cairo_set_source(cr, soft);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(soft);
}

void appendUtf8(std::string& out, unsigned long c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// "U+26F2 U+FE0F" as UTF-8; false for anything else.
bool glyphOf(const std::string& codePoints, std::string& glyph) {
    std::istringstream words(codePoints);
    std::string word;
    while (words >> word) {
        if (word.size() < 3 || word.compare(0, 2, "U+") != 0) return false;
        size_t used = 0;
        unsigned long c = 0;
        try {
            c = std::stoul(word.substr(2), &used, 16);
        } catch (const std::exception&) {
            return false;
        }
        if (used != word.size() - 2 || c > 0x10FFFF) return false;
        appendUtf8(glyph, c);
    }
    return !glyph.empty();
}

}  // namespace

bool readPictureTable(const std::string& path, std::vector<WorldPicture>& rows, std::string& error) {
    std::string table;
    if (!readText(path, table, error)) return false;
    std::istringstream lines(table);
    std::string line;
    std::set<std::string> seen;
    for (int number = 1; std::getline(lines, line); ++number) {
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');)
            if (!cell.empty()) fields.push_back(cell.substr(0, cell.find_last_not_of(' ') + 1));
        const std::string where = path + ":" + std::to_string(number) + ": ";
        if (fields.size() != 4) {
            error = where + "a row is NAME, GLYPH, FACE and POINTS, between tabs";
            return false;
        }
        WorldPicture row;
        row.face = fields[2];
        art::Picture& picture = row.picture;
        picture.fileName = fields[0];
        if (picture.fileName.size() < 5 || picture.fileName.compare(picture.fileName.size() - 4, 4, ".png") != 0 ||
            !seen.insert(picture.fileName).second) {
            error = where + picture.fileName + " is no new NAME.png";
            return false;
        }
        if (row.face == "shadow" ? fields[1] != "-" : !glyphOf(fields[1], picture.glyph)) {
            error = where + "\"" + fields[1] + "\" is no glyph for the face " + row.face + " (code points \"U+XXXX\", \"-\" for a shadow)";
            return false;
        }
        if (row.face == "bare") {
            picture.glyphShare = 0.8;
        } else if (row.face == "plate" || row.face == "ready") {
            picture.face = row.face == "plate" ? art::plate() : art::readyPlate();
            picture.glyphShare = 0.68;  // two thirds of the plate, as the client's buttons
        } else if (row.face == "shadow") {
            picture.face = shadow;
        } else {
            error = where + "\"" + row.face + "\" is none of the faces bare, plate, ready and shadow";
            return false;
        }
        picture.width = picture.height = std::atoi(fields[3].c_str());
        if (picture.width <= 0 || std::to_string(picture.width) != fields[3]) {
            error = where + "\"" + fields[3] + "\" is no size in points";
            return false;
        }
        rows.push_back(std::move(row));
    }
    return true;
}

bool writeServedPicture(const art::Picture& picture, int scale, const std::string& folder, std::string& error) {
    cairo_surface_t* surface = art::drawPicture(picture, scale, error);
    if (!surface) return false;
    const std::string path = folder + "/" + picture.fileName;
    const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!written) error = "cannot write " + path;
    return written;
}

bool writeWorldPictures(const std::vector<WorldPicture>& rows, const std::string& folder, std::string& error) {
    for (const WorldPicture& row : rows)
        if (!writeServedPicture(row.picture, kWorldPictureScale, folder, error)) return false;
    return true;
}
