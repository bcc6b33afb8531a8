/*
 * Splits a pattern once, at construction, into an empty form and the start and length of each
 * digit group; checking, filling and separator lookup then work from those stored parts.
 * Formatting first reduces its input to bare digits, so text that is already masked can be passed
 * again. The two shared masks are built on first use and live until the program ends.
 */
#include "core/code_mask.h"

#include <numeric>

namespace core {

namespace {

constexpr QChar kUntyped = QLatin1Char('_');

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

CodeMask::CodeMask(const QString& pattern) : pattern_(pattern), emptyForm_(pattern)
{
    // For "##-###-####" this records starts 0, 3, 7 and lengths 2, 3, 4. A length is stored only
    // when a separator ends the group, so a group that runs to the pattern's end is added after
    // the loop.
    int groupLength = 0;
    for (qsizetype at = 0; at < pattern_.size(); ++at) {
        if (isDigitPosition(at)) {
            emptyForm_[at] = kUntyped;
            if (groupLength == 0)
                groupStarts_.append(at);
            ++groupLength;
        } else if (groupLength > 0) {
            groupLengths_.append(groupLength);
            groupLength = 0;
        }
    }
    if (groupLength > 0)
        groupLengths_.append(groupLength);
}

int CodeMask::digitCount() const
{
    return std::accumulate(groupLengths_.begin(), groupLengths_.end(), 0);
}

// `group` counts from 0 and must be at least 1, as the group before it is read. For group 1 of
// "##-###-####" the previous end is 0 + 2, and the text from 2 up to 3 is "-".
QString CodeMask::separatorBefore(int group) const
{
    const qsizetype previousEnd = groupStarts_.at(group - 1) + groupLengths_.at(group - 1);
    return pattern_.mid(previousEnd, groupStarts_.at(group) - previousEnd);
}

bool CodeMask::isDigitPosition(qsizetype at) const
{
    return pattern_[at] == QLatin1Char('#') || pattern_[at] == QLatin1Char('9');
}

bool CodeMask::isEmpty(const QString& text) const
{
    return text.trimmed().isEmpty() || text == emptyForm_;
}

bool CodeMask::isComplete(const QString& text) const
{
    if (text.size() != pattern_.size())
        return false;
    for (qsizetype at = 0; at < pattern_.size(); ++at) {
        // Separators must match exactly, and only ASCII digits count, so a leftover '_' fails
        // here.
        if (isDigitPosition(at) ? !isAsciiDigit(text[at]) : text[at] != pattern_[at])
            return false;
    }
    return true;
}

QString CodeMask::format(const QString& digits) const
{
    const QString typed = digitsOf(digits);
    QString text = emptyForm_;
    qsizetype next = 0;
    // Digit positions are read from the pattern, not from the text being overwritten: "12345" in
    // "##-###-####" gives "12-345-____".
    for (qsizetype at = 0; at < text.size() && next < typed.size(); ++at) {
        if (isDigitPosition(at))
            text[at] = typed[next++];
    }
    return text;
}

QString CodeMask::digitsOf(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (isAsciiDigit(c))
            digits += c;
    }
    return digits;
}

const CodeMask& accountCodeMask()
{
    static const CodeMask mask(QStringLiteral("##-###-####"));
    return mask;
}

const CodeMask& itemCodeMask()
{
    static const CodeMask mask(QStringLiteral("99-99-99-9999"));
    return mask;
}

}  // namespace core
