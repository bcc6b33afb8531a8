#pragma once

#include <QList>
#include <QString>

namespace core {

// A fixed-width code of digit groups, such as the account code "##-###-####".
// In the pattern '#' and '9' stand for a digit; every other character is a
// separator. A masked edit shows '_' for a position not yet typed.
class CodeMask {
public:
    explicit CodeMask(const QString& pattern);

    const QString& pattern() const { return pattern_; }
    const QString& emptyForm() const { return emptyForm_; }
    const QList<int>& groupLengths() const { return groupLengths_; }
    // Where each group begins in the pattern.
    const QList<qsizetype>& groupStarts() const { return groupStarts_; }
    // The separator in front of a group: "-" before the second of "##-###".
    QString separatorBefore(int group) const;
    int digitCount() const;

    // Blank text or the untouched empty form.
    bool isEmpty(const QString& text) const;
    // The pattern's shape with a digit in every digit position.
    bool isComplete(const QString& text) const;
    // Places the digits of `digits` into the mask in order; positions left
    // over stay '_', digits past the last position are dropped.
    QString format(const QString& digits) const;
    // The digits of `text` in order, separators and '_' left out.
    static QString digitsOf(const QString& text);

private:
    bool isDigitPosition(qsizetype at) const;

    QString pattern_;
    QString emptyForm_;
    QList<int> groupLengths_;
    QList<qsizetype> groupStarts_;
};

const CodeMask& accountCodeMask();  // "##-###-####"
const CodeMask& itemCodeMask();     // "99-99-99-9999"

}  // namespace core
