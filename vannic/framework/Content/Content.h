#pragma once
// Registers the content layer's classes (the offline and secure caches, the download
// records) so they can be named at run time; called once at start-up, after the shell's.

void registerContentClasses();
