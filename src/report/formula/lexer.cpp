/*
 * Cuts a formula text into tokens for the parser. tokenize() runs a Lexer that alternates between
 * skipping blanks and comments and reading one token, whose first character picks the reader. Each
 * reader moves the shared position past what it took, and each token keeps its 1-based start for
 * error messages. A closing End token marks where the text stops.
 */
#include "report/formula/lexer.h"

#include "report/formula/formula_error.h"

namespace report {

namespace {

class Lexer {
public:
    Lexer(const QString& text, const QString& where) : text_(text), where_(where) {}

    std::vector<Token> run()
    {
        std::vector<Token> tokens;
        // Blanks are skipped before the end test, so trailing spaces or a trailing comment do not
        // lead next() past the text.
        for (skipBlanks(); pos_ < text_.size(); skipBlanks())
            tokens.push_back(next());
        // The parser looks at the current token without a bounds check and relies on this End to
        // stop it. Its position is one past the last character.
        tokens.push_back(Token{Token::Kind::End, {}, int(pos_) + 1});
        return tokens;
    }

private:
    void skipBlanks()
    {
        while (pos_ < text_.size()) {
            if (text_[pos_].isSpace()) {
                ++pos_;
            } else if (text_.mid(pos_, 2) == QLatin1String("//")) {
                // A comment runs to the end of its line; the newline is left for the blank test
                // above. Two slashes therefore cannot stand for two divisions, but inside quotes
                // they are plain text, since quoted() reads on to the closing quote.
                while (pos_ < text_.size() && text_[pos_] != QLatin1Char('\n'))
                    ++pos_;
            } else {
                break;
            }
        }
    }

    Token next()
    {
        const int start = int(pos_) + 1;
        const QChar c = text_[pos_];
        if (c == QLatin1Char('{'))
            return braced(start);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            return quoted(start, c);
        // A point starts a number only with a digit behind it: '.5' is a number, a lone '.' is
        // refused by symbol(). A minus sign is a symbol of its own.
        if (c.isDigit() || (c == QLatin1Char('.') && peekDigit(1)))
            return number(start);
        if (c.isLetter() || c == QLatin1Char('_'))
            return identifier(start);
        return symbol(start);
    }

    bool peekDigit(qsizetype offset) const
    {
        return pos_ + offset < text_.size() && text_[pos_ + offset].isDigit();
    }

    Token braced(int start)
    {
        // The first '}' closes the name, so a name cannot contain one.
        const qsizetype close = text_.indexOf(QLatin1Char('}'), pos_);
        if (close < 0)
            throw FormulaError(where_, start, QStringLiteral("'{' is not closed by '}'"));
        QString inner = text_.mid(pos_ + 1, close - pos_ - 1).trimmed();
        pos_ = close + 1;
        Token::Kind kind = Token::Kind::Field;
        if (inner.startsWith(QLatin1Char('?')))
            kind = Token::Kind::Parameter;
        else if (inner.startsWith(QLatin1Char('@')))
            kind = Token::Kind::Formula;
        else if (inner.startsWith(QLatin1Char('#')))
            kind = Token::Kind::Total;
        // The marker is dropped and blanks around the name go with it: '{ ? Year }' becomes the
        // parameter 'Year'.
        if (kind != Token::Kind::Field)
            inner = inner.mid(1).trimmed();
        if (inner.isEmpty())
            throw FormulaError(where_, start, QStringLiteral("empty name between braces"));
        // Only database fields need the form Table.Field; the other kinds go by a plain name.
        if (kind == Token::Kind::Field && !inner.contains(QLatin1Char('.')))
            throw FormulaError(where_, start,
                               QStringLiteral("field {%1} does not name its table").arg(inner));
        return Token{kind, inner, start};
    }

    Token quoted(int start, QChar quote)
    {
        QString value = QStringLiteral("");  // '' is an empty text, not a null
        ++pos_;
        while (pos_ < text_.size()) {
            if (text_[pos_] == quote) {
                // A doubled quote is one quote of the value: 'O''Brien' reads as O'Brien. The
                // other kind of quote needs no doubling.
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == quote) {
                    value += quote;
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                return Token{Token::Kind::Text, value, start};
            }
            value += text_[pos_++];
        }
        throw FormulaError(where_, start, QStringLiteral("text is not closed by %1").arg(quote));
    }

    Token number(int start)
    {
        const qsizetype from = pos_;
        // Takes digits and points without checking the form, so '1.2.3' becomes one token; the
        // parser decides whether it is a number.
        while (pos_ < text_.size() && (text_[pos_].isDigit() || text_[pos_] == QLatin1Char('.')))
            ++pos_;
        return Token{Token::Kind::Number, text_.mid(from, pos_ - from), start};
    }

    Token identifier(int start)
    {
        const qsizetype from = pos_;
        while (pos_ < text_.size() && (text_[pos_].isLetterOrNumber() || text_[pos_] == QLatin1Char('_')))
            ++pos_;
        return Token{Token::Kind::Identifier, text_.mid(from, pos_ - from), start};
    }

    Token symbol(int start)
    {
        // Pairs are tried first, or '<=' would be split into '<' and '='.
        for (const char* two : {"<>", "<=", ">="}) {
            if (text_.mid(pos_, 2) == QLatin1String(two)) {
                pos_ += 2;
                return Token{Token::Kind::Symbol, QString::fromLatin1(two), start};
            }
        }
        const QChar c = text_[pos_];
        if (QStringLiteral("=<>+-*/&()[],").contains(c)) {
            ++pos_;
            return Token{Token::Kind::Symbol, QString(c), start};
        }
        throw FormulaError(where_, start, QStringLiteral("unexpected character '%1'").arg(c));
    }

    // Both are references to the caller's strings, which must outlive the Lexer.
    const QString& text_;
    const QString& where_;
    qsizetype pos_ = 0;
};

}  // namespace

std::vector<Token> tokenize(const QString& text, const QString& where)
{
    return Lexer(text, where).run();
}

}  // namespace report
