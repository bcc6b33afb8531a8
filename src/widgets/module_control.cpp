/*
 * Runs the life of a control inside a host window: it takes properties by name, keeps the
 * connection, runs setUp() once and sizes itself. The first show, or focus moving into the
 * control, leads to runSetUpOnce(), so properties that setUp() reads have to be written before
 * that. A control that wants a connection of its own must ask for it before Connection is written,
 * because setConnection() chooses its path by that flag.
 */
#include "widgets/module_control.h"

#include "core/error.h"
#include "platform/db/connection.h"
#include "platform/prompts/prompts.h"
#include "widgets/text_fit.h"
#include "widgets/twips.h"

#include <QApplication>
#include <QEvent>
#include <QMetaProperty>

namespace widgets {

namespace {

int propertyIndex(const QMetaObject* meta, const QString& name)
{
    // The exact name wins, so properties that differ only in case can each be reached.
    const int exact = meta->indexOfProperty(name.toLatin1().constData());
    if (exact >= 0)
        return exact;
    for (int i = 0; i < meta->propertyCount(); ++i) {
        if (name.compare(QLatin1String(meta->property(i).name()), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

}  // namespace

ModuleControl::ModuleControl(QWidget* parent) : QWidget(parent)
{
    // Focus events go to the child that gets the focus, not to this control, so the application's
    // signal is watched instead.
    connect(qApp, &QApplication::focusChanged, this, &ModuleControl::watchFocus);
}

ModuleControl::~ModuleControl() = default;

bool ModuleControl::setHostProperty(const QString& name, const QVariant& value)
{
    const int index = propertyIndex(metaObject(), name);
    if (index < 0)
        return false;
    return metaObject()->property(index).write(this, value);
}

void ModuleControl::setConnection(db::Connection* connection)
{
    if (opensOwnConnection_) {
        // It was made from the connection being replaced; the next use makes a new one.
        secondConnection_.reset();
        std::unique_ptr<db::Connection> own;
        connectionFailure_.clear();
        if (connection) {
            try {
                own = connection->second();
                own->open();
            } catch (const core::Error& error) {
                // A control without a connection finds nothing; its set-up says so.
                connectionFailure_ = error.description();
                own.reset();
            }
        }
        // After a failure or a null argument this stores null, so the earlier connection is
        // destroyed and connection() gives null.
        ownConnection_ = std::move(own);
        connection_ = ownConnection_.get();
        return;
    }
    // Writing the same connection again keeps the second one.
    if (connection != connection_)
        secondConnection_.reset();
    connection_ = connection;
}

db::Connection& ModuleControl::secondConnection()
{
    // An exception below stores nothing, so a later call tries again.
    if (!secondConnection_) {
        if (!connection_)
            throw core::Error(QStringLiteral("The screen has no database connection."));
        secondConnection_ = connection_->second();
    }
    return *secondConnection_;
}

void ModuleControl::setDesignSize(int widthTwips, int heightTwips)
{
    designTwips_ = QSize(widthTwips, heightTwips);
    updateGeometry();
}

QSize ModuleControl::designSize() const
{
    return DesignUnits(this).size(designTwips_.width(), designTwips_.height());
}

QSize ModuleControl::sizeHint() const
{
    // A designed screen opens at its design size, grown where its content
    // needs more; its layout's wishes beyond that wait for the user.
    return designTwips_.isEmpty() ? QWidget::sizeHint() : minimumSizeHint();
}

QSize ModuleControl::minimumSizeHint() const
{
    const QSize content = QWidget::minimumSizeHint();
    // The larger value is taken for each dimension: content of 300 x 500 and a design of 400 x 300
    // give 400 x 500. Without a design size the content alone decides.
    return designTwips_.isEmpty() ? content : content.expandedTo(designSize());
}

void ModuleControl::closeHost()
{
    window()->close();
}

bool ModuleControl::event(QEvent* event)
{
    if (event->type() == QEvent::Show)
        runSetUpOnce();
    return QWidget::event(event);
}

void ModuleControl::watchFocus(QWidget*, QWidget* now)
{
    // The new widget is null when the focus leaves the program. isAncestorOf() counts only
    // children in the same window, so a separate dialog of this control does not start the set-up.
    if (now && (now == this || isAncestorOf(now)))
        runSetUpOnce();
}

void ModuleControl::runSetUpOnce()
{
    if (setUpDone_)
        return;
    // Set before setUp() runs, since set-up may itself move the focus and come back here. It also
    // means that a set-up that failed is not tried again.
    setUpDone_ = true;
    disconnect(qApp, &QApplication::focusChanged, this, &ModuleControl::watchFocus);
    // Set-up runs inside a show or focus event, which an exception must not cross.
    try {
        setUp();
    } catch (const core::Error& error) {
        platform::Prompts::message(core::errorMessage(error, QStringLiteral("setUp"),
                                                      core::ObjectKind::UserControl,
                                                      QString::fromLatin1(metaObject()->className()).section(QStringLiteral("::"), -1)),
                                   window()->windowTitle(), platform::MessageIcon::Critical);
    }
    fitToTexts(this);
    // The window the control sits on grows to what the set-up filled in needs.
    updateGeometry();
    // The host only grows, as expandedTo() gives no less than its present size. A control that is
    // its own window is left as it is.
    if (QWidget* host = window(); host != this)
        host->resize(host->size().expandedTo(host->minimumSizeHint()));
}

}  // namespace widgets
