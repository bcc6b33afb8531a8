#pragma once

#include "common/company.h"
#include "finder/finder.h"
#include "gl/vouchers/defined_book_store.h"
#include "widgets/field_validator.h"
#include "widgets/module_control.h"

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace widgets {
class DatePicker;
}

namespace gl {

class VoucherLinesPanel;
class VoucherPrinter;

// The defined-book voucher screen (QvGLTRNS.ctlGLDfBk): vouchers of a book
// whose one side a configuration fixes. It opens on the configuration used
// last in the book; the save adds the balancing line on its account.
class DefinedBookScreen : public widgets::ModuleControl {
    Q_OBJECT
    Q_PROPERTY(int ConfigID READ configId WRITE setConfigId)
    Q_PROPERTY(QString BookID READ bookId WRITE setBookId)

public:
    explicit DefinedBookScreen(QWidget* parent = nullptr);
    ~DefinedBookScreen() override;

    int configId() const { return configId_; }
    void setConfigId(int configId) { configId_ = configId; }
    const QString& bookId() const { return bookId_; }
    void setBookId(const QString& bookId) { bookId_ = bookId; }

    void setPrinter(VoucherPrinter* printer) { printer_ = printer; }

    QLineEdit* txtConfigID;
    QPushButton* cmdFindCnfg;
    QLineEdit* txtCnfgDesc;
    QLineEdit* txtDocNo;
    widgets::DatePicker* dtpDocDate;
    QComboBox* cboYear;
    QComboBox* cboMonth;
    QLineEdit* txtNarration;
    VoucherLinesPanel* lines;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QPushButton* cmdClose;

protected:
    void setUp() override;

private:
    void clearForm();
    void showNextNumber();
    bool checkConfiguration();
    void save();
    QString caption() const;

    int configId_ = 0;
    QString bookId_;
    std::optional<BookConfiguration> configuration_;
    std::int16_t normalEntry_ = 2;
    bool setUpDone_ = false;
    common::Company company_;
    VoucherPrinter* printer_;
    widgets::FieldValidator validator_;
    finder::Finder finder_;
};

}  // namespace gl
