#pragma once
// The API client's online flag, as the download manager reads and sets it.

namespace ApiLink {
bool isOnline();
void setOnline();
}  // namespace ApiLink
