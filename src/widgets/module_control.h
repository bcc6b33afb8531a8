#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>

namespace db {
class Connection;
}

Q_DECLARE_OPAQUE_POINTER(db::Connection*)
Q_DECLARE_METATYPE(db::Connection*)

namespace widgets {

// The base of every module control. The host sets the contract's properties
// by name (Connection, User and whatever the control declares: AllowEdit,
// TaxRate, BookID ...) in any order, then shows the control; setUp() runs once
// after that, when the control is first shown or first gets the focus.
//
// A control declares its own optional properties as Q_PROPERTY with the
// contract's exact names, so the host's setHostProperty() finds them.
class ModuleControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString User READ auditUser WRITE setAuditUser)
    Q_PROPERTY(db::Connection* Connection READ connection WRITE setConnection)

public:
    explicit ModuleControl(QWidget* parent = nullptr);
    ~ModuleControl() override;

    // Writes a declared property, matching the name exactly or else ignoring
    // case. An unknown name changes nothing and gives false, so a host can
    // tell, and no dynamic property is created.
    bool setHostProperty(const QString& name, const QVariant& value);

    // The login name, written into documents as AuditUser.
    const QString& auditUser() const { return auditUser_; }
    void setAuditUser(const QString& user) { auditUser_ = user; }

    // The company connection the host owns; the control keeps it, never
    // deletes it. A control that asked for a connection of its own gets that one.
    db::Connection* connection() const { return connection_; }
    void setConnection(db::Connection* connection);
    // Why the connection of the control's own could not be opened from the
    // last one written; empty when it opened (or was never asked for).
    const QString& connectionFailure() const { return connectionFailure_; }

    // Whether the control's set-up has run (a host checks the screen came up).
    bool isSetUp() const { return setUpDone_; }

    // The design size (in the font the control is drawn in), or what its
    // content needs where that is more.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // The control's own set-up: rights, settings objects, lists, grids.
    virtual void setUp() {}

    // Called in the constructor by a control that must not share the host's
    // connection: each write of Connection then opens a new one from the
    // given one's string (none when it cannot be opened).
    void openOwnConnection() { opensOwnConnection_ = true; }

    // The connection a document saves and deletes on: a separate one opened
    // from the company connection's string, made on first use and kept.
    // Throws core::Error when the host has set no connection.
    db::Connection& secondConnection();

    // Closes the window the control sits on (the control itself when it has none).
    void closeHost();

    // The size the screen was designed at, in design twips (twips.h).
    void setDesignSize(int widthTwips, int heightTwips);

    bool event(QEvent* event) override;

private:
    void runSetUpOnce();
    QSize designSize() const;
    void watchFocus(QWidget* old, QWidget* now);

    QString auditUser_;
    db::Connection* connection_ = nullptr;
    std::unique_ptr<db::Connection> ownConnection_;
    QString connectionFailure_;
    bool opensOwnConnection_ = false;
    std::unique_ptr<db::Connection> secondConnection_;
    bool setUpDone_ = false;
    QSize designTwips_;
};

}  // namespace widgets
