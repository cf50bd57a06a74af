#pragma once
// The entity-component layer's classes, so scene files can name them in "type".
void registerEntityComponentClasses();
