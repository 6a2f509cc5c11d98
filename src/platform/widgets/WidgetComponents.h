// Registers the interface widgets (RectTransform, Canvas, Image, Text, Button, Slider, CanvasGroup,
// InputModule) for templates and scenes.
#pragma once

namespace platform {
void RegisterWidgetComponents();
}
