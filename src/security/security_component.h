#pragma once

#include "security/security.h"

#include <QObject>
#include <QString>

namespace security {

// The rights questions of Security for a library that creates it by its
// ProgID "QvSEC.Security" and calls it by name, without linking security.
class SecurityComponent : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString ReturnConnectionString READ returnConnectionString WRITE setReturnConnectionString)

public:
    QString returnConnectionString() const { return security_.returnConnectionString(); }
    void setReturnConnectionString(const QString& value) { security_.setReturnConnectionString(value); }

    Q_INVOKABLE void Init(const QString& value) { security_.init(value); }
    Q_INVOKABLE bool ReturnRights(const QString& aUser, const QString& aObj, const QString& aText,
                                  const QString& aModule, const QString& aSuMenu, int aAdd)
    {
        return security_.returnRights(aUser, aObj, aText, aModule, aSuMenu, aAdd);
    }

private:
    Security security_;
};

}  // namespace security
