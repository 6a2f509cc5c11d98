// Text measurement with the fonts the renderer draws (platform/Fonts.h), read once per process.
#pragma once

#include <string>
#include <string_view>

namespace platform {

struct TextSize {
    float width = 0;  // the widest line
    float height = 0; // lines × line height
};

class FontMetrics {
public:
    // The shared metrics; `available()` says whether the main font could be read.
    static const FontMetrics& Default();

    bool available() const;
    // Pixels at a font size in pixels (the em height); '\n' starts a new line.
    TextSize Measure(std::string_view utf8, float pixelSize) const;
    float LineHeight(float pixelSize) const;
    bool Fits(std::string_view utf8, float pixelSize, float boxWidth, float boxHeight) const;

    struct Face;
    ~FontMetrics();

private:
    FontMetrics();
    Face* main_ = nullptr;
    Face* fallback_ = nullptr;
};

} // namespace platform
