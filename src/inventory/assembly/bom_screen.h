#pragma once

#include "inventory/assembly/bom_document.h"
#include "docscreen/document_screen.h"
#include "widgets/typed_lines.h"

#include <memory>

namespace widgets {
class CodeEdit;
}

namespace inventory::assembly {

class BomStore;

// The bill of materials screen (QvICASMB.ctlBOM) on the document screen
// frame without its location and date: a finished item over the lines of
// its components (Qty above 0) and by-products (below 0). The number box
// is the bill number. Checks, numbering and saving are the store's.
class BomScreen : public docscreen::DocumentScreen {
    Q_OBJECT

public:
    static constexpr const char* kProgId = "QvICASMB.ctlBOM";

    explicit BomScreen(QWidget* parent = nullptr);
    ~BomScreen() override;

    widgets::TypedLines<BomLine>& lines() { return lines_; }

    widgets::CodeEdit* txtItemID = nullptr;
    QPushButton* cmdItemFind = nullptr;
    QLineEdit* txtDesc = nullptr;
    QLineEdit* txtUnit = nullptr;

protected:
    void setUp() override;
    void resetHeader() override;
    void resetDate() override {}
    void computeTotals() override {}
    bool loadDocument(std::int32_t bomId) override;
    database::NumberScope numberScope() const override;
    finder::Lookup documentFinderLookup() override;
    bool lineMayBeCommitted() override;

private:
    bool checkItem();
    void save();
    void remove();
    void showRefusal(const AssemblyRefusal& refusal);

    widgets::TypedLines<BomLine> lines_;
    std::unique_ptr<BomStore> store_;
};

}  // namespace inventory::assembly
