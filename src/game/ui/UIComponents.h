// Registers the interface components (src/ui), the developer panel and the game manager's
// interface fields and operations for templates and scenes.
#pragma once

void RegisterUIComponents();
