#pragma once
// The scripted components' model classes and the keys they keep for their scripts.
void registerLuaClasses();
