// Registers the level-object components for templates and scenes. Safe to call more than once.
#pragma once

void RegisterLevelObjectComponents();
