// Registers the game-flow components for templates and scenes. Safe to call more than once.
#pragma once

void RegisterFlowComponents();
