#include "vannic/framework/Widgets/core/Localizer.h"

namespace Core {

LocalizeHook Localizer = nullptr;

std::string localize(const std::string& key) { return Localizer ? Localizer(key) : key; }

}  // namespace Core
