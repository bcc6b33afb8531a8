#include "widgets/code_edit.h"

namespace widgets {

CodeEdit::CodeEdit(const core::CodeMask& mask, QWidget* parent) : QLineEdit(parent), mask_(mask)
{
    setInputMask(inputMaskFor(mask));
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
            input += u'\\';
            input += c;
        }
    }
    return input + QStringLiteral(";_");
}

}  // namespace widgets
