#pragma once
// The hook that turns a localisation key of a layout file into its text.

#include <string>

namespace Core {

using LocalizeHook = std::string (*)(const std::string& key);
// Until the UI scene layer installs one, a key stands for itself.
extern LocalizeHook Localizer;
std::string localize(const std::string& key);

}  // namespace Core
