#pragma once

class QRect;
class QSize;

namespace widgets {

// Screen sizes are designed in twips: 15 twips to a pixel at 96 dpi.
constexpr int kTwipsPerPixel = 15;

// Rounded to the nearest pixel, halves away from zero.
int twipsToPixels(int twips);
int pixelsToTwips(int pixels);

// A design's place and size in twips, in pixels (each measure rounded).
QRect twipsRect(int left, int top, int width, int height);
QSize twipsSize(int width, int height);

}  // namespace widgets
