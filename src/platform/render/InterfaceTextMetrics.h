// The line height the interface's labels were laid out with, for drawing them at the same size.
// Kept in a file of its own: FontMetrics.h and GlyphAtlas.h both declare a DecodeUtf8 of their own
// and cannot be included together.
#pragma once

namespace platform {

// Pixels between lines of text at an em height of `pixelSize` pixels.
float InterfaceLineHeight(float pixelSize);

} // namespace platform
