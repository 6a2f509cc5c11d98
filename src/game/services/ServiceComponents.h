// Registers the component types of the services (advertisements, analytics start-up, the audio player).
#pragma once

void RegisterServiceComponents();
