#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace testsupport {

// A text shown in less room than it takes.
struct ClippedText {
    QString widget;  // the object names from the window down, or the class where a widget has none
    QString text;
    int room;        // pixels
    int need;
};

// Every caption, label, button, check box, option, list entry, tab, column
// heading, grid cell, date and masked code of the window's visible widgets whose text is wider than
// the space it is shown in: the widget's own, less what its parents cut off.
QList<ClippedText> clippedTexts(const QWidget* window);

// "frmOCX/xObj/lblName: \"Customer Name:\" needs 92 pixels, has 80"
QString describe(const ClippedText& clipped);

}  // namespace testsupport
