#pragma once
// The pictures the sample world's records make the client ask the content server for, named
// as the client names them, and the table (world/pictures.tsv) that says what each shows.
//
// The records are read as one pool: every record of gameData.json, additions/*.json and
// players/*.json, whichever of them a run serves. The client asks for:
//   - an item's "imagePath" NAME.png, on every page that shows the item;
//   - NAME-0.png of a creature (category 1) the album lists: one of the home board (board
//     version 1), not loot-only (flag 4), not the special creature 2090 (CatalogueItemView);
//   - "hud_button_creature_ITEM_STAGE.png" of each citizen on a board (Citizen::hudImageName),
//     STAGE 1 while no record gives form change levels (Citizen::currentStage);
//   - NAME-2.png of a creature evolving in a metamorphosis cave (a building of subcategory 7
//     whose cell on a board names the creature as its secondary item): the collect dialog shows
//     the stage after the citizen's 1 (CreatureCitizen::getThumbNailImagePathForNextStage);
//   - "type_icon_TYPE.png" of each creature type an item names (Item::typeImages), and of each
//     named wedge of the plain prize wheel (WheelOfFortuneDialogView);
//   - of a world event's prize, the grown picture while its tier is open and its shadow while
//     locked (Item::getAdultImagePath: a creature's NAME-3.png; Item::getShadowImagePath:
//     that with "-shadow"); the first personal tier is never locked (WorldEventPrizeRows);
//   - the grown picture of the festival's grand prize (an "activeStageEvent"'s "rewards"), on
//     its offer, its book and its prize dialog (stage_event_ui::adultImagePath);
//   - the constants' "collectionImage", each quest's "icon" and "rewardImageName", and of
//     the collection quests' icons the "-finished" one (CreatureCollectionDialogs); the
//     "image" of a quest's intro, details, reward and expiration views, its host; but a
//     guide's picture ("guide_01_popup.png", "guide_01_thumb.png"), which the client's bundle
//     holds;
//   - a store product's "productImage" and "badgeImage" of its "displayInfo"
//     (ExpressAppleStoreItemView);
//   - a recipe's "thumbnail" and each part's "partImage", and the coin, gem and food
//     thumbnails "thumb21070.png", "thumb21071.png" and "thumb21072.png" of a recipe's costs
//     (CraftItemView) and of an item rewarding coins (reward type 16), food (19) or gems (20)
//     (CollectDialogView).

#include <set>
#include <string>
#include <vector>

#include "apps/art/GlyphArt.h"

// Every picture name the world's records make the client ask for; false, with the reason,
// when a file cannot be read or a record asks for what these rules do not work out.
bool picturesTheWorldAsksFor(const std::string& worldFolder, std::set<std::string>& names, std::string& error);

// The item records that would leave a card, list or dialog empty: each record of the pool
// above with no "imagePath", as "FILE: ID NAME". Every record shows somewhere (the shop's and
// market's cards, the stash, the album, a building's menu, a pack's or a reward's dialog), but
// one of no category that is no pack: the plowed land, the ground a crop grows on, which the
// plow mode lays and no page lists. A pack's card shows no picture of its own, yet its market
// tile and its banner's last slot do. An addition's record changes the game data's record of its
// id (WorldAdditions.h), so only a record of its own carries a picture.
bool itemsWithoutPictures(const std::string& worldFolder, std::vector<std::string>& unpictured, std::string& error);

// The content server's pictures the client's code names itself, whichever records a run
// serves: the coin, gem and food thumbnails of a recipe's costs and of a currency reward, so a
// world that adds a gem or food cost finds them.
const std::set<std::string>& picturesTheClientNames();

// One row of the pictures table: "NAME<tab>GLYPH<tab>FACE<tab>POINTS", GLYPH its code points
// ("U+26F2 U+FE0F", "-" for none), FACE one of
//   bare     the glyph alone, for pictures shown on a card's or a tile's own background;
//   plate    over a button's cream plate (type icons, the game screen's creature button);
//   ready    over the green plate: a collection's reward once earned;
//   shadow   a soft dark translucent ellipse, a locked prize's place;
// POINTS the side of the square the largest view shows it in. "#" starts a comment.
struct WorldPicture {
    std::string face;
    art::Picture picture;
};

// The pixels a point of the content server's pictures: the client reads a downloaded
// picture as one pixel a point and every view scales it to its frame, so two keep them
// sharp on a two-pixel screen.
inline constexpr int kWorldPictureScale = 2;

bool readPictureTable(const std::string& path, std::vector<WorldPicture>& rows, std::string& error);

// Writes each row's NAME.png into the folder at kWorldPictureScale; false, with the reason,
// on the first that fails.
bool writeWorldPictures(const std::vector<WorldPicture>& rows, const std::string& folder, std::string& error);

// Writes the picture as NAME.png, no scale's suffix, at `scale` pixels a point; false, with the
// reason, when it fails.
bool writeServedPicture(const art::Picture& picture, int scale, const std::string& folder, std::string& error);
