#pragma once

#include "finder/condition.h"
#include "finder/field_id.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

namespace db {
class Connection;
}

namespace finder {

// The lookup of every screen (ProgID QvFinder.Finder): set the connection,
// the source and the columns wanted back, call find(), read the chosen
// row's values as texts; empty texts mean nothing was chosen. Properties
// keep their values from one lookup to the next.
class Finder {
public:
    // Shows the lookup and returns when it has closed. Without a connection
    // it shows "Connection has not been set." and nothing else happens. A
    // second lookup while one is open from the same owner window (or from
    // this object) is refused and returns at once with the empty result.
    void find();

    // Only the connection string is taken: the lookup opens its own connection.
    void setConnection(const db::Connection& connection);
    void setConnectionString(const QString& connectionString) { connectionString_ = connectionString; }
    const QString& connectionString() const { return connectionString_; }

    // A value to open the list on (not to filter it by); empty means none.
    const QString& initKeyValue() const { return initKeyValue_; }
    void setInitKeyValue(const QString& value) { initKeyValue_ = value; }
    // 0-based column, in field order, that initKeyValue is looked for in.
    int initKey() const { return initKey_; }
    void setInitKey(int column) { initKey_ = column; }

    // One column to hand back, or several; unset hands back nothing.
    void setReturnFieldIds(const FieldId& id);
    void setReturnFieldIds(const std::vector<FieldId>& ids);
    const std::vector<FieldId>& returnFieldIds() const { return returnFieldIds_; }

    // The text of the single column asked for (the first of several).
    QString returnFieldValue() const;
    // One text per column asked for, in their order.
    const QStringList& returnFieldValues() const { return returnFieldValues_; }

    // A table or view name, or a complete select statement.
    const QString& dataMember() const { return dataMember_; }
    void setDataMember(const QString& dataMember) { dataMember_ = dataMember; }
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption) { caption_ = caption; }

    // A condition, without WHERE, written by the calling screen (never typed
    // text) that every listed row satisfies; empty means none. The second
    // form binds the values of its '?' placeholders; new code uses it.
    const QString& filter() const { return filter_.sql; }
    void setFilter(const QString& condition) { filter_ = {condition, {}}; }
    void setFilter(const QString& condition, const std::vector<db::Value>& values) { filter_ = {condition, values}; }

    // The window the lookup is modal to; unset means the whole application.
    void setOwnerForm(QWidget* owner) { owner_ = owner; }

private:
    void clearResult();

    QString connectionString_;
    QString initKeyValue_;
    int initKey_ = 0;
    std::vector<FieldId> returnFieldIds_;
    QStringList returnFieldValues_;
    QString dataMember_;
    QString caption_;
    Condition filter_;
    QPointer<QWidget> owner_;
    bool showing_ = false;
};

}  // namespace finder
