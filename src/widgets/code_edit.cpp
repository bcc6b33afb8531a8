/*
 * A line edit whose input mask is built from a CodeMask, so that codes are typed digit by digit
 * into fixed groups. The same mask object then judges whether the shown text is empty or complete
 * and supplies the blank form that sets the least width.
 */
#include "widgets/code_edit.h"

#include <QStyle>
#include <QStyleOption>

namespace widgets {

// mask_ is a reference, so the mask passed in must outlive the edit.
CodeEdit::CodeEdit(const core::CodeMask& mask, QWidget* parent) : QLineEdit(parent), mask_(mask)
{
    setInputMask(inputMaskFor(mask));
}

QSize CodeEdit::minimumSizeHint() const
{
    // Blanks and digits can differ in width in a proportional font, so the form is measured both
    // ways and the wider one counts.
    QString typed = mask_.emptyForm();
    typed.replace(u'_', u'0');
    const int text = std::max(fontMetrics().horizontalAdvance(mask_.emptyForm()), fontMetrics().horizontalAdvance(typed));
    const QMargins margins = textMargins();
    QStyleOptionFrame option;
    initStyleOption(&option);
    // The two pixels a line box keeps on each side of its text, and the cursor's.
    const QSize contents(text + margins.left() + margins.right() + 5, QLineEdit::minimumSizeHint().height());
    const QSize whole = style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, this);
    // Only the width is raised; the height of 0 leaves the base hint's height as it is.
    return QLineEdit::minimumSizeHint().expandedTo(QSize(whole.width(), 0));
}

CodeEdit* CodeEdit::accountCode(QWidget* parent)
{
    return new CodeEdit(core::accountCodeMask(), parent);
}

CodeEdit* CodeEdit::itemCode(QWidget* parent)
{
    return new CodeEdit(core::itemCodeMask(), parent);
}

bool CodeEdit::isEmpty() const
{
    return mask_.isEmpty(text());
}

bool CodeEdit::isComplete() const
{
    return mask_.isComplete(text());
}

QString CodeEdit::inputMaskFor(const core::CodeMask& mask)
{
    QString input;
    for (const QChar c : mask.pattern()) {
        // Optional digits, so a half-typed code can still be left and checked.
        if (c == u'#' || c == u'9') {
            input += u'0';
        } else {
            // The backslash makes Qt take the character literally, even one that has a meaning in
            // masks. "##-###-####" becomes "00\-000\-0000;_".
            input += u'\\';
            input += c;
        }
    }
    return input + QStringLiteral(";_");
}

}  // namespace widgets
