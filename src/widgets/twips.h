#pragma once

namespace widgets {

// Screen sizes are designed in twips: 15 twips to a pixel at 96 dpi.
constexpr int kTwipsPerPixel = 15;

// Rounded to the nearest pixel, halves away from zero.
int twipsToPixels(int twips);
int pixelsToTwips(int pixels);

}  // namespace widgets
