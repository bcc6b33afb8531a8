#pragma once

#include "finder/finder.h"
#include "widgets/cls_grid.h"

#include <QString>
#include <QWidget>

#include <vector>

class QLineEdit;
class QPushButton;

namespace widgets {
class DataGrid;
}

namespace shell {

class CompanySession;

namespace forms {

struct PriceListRow;

// "Items Pricing": the prices of every item in one price list, in one grid.
class ItemPricingWindow : public QWidget {
    Q_OBJECT

public:
    explicit ItemPricingWindow(CompanySession& session, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void priceListChanged();
    void loadPrices();
    void showRows(const std::vector<PriceListRow>& rows);
    std::vector<PriceListRow> shownRows() const;
    void updateHistory();
    void save();

    CompanySession& session_;
    finder::Finder finder_;
    QLineEdit* txtPriceList_;
    QLineEdit* txtPriceListName_;
    widgets::DataGrid* grdDetail_;
    widgets::ClsGrid cells_;
    QPushButton* cmdSave_;
    // The list the grid shows.
    QString loaded_;
};

}  // namespace forms

}  // namespace shell
