#pragma once

#include <QString>

namespace report {

struct Token {
    enum class Kind {
        End,
        Number,      // 12, 12.5
        Text,        // 'it''s' or "say ""hi"""; text holds the value
        Field,       // {Table.Field}, {proc;1.Field}; text is "Table.Field"
        Parameter,   // {?Name}
        Formula,     // {@Name}
        Total,       // {#Name}
        Identifier,  // keywords and function names, any case
        Symbol,      // = <> < > <= >= + - * / & ( ) [ ] ,
    };

    Kind kind = Kind::End;
    QString text;
    int position = 0;  // 1-based character where the token starts

    bool isSymbol(const char* s) const { return kind == Kind::Symbol && text == QLatin1String(s); }
    bool isWord(const char* w) const
    {
        return kind == Kind::Identifier && text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
};

}  // namespace report
