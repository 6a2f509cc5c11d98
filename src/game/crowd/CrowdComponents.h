// Registers the crowd components for templates and scenes.
#pragma once

void RegisterCrowdComponents();
