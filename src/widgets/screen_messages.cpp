/*
 * Shows the boxes of a module screen through platform::Prompts::message, with titleFor choosing
 * the caption. guarded reports through reportFailure, while errorBox has a fixed title and so
 * needs no widget.
 */
#include "widgets/screen_messages.h"

#include "core/error.h"
#include "platform/prompts/prompts.h"

#include <QWidget>

namespace widgets {

namespace {

// An empty title falls back to the caption of the window holding the control, so control must not
// be null then.
QString titleFor(const QWidget* control, const QString& title)
{
    return title.isEmpty() ? control->window()->windowTitle() : title;
}

}  // namespace

void warn(const QWidget* control, const QString& text)
{
    platform::Prompts::message(text, titleFor(control, {}), platform::MessageIcon::Exclamation);
}

void reportFailure(const QWidget* control, const QString& description, const QString& title)
{
    platform::Prompts::message(description, titleFor(control, title), platform::MessageIcon::Critical);
}

// An answer other than Yes counts as a refusal.
bool confirm(const QWidget* control, const QString& question, const QString& title)
{
    return platform::Prompts::message(question, titleFor(control, title), platform::MessageIcon::Question,
                                      platform::MessageButtons::YesNo)
        == platform::MessageAnswer::Yes;
}

// Catches core::Error alone; an exception of another type passes through to the caller.
bool guarded(const QWidget* control, const std::function<void()>& step, const QString& title)
{
    try {
        step();
        return true;
    } catch (const core::Error& error) {
        reportFailure(control, error.description(), title);
        return false;
    }
}

void errorBox(const core::Error& error, const QString& procedure, const QString& controlName)
{
    platform::Prompts::message(core::errorMessage(error, procedure, core::ObjectKind::UserControl, controlName),
                               QStringLiteral("Error"), platform::MessageIcon::Critical);
}

}  // namespace widgets
