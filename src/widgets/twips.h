#pragma once

class QFont;
class QRect;
class QSize;
class QWidget;

namespace widgets {

// Screens are designed in twips of the design font, 8 pt MS Sans Serif at
// 96 dpi: 15 twips to a pixel, its average character (of a-z and A-Z)
// 6 pixels wide and 13 high.
constexpr int kTwipsPerPixel = 15;
constexpr int kDesignCharWidth = 6;
constexpr int kDesignCharHeight = 13;
constexpr double kDesignPointSize = 8;

// The one conversion of design twips into pixels of the font a screen is
// drawn in: across by the font's average character width, down by its
// height, each against the design font's, so a larger desktop font makes
// the design larger by as much as its text. Rounded to the nearest pixel.
class DesignUnits {
public:
    explicit DesignUnits(const QFont& font);
    // In the widget's font.
    explicit DesignUnits(const QWidget* widget);

    int across(int twips) const;
    int down(int twips) const;
    QRect rect(int left, int top, int width, int height) const;
    QSize size(int width, int height) const;

    // Pixels back into design twips, for widths and places kept in twips.
    int twipsAcross(int pixels) const;
    int twipsDown(int pixels) const;

private:
    double pixelsPerTwipAcross_;
    double pixelsPerTwipDown_;
};

// A font the design gives in points (a grid's 9 pt), as much larger than the
// font the widget takes from its parent as it is than the design font.
QFont designFont(const QWidget* widget, double points);

}  // namespace widgets
