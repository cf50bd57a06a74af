#pragma once
// Which fonts exist. A font name is a family, optionally with a style ("Helvetica-Bold");
// it exists when the font configuration has that family or declares it an alias of one
// it has ("Aclonica", "GROBOLD" and "Helvetica" are aliases of DejaVu faces). A family
// that would only be stood in for by fallback does not exist. The configuration is the
// system's, or the file FONTCONFIG_FILE names (the tests' uses DejaVu only, unhinted).

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Fonts {
bool fontExists(std::string_view fontName);
// The installed families, each with the PostScript names of its faces.
std::map<std::string, std::vector<std::string>> installedFamilies();
}
