#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace report {

struct FontSpec {
    QString family = QStringLiteral("Sans Serif");
    double pointSize = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// One positioned thing in a section. Geometry in mils from the section's
// top-left corner.
struct ReportObject {
    enum class Kind { Text, Field, Line, Box, Subreport };

    Kind kind = Kind::Text;
    QRect rect;                 // text, field, box; for a line: from top-left to bottom-right
    QString text;               // label text, or the field's formula
    QString format;             // field: "#,##0.00", "dd-MMM-yyyy" ...; empty: the value's own form
    bool blankWhenZero = false;
    // Text and field: a text wider than the box wraps onto further lines,
    // which the section grows by; otherwise it is cut at the box's edge.
    bool canGrow = false;
    Qt::Alignment alignment = Qt::AlignLeft;
    FontSpec font;
    int penWidth = 10;          // line and box, mils
    // Subreport: its file (beside the main report) and, per link, a formula
    // of the main row and the subreport parameter that receives its value.
    QString subreportFile;
    std::vector<std::pair<QString, QString>> links;
};

}  // namespace report
