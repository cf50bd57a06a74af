#pragma once
// Registers the widget wrapper classes, so a view built from a layout file gets the wrapper
// its class name asks for; called once at start-up.

void registerWidgetClasses();
