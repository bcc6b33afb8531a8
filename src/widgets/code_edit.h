#pragma once

#include "core/code_mask.h"

#include <QLineEdit>

namespace widgets {

// Masked entry of a digit-group code: the account code "##-###-####" or the
// item code "99-99-99-9999". Untyped positions show '_', and text() gives
// the whole masked form with its separators, "__-___-____" when empty, as
// the codes are stored and compared.
class CodeEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CodeEdit(const core::CodeMask& mask, QWidget* parent = nullptr);

    static CodeEdit* accountCode(QWidget* parent = nullptr);
    static CodeEdit* itemCode(QWidget* parent = nullptr);

    // Hides QLineEdit::text(), which drops the blanks.
    QString text() const { return displayText(); }
    bool isEmpty() const;
    bool isComplete() const;

    // The Qt input mask for a code pattern: every digit position optional,
    // '_' for blanks.
    static QString inputMaskFor(const core::CodeMask& mask);

    // Never narrower than a whole code, blank or typed.
    QSize minimumSizeHint() const override;

private:
    const core::CodeMask& mask_;
};

}  // namespace widgets
