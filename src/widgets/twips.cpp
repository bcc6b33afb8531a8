/*
 * Converts between design twips and pixels with two factors worked out once from a font's metrics,
 * one for each direction. Every conversion goes through these factors, so an object keeps the
 * scale of the font it was built with even when the widget's font changes later. A separate
 * function scales a font by a ratio of point sizes.
 */
#include "widgets/twips.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <cmath>

namespace widgets {

namespace {

// The classic average character: the width of the 52 letters over 52.
double averageCharWidth(const QFontMetricsF& metrics)
{
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    return metrics.horizontalAdvance(letters) / letters.size();
}

int rounded(double pixels)
{
    return int(std::lround(pixels));
}

}  // namespace

DesignUnits::DesignUnits(const QFont& font)
{
    const QFontMetricsF metrics(font);
    // An average character 9 pixels wide gives 9 / (6 * 15) = 0.1 pixel per twip, so 1200 twips
    // become 120 pixels.
    pixelsPerTwipAcross_ = averageCharWidth(metrics) / (kDesignCharWidth * kTwipsPerPixel);
    pixelsPerTwipDown_ = metrics.height() / (kDesignCharHeight * kTwipsPerPixel);
}

DesignUnits::DesignUnits(const QWidget* widget) : DesignUnits(widget->font()) {}

int DesignUnits::across(int twips) const
{
    return rounded(twips * pixelsPerTwipAcross_);
}

int DesignUnits::down(int twips) const
{
    return rounded(twips * pixelsPerTwipDown_);
}

QRect DesignUnits::rect(int left, int top, int width, int height) const
{
    // Place and extent are rounded separately, so a right edge can differ by a pixel from
    // across(left + width).
    return {across(left), down(top), across(width), down(height)};
}

QSize DesignUnits::size(int width, int height) const
{
    return {across(width), down(height)};
}

int DesignUnits::twipsAcross(int pixels) const
{
    return rounded(pixels / pixelsPerTwipAcross_);
}

int DesignUnits::twipsDown(int pixels) const
{
    return rounded(pixels / pixelsPerTwipDown_);
}

QFont designFont(const QWidget* widget, double points)
{
    QFont font = widget->parentWidget() ? widget->parentWidget()->font() : QApplication::font(widget);
    const double scale = points / kDesignPointSize;
    // A font set in pixels has a point size of -1, so its pixel size is scaled instead: at 9
    // points 16 pixels become 18.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale);
    else
        font.setPixelSize(int(std::lround(font.pixelSize() * scale)));
    return font;
}

}  // namespace widgets
