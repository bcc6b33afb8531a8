#include "report/engine/select_statement.h"

#include "platform/db/placeholders.h"

#include <vector>

namespace report {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Both databases start a name with a letter, '_' or any character past ASCII,
// and go on with digits and '$' too.
bool startsName(QChar c)
{
    return isAsciiLetter(c) || c == u'_' || c.unicode() >= 0x80;
}

bool continuesName(QChar c)
{
    return startsName(c) || isDigit(c) || c == u'$';
}

// Walks a statement token by token as the database's own reader does, as
// far as texts, quoted names and comments go, and keeps where the ';' that
// stand outside them are.
class StatementReader {
public:
    StatementReader(const QString& text, db::Backend backend)
        : text_(text), size_(text.size()), postgres_(backend == db::Backend::PostgreSQL)
    {
    }

    SelectStatement::Fault read()
    {
        for (qsizetype i = 0; i < size_;) {
            const QChar c = text_[i];
            // Blanks and comments may follow a closing ';', and so may more ';'.
            bool filler = c.isSpace();
            if (c == u';') {
                semicolons_.push_back(i);
                filler = true;
                ++i;
            } else if (c == u'\'') {
                const qsizetype end = quotedEnd(i, false);
                if (postgres_ && end != quotedEnd(i, true) && semicolons_.empty()) {
                    // With no ';' after it, nothing after it can end the statement.
                    if (text_.indexOf(u';', i) < 0)
                        return SelectStatement::Fault::None;
                    return SelectStatement::Fault::UnclearText;
                }
                i = end;
            } else if (c == u'"' || (!postgres_ && c == u'`')) {
                i = quotedEnd(i, false);
            } else if (!postgres_ && c == u'[') {
                const qsizetype close = text_.indexOf(u']', i + 1);
                i = close < 0 ? size_ : close + 1;
            } else if (c == u'-' && at(i + 1) == u'-') {
                filler = true;
                i = lineCommentEnd(i);
            } else if (c == u'/' && at(i + 1) == u'*') {
                filler = true;
                i = blockCommentEnd(i);
            } else if (startsName(c)) {
                i = nameEnd(i);
            } else if (isDigit(c)) {
                i = numberEnd(i);
            } else if (postgres_ && c == u'$') {
                i = dollarEnd(i);
            } else if (!postgres_ && (c == u'$' || c == u'@' || c == u':' || c == u'#')) {
                i = sqliteVariableEnd(i);
            } else {
                ++i;
            }
            if (!semicolons_.empty() && !filler)
                return SelectStatement::Fault::SecondStatement;
        }
        return SelectStatement::Fault::None;
    }

    const std::vector<qsizetype>& semicolons() const { return semicolons_; }

private:
    QChar at(qsizetype i) const { return i < size_ ? text_[i] : QChar(); }

    // The end of a text or name opened at `open` by its quote, a doubled
    // quote standing for one; with `backslashes`, a backslash takes the
    // character after it into the text.
    qsizetype quotedEnd(qsizetype open, bool backslashes) const
    {
        const QChar quote = text_[open];
        for (qsizetype i = open + 1; i < size_; ++i) {
            if (backslashes && text_[i] == u'\\') {
                ++i;
            } else if (text_[i] == quote) {
                if (at(i + 1) != quote)
                    return i + 1;
                ++i;
            }
        }
        return size_;
    }

    // PostgreSQL ends a line comment at either line break, SQLite at '\n'.
    qsizetype lineCommentEnd(qsizetype open) const
    {
        for (qsizetype i = open + 2; i < size_; ++i) {
            if (text_[i] == u'\n' || (postgres_ && text_[i] == u'\r'))
                return i;
        }
        return size_;
    }

    // PostgreSQL nests block comments; SQLite ends one at the first "*/".
    qsizetype blockCommentEnd(qsizetype open) const
    {
        int depth = 1;
        for (qsizetype i = open + 2; i + 1 < size_;) {
            if (postgres_ && text_[i] == u'/' && text_[i + 1] == u'*') {
                ++depth;
                i += 2;
            } else if (text_[i] == u'*' && text_[i + 1] == u'/') {
                i += 2;
                if (--depth == 0)
                    return i;
            } else {
                ++i;
            }
        }
        return size_;
    }

