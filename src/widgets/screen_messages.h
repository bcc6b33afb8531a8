#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace core {
class Error;
}

namespace widgets {

// The message boxes of a module screen, through platform::Prompts, titled
// with the host window's caption unless a title is given.
void warn(const QWidget* control, const QString& text);
void reportFailure(const QWidget* control, const QString& description, const QString& title = {});
bool confirm(const QWidget* control, const QString& question, const QString& title = {});

// Runs a step; a core::Error it throws is shown as reportFailure shows it
// and gives false, so the screen does not go on as after a success.
bool guarded(const QWidget* control, const std::function<void()>& step, const QString& title = {});

// The error box of a handler: "Error <number> (<description>) in procedure
// <procedure> of User Control <controlName>", critical, titled "Error".
void errorBox(const core::Error& error, const QString& procedure, const QString& controlName);

}  // namespace widgets
