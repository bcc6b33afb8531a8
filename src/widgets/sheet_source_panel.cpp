/*
 * Leads an import from workbook to checked rows: browse puts the chosen path in the file box,
 * fillSheets lists the sheets, and fillData reads the chosen one, fills the grid and compares its
 * headings with the required columns. With readOnChoose a listing that finds sheets goes straight
 * on to the read; otherwise fillData waits for the Get Data button. Each read makes a new constant
 * Sheet, shared by the panel and the grid's source, so the source's rows stay alive when the panel
 * takes a newer one.
 */
#include "widgets/sheet_source_panel.h"

#include "core/error.h"
#include "platform/prompts/prompts.h"
#include "platform/spreadsheet/workbook.h"
#include "widgets/data_grid.h"
#include "widgets/grid_column.h"
#include "widgets/grid_source.h"
#include "widgets/override_cursor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace widgets {

namespace {

// The rows of a read sheet, as the grid shows them.
class SheetRowsSource : public GridSource {
public:
    explicit SheetRowsSource(std::shared_ptr<const platform::Sheet> sheet) : sheet_(std::move(sheet)) {}

    int rowCount() const override { return static_cast<int>(sheet_->rows.size()); }
    int columnCount() const override { return static_cast<int>(sheet_->headings.size()); }
    QVariant value(int row, int col) const override
    {
        // row must be below rowCount(), as it indexes the vector directly.
        return sheet_->rows[static_cast<std::size_t>(row)].cell(col).shown();
    }
    QString columnName(int col) const override { return sheet_->headings[col]; }

private:
    std::shared_ptr<const platform::Sheet> sheet_;
};

}  // namespace

// Two required headings may share one shown name, which is then listed once even if both are
// absent.
QStringList missingColumns(const platform::Sheet& sheet, const std::vector<RequiredColumn>& required)
{
    QStringList missing;
    for (const RequiredColumn& column : required) {
        if (!sheet.hasColumn(column.heading) && !missing.contains(column.shown))
            missing << column.shown;
    }
    return missing;
}

SheetSourcePanel::SheetSourcePanel(SheetSourceOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options))
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    txtFile_ = new QLineEdit(this);
    txtFile_->setObjectName(QStringLiteral("txtFile"));
    cmdBrowse_ = new QPushButton(QStringLiteral("..."), this);
    cmdBrowse_->setObjectName(QStringLiteral("cmdBrowse"));
    cboSheet_ = new QComboBox(this);
    cboSheet_->setObjectName(QStringLiteral("cboSheet"));
    cboMissingCols_ = new QComboBox(this);
    cboMissingCols_->setObjectName(QStringLiteral("cboMissingCols"));
    lblStatus_ = new QLabel(options_.initialStatus, this);
    lblStatus_->setObjectName(QStringLiteral("lblStatus"));

    layout->addWidget(new QLabel(QStringLiteral("Select Microsoft Excel File:"), this), 0, 0);
    layout->addWidget(txtFile_, 0, 1, 1, 2);
    layout->addWidget(cmdBrowse_, 0, 3);
    layout->addWidget(new QLabel(QStringLiteral("Sheet Name:"), this), 1, 0);
    layout->addWidget(cboSheet_, 1, 1);
    if (!options_.readOnChoose) {
        cmdRef_ = new QPushButton(QStringLiteral("Get Data"), this);
        cmdRef_->setObjectName(QStringLiteral("cmdRef"));
        layout->addWidget(cmdRef_, 1, 2);
        connect(cmdRef_, &QPushButton::clicked, this, &SheetSourcePanel::fillData);
    }
    layout->addWidget(new QLabel(QStringLiteral("Missing Columns:"), this), 2, 0);
    layout->addWidget(cboMissingCols_, 2, 1);
    int row = 3;
    // The status line takes row 3, or row 4 when the grid sits in row 3. With gridInPanel false
    // the grid is made but given no place here, so the window must lay it out.
    if (options_.showGrid) {
        grid_ = new DataGrid(this);
        grid_->setObjectName(options_.gridName);
        if (options_.gridInPanel)
            layout->addWidget(grid_, row++, 0, 1, 4);
    }
    layout->addWidget(lblStatus_, row, 0, 1, 4);

    connect(cmdBrowse_, &QPushButton::clicked, this, &SheetSourcePanel::browse);
    // A user's pick reads at once. setCurrentIndex does not emit activated, which is why
    // fillSheets calls fillData itself.
    if (options_.readOnChoose)
        connect(cboSheet_, &QComboBox::activated, this, &SheetSourcePanel::fillData);
}

