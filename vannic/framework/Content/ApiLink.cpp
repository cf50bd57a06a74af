#include "vannic/framework/Content/ApiLink.h"

namespace ApiLink {
bool isOnline() { return true; }
void setOnline() {}
}  // namespace ApiLink
