#include "widgets/screen_boxes.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace widgets {

namespace {

// Keys up to this length are short enough to be shown whole in any box.
constexpr int kShortKeyLength = 6;

}  // namespace

QLineEdit* typedBox(QWidget* parent, const char* name, int width)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(width);
    // A short key ("CASH") is shown whole, whatever width its place was designed.
    if (width <= kShortKeyLength) {
        QStyleOptionFrame option;
        option.initFrom(box);
        option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
        // The two pixels a line box keeps on each side of its text, and the cursor's.
        const QSize text(box->fontMetrics().horizontalAdvance(QString(width, u'W')) + 5, box->sizeHint().height());
        box->setMinimumWidth(box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, box).width());
    }
    return box;
}

QLineEdit* shownBox(QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    // A name longer than its box shows its beginning, as a label would
    // (amounts, aligned right, keep their end in view).
    QObject::connect(box, &QLineEdit::textChanged, box, [box] {
        if (!(box->alignment() & Qt::AlignRight))
            box->setCursorPosition(0);
    });
    return box;
}

bool keyIsShort(const QString& text, int width)
{
    return !text.isEmpty() && text.trimmed().size() < width;
}

}  // namespace widgets
