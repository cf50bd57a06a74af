#pragma once
// Registers the combat classes: the campaign's level records and the port to the campaign.

void registerCombatClasses();
