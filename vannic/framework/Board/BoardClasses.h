#pragma once
// Registers the board's classes so they can be named at run time; called once at
// start-up, after the items' and the citizens'. The server's expansion, cost and rating
// records and the board itself become known to the model-class registry.

void registerBoardClasses();
