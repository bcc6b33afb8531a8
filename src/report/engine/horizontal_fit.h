#pragma once

#include <QPoint>
#include <QRect>

namespace report {

struct ReportDefinition;

// Places a section's objects across the page: from the left margin, and,
// when the objects reach further right than the printable width the
// margins leave, drawn closer together in proportion so that every one
// stays on the page. Lengths in mils.
class HorizontalFit {
public:
    explicit HorizontalFit(const ReportDefinition& definition);

    // The designed rectangle on the page, its section's top at `top`.
    QRect place(const QRect& designed, int top) const;
    QPoint place(const QPoint& designed, int top) const;

private:
    int x(int designed) const;

    int left_ = 0;
    int printable_ = 0;
    int contentRight_ = 0;
};

}  // namespace report
