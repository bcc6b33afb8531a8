#include "widgets/twips.h"

namespace widgets {

int twipsToPixels(int twips)
{
    const int half = kTwipsPerPixel / 2;
    return twips >= 0 ? (twips + half) / kTwipsPerPixel : -((-twips + half) / kTwipsPerPixel);
}

int pixelsToTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

}  // namespace widgets
