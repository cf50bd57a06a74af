#pragma once
// The social library's classes: the name dialogs, the gift records and services, the gift,
// recipient and part-request pages and their rows. The game registers its own leaves of
// the manager and the gift page beside them.

void registerSocialClasses();
