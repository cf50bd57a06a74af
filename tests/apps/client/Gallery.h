// The gallery's parts: each a journey from the board after log-in in the plain world that
// opens, by name, the pages and dialogs of one area of the game and snapshots each. Each area
// keeps its stops, and the page and dialog classes of its area the gallery does not show, in a
// file of its own (Gallery*.cpp).
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace journeys {

// A stop of the gallery: the steps that open it from where the stop before left the player
// (a view's name to tap, as Journey.h's tap names it, "ground X Z [ZOOM]" for a point of the
// board's ground, in grid units, as the camera shows it after log-in or drawn back to that
// zoom, "map X Z" for a point of the campaign's region map, in its units (JourneySteps.h),
// "dig N" for the mine tunnel's square N, "drag NAME DX DY SECONDS", "await TEXT" or
// "await view NAME" before the next step: a fight's next attack, or "wait SECONDS" of game
// time: a crop ripening), what the client says once it is up (or "view NAME" for one of its
// views, where it says nothing), the tap that leaves it and what the client says then.
struct Stop {
    std::vector<std::string> open;
    std::string shown;
    std::string leave;
    std::string left;
    // Seconds it is left to settle before its snapshot; a passing one (the doors of a
    // transition) is caught sooner.
    double settle = 1.5;
};

struct GalleryPart {
    std::string name;
    // The client's arguments beyond the journey's own: another player of the world logs in.
    std::vector<std::string> arguments;
    std::vector<Stop> stops;
    // Classes of the area no checked frame of the gallery shows, and why a player cannot
    // reach them from the board of the base world.
    std::map<std::string, std::string> unreached;
    // Classes of the area a player reaches that the gallery does not open yet [screen-check].
    std::set<std::string> notYet;
};

inline const std::string kBoard = "page: GameViewController";

GalleryPart hudGallery();        // the HUD, the main menu and what they open
GalleryPart noticesGallery();    // the notices down the HUD's right edge
GalleryPart boardGallery();      // the board's objects and a habitat's creature
GalleryPart buildingsGallery();  // expansions, upgrades, production, storage, crafting, selling
GalleryPart creaturesGallery();  // trades, collections, battles, the mine, energy, levels
GalleryPart storesGallery();     // the stores, purchases, sales and what a player cannot afford
GalleryPart eventsGallery();     // events, promotions, quests' alerts, mastery, daily prizes, messages
GalleryPart socialGallery();     // friends, gifts, visits, names, the camera's offer
GalleryPart tutorialGallery();   // a new player's tutorial: its guide and the name it asks for
GalleryPart progressGallery();   // the player's level-ups and the campaign's first boss

inline std::vector<GalleryPart> galleryParts() {
    return {hudGallery(),       noticesGallery(), boardGallery(),  buildingsGallery(),
            creaturesGallery(), storesGallery(),  eventsGallery(), socialGallery(), tutorialGallery(),
            progressGallery()};
}

}  // namespace journeys
