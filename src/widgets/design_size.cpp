/*
 * Sets a widget to a design size, then watches its resize events and grows it back wherever it
 * falls below.
 */
#include "widgets/design_size.h"

#include <QEvent>
#include <QResizeEvent>
#include <QWidget>

namespace widgets {

namespace {

class DesignSizeGuard : public QObject {
public:
    DesignSizeGuard(QWidget* control, QSize design) : QObject(control), design_(design)
    {
        control->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            auto* control = static_cast<QWidget*>(watched);
            const QSize size = static_cast<QResizeEvent*>(event)->size();
            // Width and height are judged apart: with a 400x300 design, 500x200 becomes 500x300.
            // The resize this causes already meets the minimum, so it triggers no further one.
            const QSize kept = size.expandedTo(design_);
            if (kept != size)
                control->resize(kept);
        }
        return false;
    }

private:
    QSize design_;
};

}  // namespace

void keepDesignSize(QWidget* control, QSize design)
{
    control->resize(design);
    new DesignSizeGuard(control, design);
}

}  // namespace widgets
