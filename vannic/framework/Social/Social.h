#pragma once
// The social library's classes: the name dialogs, the gift records and services, the gift,
// recipient and part-request pages and their rows, karma, ratings, avatars and the profile
// details. The game registers its own leaves of the manager and the gift page beside them.

class DialogManagerBase;

void registerSocialClasses();
// The karma rating dialog, built by name from a dialog dictionary.
void registerSocialWithDialogManager(DialogManagerBase& manager);
