#pragma once

#include "core/decimal.h"
#include "widgets/module_control.h"

#include <QStringList>

namespace shell_test {

// A module control that keeps every contract property a host may set and
// records the methods called on it, registered under the ProgIDs of the
// screens a test opens.
class RecordingControl : public widgets::ModuleControl {
    Q_OBJECT
    Q_PROPERTY(bool AllowEdit MEMBER allowEdit)
    Q_PROPERTY(int DocumentType MEMBER documentType)
    Q_PROPERTY(core::Decimal TaxRate MEMBER taxRate)
    Q_PROPERTY(core::Decimal TaxRateAdditional MEMBER taxRateAdditional)
    Q_PROPERTY(QString TableName MEMBER tableName)
    Q_PROPERTY(QString KeyName MEMBER keyName)
    Q_PROPERTY(QString BookID MEMBER bookId)
    Q_PROPERTY(int ConfigID MEMBER configId)
    Q_PROPERTY(bool IsEdit MEMBER isEdit)
    Q_PROPERTY(bool OnlyStatusUpdate MEMBER onlyStatusUpdate)
    Q_PROPERTY(bool HoldsUnsavedLines MEMBER holdsUnsavedLines)
    Q_PROPERTY(QString Segment MEMBER segment)
    Q_PROPERTY(QString CompanyID MEMBER companyId)
    Q_PROPERTY(QString CompanayName MEMBER companyName)
    Q_PROPERTY(int LinkOnSegment MEMBER linkOnSegment)
    Q_PROPERTY(bool SalesTaxIncluded MEMBER salesTaxIncluded)
    Q_PROPERTY(QString Holidays MEMBER holidays)
    Q_PROPERTY(bool SalesTaxInvoice MEMBER salesTaxInvoice)

public:
    explicit RecordingControl(QWidget* parent = nullptr);

    Q_INVOKABLE void SegVal(const QString& first, const QString& second);
    Q_INVOKABLE void segval(const QString& first);
    Q_INVOKABLE void segval(const QString& first, const QString& second);
    Q_INVOKABLE void segval(const QString& first, const QString& second, const QString& third);
    Q_INVOKABLE void optval(const QString& first, const QString& second);

    // Registers the control under each ProgID.
    static void registerAs(const QStringList& progIds);

    bool allowEdit = false;
    int documentType = -1;
    core::Decimal taxRate;
    core::Decimal taxRateAdditional;
    QString tableName;
    QString keyName;
    QString bookId;
    int configId = -1;
    bool isEdit = false;
    bool onlyStatusUpdate = false;
    bool holdsUnsavedLines = false;
    QString segment;
    QString companyId;
    QString companyName;
    int linkOnSegment = -1;
    bool salesTaxIncluded = false;
    QString holidays;
    bool salesTaxInvoice = false;
    // Takes Escape as a control that drops its edits does.
    bool usesEscape = false;
    QStringList calls;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace shell_test
