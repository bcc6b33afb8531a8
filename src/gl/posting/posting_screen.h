#pragma once

#include "gl/posting/voucher_posting_store.h"
#include "widgets/cls_grid.h"
#include "widgets/module_control.h"

#include <QDate>

#include <memory>
#include <vector>

class QListWidget;
class QPushButton;

namespace common {
class Company;
}

namespace widgets {
class DataGrid;
class DatePicker;
}

namespace gl {

// Voucher posting (ctlGLPOST): lists the unposted vouchers of a date
// range, books and users, and marks the ticked balanced ones posted.
class PostingScreen : public widgets::ModuleControl {
    Q_OBJECT

public:
    enum Column { BookName, ConfigId, DocNo, Date, User, Post, DetId, BookId, ColumnCount };

    explicit PostingScreen(QWidget* parent = nullptr);
    ~PostingScreen() override;

    QListWidget* lstBooks;
    QListWidget* lstUsers;
    widgets::DatePicker* dtpFromDate;
    widgets::DatePicker* dtpToDate;
    widgets::DataGrid* grdPost;
    QPushButton* cmdRefresh;
    QPushButton* cmdSelect;
    QPushButton* cmdPost;
    QPushButton* cmdPrint;
    QPushButton* cmdClose;

protected:
    void setUp() override;

private:
    void rebuildLists();
    void refresh();
    void selectAll();
    void post();
    void print();
    void updateRefresh();
    void showVouchers(const std::vector<UnpostedVoucher>& vouchers);
    void toggleTick();
    void recordCurrentVoucher();
    UnpostedVoucher rowVoucher(qint32 row) const;

    std::unique_ptr<common::Company> company_;
    std::vector<PostingBook> books_;
    widgets::ClsGrid rows_;
    // The voucher of the row last made current: what Print prints.
    UnpostedVoucher printed_;
    bool rebuilding_ = false;
};

}  // namespace gl
