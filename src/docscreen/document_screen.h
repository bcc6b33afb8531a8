#pragma once

#include "common/inventory.h"
#include "core/decimal.h"
#include "database/document_number.h"
#include "database/item_by_any_code.h"
#include "finder/finder.h"
#include "finder/lookup.h"
#include "platform/prompts/message_options.h"
#include "widgets/field_validator.h"
#include "widgets/form_builder.h"
#include "widgets/module_control.h"
#include "widgets/screen_messages.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>

class QLineEdit;
class QPushButton;

namespace common {
struct ReportLaunch;
}

namespace costing {
class ItemCost;
}
namespace widgets {
class DataGrid;
class DatePicker;
class LineTable;
}  // namespace widgets

namespace docscreen {

class LineLookups;

// What a document screen gives the frame: its values where the frame's
// steps are alike and differ only in them.
struct FrameValues {
    QString title;                 // the host window's caption ("Purchase Orders"); empty keeps the host's
    QSize designTwips;             // the control's design size
    QString columnsKey;            // GridLayoutStore key of the grid's widths
    QString headerTable;           // the documents' header table ("POH")
    QString documentCaption;       // the document lookup's caption
    std::set<int> numericColumns;  // columns that take digits, '-' and '.' only
    bool plusAccepted = false;     // '+' too, for the keyboard add-on's calculator
    bool searchOnRightClick = false;
    bool sortOnHeadingClick = false;
    bool costsLines = false;       // keeps a cost engine
    bool unknownUnitStays = false; // a unit the item lacks stays as typed (conversion 1)
    bool itemCodeOnly = false;     // a line's item is found by its item code alone, no barcode
    // F5 opens the lookup of the number and location boxes and of the item and unit cells.
    bool lookupsOnF5 = false;
    bool itemSetsUnit = false;     // a found item puts its stock unit and 1 on the line, whatever it held
    // The header's location column ("FromLocID" for transfers).
    QString locationColumn = QStringLiteral("LocID");
    // The item lookup lists the stock of the screen's location (CurrentStock).
    bool itemsInStock = false;
    // Attaches the keyboard add-on (Enter to the next box, the calculator).
    bool keyboardAddon = true;
};

// The frame of the document screens (purchase order, requisition,
// consumption, gate pass): a header above a grid of item lines, totals,
// and the Add/Save, Delete and Close row. It owns the life cycle (set-up on
// first focus, design size, widths saved when the focus leaves, closing),
// the clearing in entry and editing mode, the next number, the document and
// location lookups and the checks on leaving their boxes, and the line entry
// of the first five columns (Item Code, Description, Unit, Conversion,
// Qty.). A screen derives, gives its values, its typed lines and the
// hooks below, and lays out its fields with form().
class DocumentScreen : public widgets::ModuleControl {
    Q_OBJECT
    Q_PROPERTY(bool AllowEdit MEMBER allowEdit_)
    Q_PROPERTY(core::Decimal TaxRate MEMBER taxRate_)
    Q_PROPERTY(core::Decimal TaxRateAdditional MEMBER taxRateAdditional_)
    Q_PROPERTY(bool m_Sort MEMBER m_Sort)
    Q_PROPERTY(QString m_search MEMBER m_search)

public:
    // The shared line columns.
    enum LineColumn { ItemCode = 0, Description = 1, Unit = 2, Conversion = 3, Quantity = 4 };

    ~DocumentScreen() override;

    QLineEdit* txtLocID = nullptr;
    QPushButton* cmdFindLoc = nullptr;
    QLineEdit* txtLocName = nullptr;
    QLineEdit* txtDocNo = nullptr;
    QPushButton* cmdFindDoc = nullptr;
    QPushButton* cmdNew = nullptr;
    widgets::DatePicker* dtpDocDate = nullptr;
    widgets::DataGrid* grdDetail = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;

    bool m_Sort = false;
    // The search text of the lines marked "Search".
    QString m_search;

    bool allowEdit() const { return allowEdit_; }

protected:
    DocumentScreen(FrameValues values, widgets::LineTable& lines, QWidget* parent);

    // The screen's part of the steps, each where the frame's runs it.
    // Set-up, after the grid is built.
    virtual void screenDefaults() {}
    // Clearing: the screen's own header fields.
    virtual void resetHeader() {}
    virtual void computeTotals() = 0;
    // Reads the document into the screen; false when there is none.
    virtual bool loadDocument(std::int32_t docNo) = 0;
    // After a load found the document: Save and Delete enabled.
    virtual void documentLoaded();
    // The scope of NextDocNo; the header table per location by default.
    virtual database::NumberScope numberScope() const;
    // The document lookup: the header table's numbers (its second column),
    // of the one location a bound user works at, by default.
    virtual finder::Lookup documentFinderLookup();
    // Leaving the location box: its name looked up, and another location
    // starts a new document, by default; false keeps the focus.
    virtual bool checkLocation();
    // The date a cleared document starts with: today's by default.
    virtual void resetDate();
    // After LookupItem's steps: the item found, or nothing for an unknown code.
    virtual void itemLookedUp(const std::optional<database::FoundItem>&) {}
    virtual void unitLookedUp() {}
    // A committed cell of a column the frame has no rule for.
    virtual void cellChanged(int) {}
    // Before the grid writes the current line; false keeps it in edit.
    virtual bool lineMayBeCommitted() { return validateLine(); }
    // A number whose document the load did not give.
    virtual void documentNotLoaded();