    // A name or key word; on PostgreSQL a lone E before a quote opens an
    // escape text, in which a backslash takes the next character.
    qsizetype nameEnd(qsizetype start) const
    {
        qsizetype i = start + 1;
        while (i < size_ && continuesName(text_[i]))
            ++i;
        if (postgres_ && i == start + 1 && (text_[start] == u'e' || text_[start] == u'E') && at(i) == u'\'')
            return quotedEnd(i, true);
        return i;
    }

    // PostgreSQL reads the digits as a number and what follows as a token of
    // its own (so "1e'x'" is 1 and an escape text); SQLite takes the name
    // characters after them into the number.
    qsizetype numberEnd(qsizetype start) const
    {
        qsizetype i = start + 1;
        while (i < size_ && (postgres_ ? isDigit(text_[i]) : continuesName(text_[i])))
            ++i;
        return i;
    }

    // "$1" is a value; "$tag$" (the tag may be empty) opens a text that ends
    // at the same "$tag$"; a '$' alone is a character.
    qsizetype dollarEnd(qsizetype start) const
    {
        qsizetype i = start + 1;
        if (isDigit(at(i))) {
            while (isDigit(at(i)))
                ++i;
            return i;
        }
        if (startsName(at(i))) {
            while (i < size_ && continuesName(text_[i]) && text_[i] != u'$')
                ++i;
        }
        if (at(i) != u'$')
            return start + 1;
        const QString delimiter = text_.mid(start, i + 1 - start);
        const qsizetype close = text_.indexOf(delimiter, i + 1);
        return close < 0 ? size_ : close + delimiter.size();
    }

    // SQLite's $name, @name, :name and #name, with "::" inside and a "(…)"
    // up to a blank or ')' after the name.
    qsizetype sqliteVariableEnd(qsizetype start) const
    {
        int named = 0;
        qsizetype i = start + 1;
        for (; i < size_; ++i) {
            const QChar c = text_[i];
            if (continuesName(c)) {
                ++named;
            } else if (c == u'(' && named > 0) {
                do
                    ++i;
                while (i < size_ && !text_[i].isSpace() && text_[i] != u')');
                return i < size_ && text_[i] == u')' ? i + 1 : i;
            } else if (c == u':' && at(i + 1) == u':') {
                ++i;
            } else {
                break;
            }
        }
        return i;
    }

    const QString& text_;
    const qsizetype size_;
    const bool postgres_;
    std::vector<qsizetype> semicolons_;
};

}  // namespace

SelectStatement readSelectStatement(const QString& statement, db::Backend backend)
{
    SelectStatement read{statement};
    if (!statement.contains(u';'))
        return read;
    // PostgreSQL is sent the statement with its '?' made $1, $2 …; it is read
    // as sent, each character of it knowing the one of `statement` it stands for.
    QString sent = statement;
    std::vector<qsizetype> origin;
    if (backend == db::Backend::PostgreSQL) {
        sent.clear();
        qsizetype from = 0;
        const auto copyUpTo = [&](qsizetype end) {
            for (; from < end; ++from) {
                sent += statement[from];
                origin.push_back(from);
            }
        };
        for (const qsizetype placeholder : db::placeholderPositions(statement)) {
            copyUpTo(placeholder);
            sent += QStringLiteral("$1");
            origin.insert(origin.end(), {placeholder, placeholder});
            ++from;
        }
        copyUpTo(statement.size());
    }
    StatementReader reader(sent, backend);
    read.fault = reader.read();
    if (read.fault != SelectStatement::Fault::None)
        return read;
    for (const qsizetype semicolon : reader.semicolons())
        read.text[origin.empty() ? semicolon : origin[std::size_t(semicolon)]] = u' ';
    return read;
}

}  // namespace report
