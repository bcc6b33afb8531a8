#pragma once

#include "addon/calculator_engine.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

namespace addon {

// The "Kestrix Calculator" window. The program has one: its operands,
// pending operator and memory are found again at every opening, whatever
// field it is opened for.
class CalculatorWindow : public QDialog {
    Q_OBJECT

public:
    using PasteTarget = std::function<void(const QString&)>;

    static CalculatorWindow& instance();

    // Shows the window modally with `text` on the display; "&Paste" hands the
    // display to `paste` and closes, "&Close" and Esc leave the field alone.
    void openFor(const QString& text, PasteTarget paste);

    const CalculatorEngine& engine() const { return engine_; }
    // A key by its caption ("7", "+", "C&A", "&Paste" ...), as a click does.
    void press(const QString& caption);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CalculatorWindow();

    QPushButton* addKey(const QString& caption, int row, int column, std::function<void()> action,
                        const QString& tip = {});
    void run(const std::function<void()>& action);
    void paste();
    bool typed(QChar character);

    CalculatorEngine engine_;
    PasteTarget paste_;
    QLineEdit* display_ = nullptr;
    QLineEdit* indicator_ = nullptr;
};

}  // namespace addon