SheetSourcePanel::~SheetSourcePanel() = default;

QString SheetSourcePanel::chosenFile() const
{
    return txtFile_->text();
}

QString SheetSourcePanel::chosenSheet() const
{
    return cboSheet_->currentText();
}

// With plainErrors the procedure and window name do not appear in the text.
void SheetSourcePanel::showFailure(const core::Error& error, const QString& procedure)
{
    const QString text = options_.plainErrors
                             ? error.description()
                             : core::errorMessage(error, procedure, core::ObjectKind::Form, options_.windowName);
    platform::Prompts::message(text, QStringLiteral("Error"), platform::MessageIcon::Critical);
}

void SheetSourcePanel::setStatus(const QString& text)
{
    lblStatus_->setText(text);
}

void SheetSourcePanel::browse()
{
    const QString chosen = platform::Prompts::openFile(QStringLiteral("Open"), txtFile_->text(), platform::sheetFileFilter());
    // An empty answer leaves the file box, the sheet list and the last read as they are.
    if (chosen.isEmpty())
        return;
    txtFile_->setText(chosen);
    fillSheets();
}

void SheetSourcePanel::fillSheets()
{
    QStringList names;
    try {
        // The names are read before the list is cleared, so a failed listing keeps the old
        // entries, although browse has already put the new path in the file box.
        names = platform::sheetNames(txtFile_->text());
    } catch (const core::Error& error) {
        showFailure(error, QStringLiteral("FillSheets"));
        return;
    }
    cboSheet_->clear();
    cboSheet_->addItems(names);
    if (names.isEmpty())
        return;
    // Of three sheets this selects index 2, or index 0 without preselectLast.
    cboSheet_->setCurrentIndex(options_.preselectLast ? static_cast<int>(names.size()) - 1 : 0);
    if (options_.readOnChoose)
        fillData();
}

void SheetSourcePanel::fillData()
{
    std::shared_ptr<const platform::Sheet> sheet;
    {
        const OverrideCursor busy;
        try {
            // Thrown inside the try, so a missing choice is reported the same way as a failed
            // read.
            if (cboSheet_->currentIndex() < 0)
                throw core::Error(QStringLiteral("No sheet is chosen."));
            sheet = std::make_shared<const platform::Sheet>(platform::readSheet(txtFile_->text(), cboSheet_->currentText()));
        } catch (const core::Error& error) {
            showFailure(error, QStringLiteral("FillData"));
            return;
        }
    }
    // Reached after a successful read; a failure above returns first and keeps the former sheet,
    // grid, missing list and button state.
    sheet_ = sheet;
    if (grid_) {
        QList<GridColumn> columns;
        for (const QString& heading : sheet->headings)
            columns << GridColumn::text(heading, 1400).lock();
        grid_->setColumns(columns);
        grid_->setSource(std::make_unique<SheetRowsSource>(sheet));
    }
    // Without a callback no column is required, so nothing can be missing and the action button is
    // enabled.
    const QStringList missing = missingColumns(*sheet, required_ ? required_() : std::vector<RequiredColumn>{});
    cboMissingCols_->clear();
    cboMissingCols_->addItems(missing);
    if (action_)
        action_->setEnabled(missing.isEmpty());
    lblStatus_->setText(missing.isEmpty() ? QStringLiteral("%1 record(s).").arg(sheet->rows.size())
                                          : QStringLiteral("Missing Columns Found."));
    // Sent last, also when columns are missing, so a listener finds the grid, button and status up
    // to date and can replace the status text through setStatus.
    emit sheetRead();
}

}  // namespace widgets
