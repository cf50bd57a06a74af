#pragma once
// Notices the server sends and the dialogs that show them.

#include "vannic/framework/Notices/AnnouncementNotice.h"
#include "vannic/framework/Notices/DisplayNotice.h"
#include "vannic/framework/Notices/DynamicNotice.h"

// The twelve notice classes a "type" may name, and the rest of the tree by name.
void registerNoticeClasses();
