// Registers every component type of the engine and the game, so that scenes and templates can
// name them, and connects the interface to the services. Called once by each front end and by
// tests that load game assets.
#pragma once

void RegisterGameComponents();