    widgets::FormBuilder& form() { return form_; }
    // The places of the frame's pairs: location box and button, number box
    // with its lookup and New button.
    QWidget* locationPlace() const { return locationPlace_; }
    QWidget* docNoPlace() const { return docNoPlace_; }

    void clearForm();
    // After a save that stored the document: Save disabled, the screen
    // cleared, the focus on the number box when it is enabled, else on the
    // date box when it is, else on `otherwise`.
    void documentSaved(QWidget* otherwise);
    // After a delete, confirmed or not: cleared, Delete disabled, the focus
    // on the number box.
    void documentDeleted();
    // Tells the user why a document or line is refused (titled with the
    // host's caption unless a title is given) and puts the focus on `focus`
    // when it is given and enabled.
    void refuse(const QString& message, platform::MessageIcon icon, const QString& title, QWidget* focus);
    std::int32_t nextDocNo() const;
    // After a load: Save and Delete enabled while `pending` holds; a failure
    // to tell is the handler's error box naming IsPending of `controlName`.
    void followPending(const std::function<bool()>& pending, const QString& controlName);
    // Previews a report on the screen's connection; a failure is told in a
    // box titled "error".
    void previewReport(const common::ReportLaunch& launch);
    // In editing mode, once the user agrees: `remove` deletes the document
    // and gives why not (a refusal's message and icon), nothing when done;
    // a failure is told titled "Delete Error".
    template <class Refusal>
    void deleteAfterAsking(const std::function<std::optional<Refusal>()>& remove)
    {
        if (!txtDocNo->isEnabled() || !widgets::confirm(this, "Are you sure you want to delete?", "Delete"))
            return;
        std::optional<Refusal> refusal;
        if (!widgets::guarded(this, [&] { refusal = remove(); }, "Delete Error"))
            return;
        if (refusal)
            refuse(refusal->message, refusal->icon, {}, txtDocNo);
        else
            documentDeleted();
    }
    // The location of the document cleared or loaded last.
    std::int32_t documentLocation() const { return documentLocation_; }
    bool validateLocation();
    void lookupItem();
    void lookupUnitConversion();
    bool validateLine();
    // A further grid of item lines with the same line entry (lookups, unit
    // conversion, key filter, line check), its widths kept under its own key.
    void addLineGrid(widgets::DataGrid* grid, widgets::LineTable& lines, const QString& columnsKey);
    // The grid whose line the routines and hooks work on now.
    widgets::DataGrid* lineGrid() const { return lineGrid_; }

    // The number the box's text begins with (0 for none).
    static std::int32_t boxNumber(const QLineEdit* box);
    // The sum of one column over the stored lines, as "#,##0.00" shows it.
    core::Decimal columnTotal(int col) const;
    QString caption() const;
    common::Inventory& inventory() { return inventory_; }
    costing::ItemCost* itemCost() const { return itemCost_.get(); }
    bool saveInOneTransaction() const { return saveOnCommit_; }
    finder::Finder& lookupFinder() { return finder_; }
    widgets::FieldValidator& validator() { return validator_; }
    // The numeric column in which '+' was last typed; 0 before any.
    int calculatorColumn() const { return calculatorColumn_; }
    // Asks for a description and marks the lines whose description holds it
    // (the right click's search, or a screen's own menu).
    void askSearch();

    void setUp() override;

private:
    void setupGrid();
    void connectLineEntry(widgets::DataGrid* grid, widgets::LineTable& lines);
    bool checkDocNo();
    void lookUpCell(int col);
    void afterCellUpdate(int col);
    bool filterKey(QKeyEvent* event);
    LineLookups* lineLookups();
    // The stock unit of the item the current line names; empty for none.
    QString lineStockUnit();

    FrameValues values_;
    widgets::LineTable& lines_;
    widgets::DataGrid* lineGrid_ = nullptr;
    widgets::FormBuilder form_;
    QWidget* locationPlace_ = nullptr;
    QWidget* docNoPlace_ = nullptr;
    bool allowEdit_ = false;
    core::Decimal taxRate_;
    core::Decimal taxRateAdditional_;
    bool saveOnCommit_ = false;
    int calculatorColumn_ = 0;
    // The location the cleared document belongs to, and the document loaded.
    std::int32_t documentLocation_ = 0;
    std::int32_t loadedDocNo_ = 0;
    common::Inventory inventory_;
    std::unique_ptr<costing::ItemCost> itemCost_;
    std::unique_ptr<LineLookups> lineLookups_;
    finder::Finder finder_;
    widgets::FieldValidator validator_;
};

}  // namespace docscreen
