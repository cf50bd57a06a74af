#pragma once
// The client's icons (currencies, the game screen's and the menus' buttons, tabs, headers, the
// players' faces, the achievements' badges) and the game screen's header plates and count
// badges, drawn at build time from a packaged colour icon font (Noto Color Emoji) through Pango
// and Cairo, a button's over its rounded plate, a tab's over its face, a mask's over a
// see-through shade; each as NAME.png at one pixel a point and NAME@2x.png at two.

#include <string>
#include <vector>

// The file names of every icon at one pixel a point, in a fixed order.
std::vector<std::string> iconArtFiles();

// Writes every icon at both scales into the folder; false, with the reason, when the icon
// font is missing or a file cannot be written.
bool writeIconArt(const std::string& folder, std::string& error);
