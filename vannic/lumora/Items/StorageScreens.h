#pragma once
// The storage screens: the storage and stash screens, the silo screen, the parts screen,
// their cards and the storage dialogs.

// Registers the classes (interface files name them) and the pages with CallCenter.
void registerStorageScreenClasses();
