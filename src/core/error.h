#pragma once

#include <QString>

#include <stdexcept>

namespace core {

// A failure that reaches the user in the suite's message form. The number
// and description are what an error handler shows.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& description, int number = 0);

    int number() const { return number_; }
    const QString& description() const { return description_; }

private:
    int number_;
    QString description_;
};

enum class ObjectKind { Form, ClassModule, UserControl, Module };

// "Error <number> (<description>) in procedure <procedure> of <kind> <object>"
QString errorMessage(int number, const QString& description, const QString& procedure,
                     ObjectKind kind, const QString& objectName);
QString errorMessage(const Error& error, const QString& procedure, ObjectKind kind,
                     const QString& objectName);

}  // namespace core
