/*
 * Stands in for a real screen: methods called on it add a line to `calls`, which a test reads
 * afterwards in call order.
 */
#include "recording_control.h"

#include "widgets/control_registry.h"

#include <QKeyEvent>

namespace shell_test {

RecordingControl::RecordingControl(QWidget* parent) : ModuleControl(parent)
{
    resize(200, 100);
}

// Accepting the event keeps Escape from travelling on to the parent widget; other keys take the
// base class's way.
void RecordingControl::keyPressEvent(QKeyEvent* event)
{
    if (usesEscape && event->key() == Qt::Key_Escape)
        return event->accept();
    ModuleControl::keyPressEvent(event);
}

// Differs from segval only in case, and is recorded in its own spelling so that a test can tell
// which one was called. The arg call with both texts fills them in one pass, so a "%2" inside the
// first is left alone.
void RecordingControl::SegVal(const QString& first, const QString& second)
{
    calls << QStringLiteral("SegVal(%1,%2)").arg(first, second);
}

void RecordingControl::segval(const QString& first)
{
    calls << QStringLiteral("segval(%1)").arg(first);
}

void RecordingControl::segval(const QString& first, const QString& second)
{
    calls << QStringLiteral("segval(%1,%2)").arg(first, second);
}

void RecordingControl::segval(const QString& first, const QString& second, const QString& third)
{
    calls << QStringLiteral("segval(%1,%2,%3)").arg(first, second, third);
}

void RecordingControl::optval(const QString& first, const QString& second)
{
    calls << QStringLiteral("optval(%1,%2)").arg(first, second);
}

void RecordingControl::registerAs(const QStringList& progIds)
{
    for (const QString& progId : progIds)
        widgets::ControlRegistry::instance().add(progId, [](QWidget* parent) { return new RecordingControl(parent); });
}

}  // namespace shell_test
