#pragma once

#include "finder/finder.h"
#include "widgets/setup_screen.h"

class QLineEdit;
class QPushButton;

namespace inventory {

class OptionalCodeStore;

// The code table of optional field 4 or 5 (ctlOptCols), named by the host.
class OptionalCodeScreen : public widgets::SetupScreen {
    Q_OBJECT
    Q_PROPERTY(QString TableName MEMBER tableName_)
    Q_PROPERTY(QString KeyName MEMBER keyName_)

public:
    explicit OptionalCodeScreen(QWidget* parent = nullptr);

    QPushButton* cmdPRFind;
    QLineEdit* txtField0;
    QLineEdit* txtField1;

protected:
    bool showRow(const widgets::SetupKey& key) override;
    void saveRow(const widgets::SetupKey& key) override;
    bool hasRow(const widgets::SetupKey& key) override;
    void removeRow(const widgets::SetupKey& key) override;
    // Delete stays enabled after a delete; a second one finds no row and asks nothing.
    void rowRemoved() override;

private:
    // Only the tables and the key it knows; throws core::Error for others.
    OptionalCodeStore store() const;

    QString tableName_;
    QString keyName_;
    finder::Finder finder_;
};

}  // namespace inventory
