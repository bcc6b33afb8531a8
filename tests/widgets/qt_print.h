/*
 * Prints Qt strings, lists and variants readably in GoogleTest messages; the functions sit in the
 * global namespace, like Qt's types, so that argument-dependent lookup finds them.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <ostream>

// Readable Qt values in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '{';
    for (const QString& text : texts) {
        PrintTo(text, out);
        *out << ' ';
    }
    *out << '}';
}

// The type comes first, so values with the same text but different types can be told apart.
inline void PrintTo(const QVariant& value, std::ostream* out)
{
    *out << value.typeName() << ' ';
    PrintTo(value.toString(), out);
}
