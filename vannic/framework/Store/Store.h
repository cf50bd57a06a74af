#pragma once
// Registers the store's classes so they can be named at run time (the catalogue records
// of "storeProductInfos" among them); called once at start-up, after the content layer's.

void registerStoreClasses();
