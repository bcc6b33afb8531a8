#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace gl {

// The message boxes of the general ledger screens, titled with the host
// window's caption unless a title is given.
void warn(const QWidget* control, const QString& text);
void reportFailure(const QWidget* control, const QString& description, const QString& title = {});
bool confirm(const QWidget* control, const QString& question, const QString& title = {});

// Runs a step; a core::Error it throws is shown as reportFailure shows it
// and gives false, so the screen does not go on as after a success.
bool guarded(const QWidget* control, const std::function<void()>& step, const QString& title = {});

// A key box refuses to be left while its trimmed text is shorter than its
// width; an empty box may be left.
bool keyIsShort(const QString& text, int width);

}  // namespace gl
