/*
 * Puts a modal window around a CalculatorEngine, which holds the real state; the two text fields
 * only mirror it. Pad clicks and typed characters take one path: a typed character is turned into
 * a click on the matching button, and the click runs an engine action through run(), which reports
 * a failure and refreshes both fields. Direct edits such as Ctrl+V go the other way, from the
 * field into the engine. The window is reused, so openFor() replaces the display and the paste
 * target, while memory and any pending operator carry over from the last use.
 */
#include "addon/calculator_window.h"

#include "core/error.h"
#include "platform/prompts/prompts.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace addon {

namespace {

using Operator = CalculatorEngine::Operator;

// A key of the calculator's pad.
constexpr QSize kKeySize(44, 28);

}  // namespace

CalculatorWindow& CalculatorWindow::instance()
{
    // Made on first use and kept for the program's life; deleted when the
    // event loop ends, before the application object goes.
    static QPointer<CalculatorWindow> window;
    // The guarded pointer turns null when the window is deleted, so a late call makes a new one
    // instead of using a dead object.
    if (!window) {
        window = new CalculatorWindow;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, window.data(),
                         &QObject::deleteLater);
    }
    return *window;
}

CalculatorWindow::CalculatorWindow()
{
    setWindowTitle(QStringLiteral("Kestrix Calculator"));
    setWindowModality(Qt::ApplicationModal);
    auto* keys = new QGridLayout(this);
    keys->setSpacing(4);

    display_ = new QLineEdit(this);
    display_->setObjectName(QStringLiteral("txtDisplay"));
    display_->setAlignment(Qt::AlignRight);
    display_->installEventFilter(this);
    // What changes the text without a typed character (Ctrl+V, Delete, the
    // context menu) changes the engine's display too: there is one display.
    connect(display_, &QLineEdit::textEdited, this, [this](const QString& text) { engine_.setDisplay(text); });
    keys->addWidget(display_, 0, 0, 1, 5);

    // Shows the operator waiting for its second operand. It never takes focus, so typing stays
    // with the display.
    indicator_ = new QLineEdit(this);
    indicator_->setObjectName(QStringLiteral("txtM"));
    indicator_->setReadOnly(true);
    indicator_->setFocusPolicy(Qt::NoFocus);
    indicator_->setFixedWidth(kKeySize.width());
    keys->addWidget(indicator_, 1, 0);

    addKey(QStringLiteral("M+"), 1, 1, [this] { engine_.memoryAdd(); });
    addKey(QStringLiteral("M-"), 1, 2, [this] { engine_.memorySubtract(); });
    addKey(QStringLiteral("MR"), 1, 3, [this] { engine_.memoryRecall(); });
    addKey(QStringLiteral("BS"), 1, 4, [this] { engine_.backspace(); }, QStringLiteral("Backspace"));
    // Listed in pad order, three to a row from row 2: "4" at i = 3 lands in row 3, column 0, and
    // "3" at i = 8 in row 4, column 2.
    const QString digits = QStringLiteral("789456123");
    for (int i = 0; i < digits.size(); ++i) {
        const QChar digit = digits[i];
        addKey(QString(digit), 2 + i / 3, i % 3, [this, digit] { engine_.digit(digit); });
    }
    addKey(QStringLiteral("0"), 5, 0, [this] { engine_.digit(u'0'); });
    addKey(QStringLiteral("."), 5, 1, [this] { engine_.digit(u'.'); });
    addKey(QStringLiteral("/"), 2, 3, [this] { engine_.applyOperator(Operator::Divide); });
    addKey(QStringLiteral("*"), 3, 3, [this] { engine_.applyOperator(Operator::Multiply); });
    addKey(QStringLiteral("-"), 4, 3, [this] { engine_.applyOperator(Operator::Subtract); });
    addKey(QStringLiteral("+"), 5, 2, [this] { engine_.applyOperator(Operator::Add); });
    addKey(QStringLiteral("%"), 2, 4, [this] { engine_.percent(); });
    addKey(QStringLiteral("-/+"), 3, 4, [this] { engine_.negate(); });
    addKey(QStringLiteral("C"), 4, 4, [this] { engine_.clear(); }, QStringLiteral("Clear"));
    // A button reads a single "&" as a shortcut mark, so it is doubled to show as "C&A"; press()
    // allows for that.
    addKey(QStringLiteral("C&&A"), 5, 4, [this] { engine_.clearAll(); }, QStringLiteral("Clear All"));
    QPushButton* equals = addKey(QStringLiteral("="), 5, 3, [this] { engine_.equals(); });
    // Enter in the display clicks this key. Every other button has autoDefault off, so none takes
    // Enter over when it gets focus.
    equals->setDefault(true);

    auto* pasteKey = new QPushButton(QStringLiteral("&Paste"), this);
    pasteKey->setToolTip(QStringLiteral("Paste to Parent Control"));
    pasteKey->setAutoDefault(false);
    connect(pasteKey, &QPushButton::clicked, this, &CalculatorWindow::paste);
    keys->addWidget(pasteKey, 6, 0, 1, 2);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    keys->addWidget(close, 6, 2, 1, 3);
    // Comes last, since the size hint takes in only the widgets already in the layout.
    setFixedSize(sizeHint());
}

// Needs the grid layout already set on the window, as the cast below relies on it. Keys refuse
// focus so that a click leaves the cursor in the display.
QPushButton* CalculatorWindow::addKey(const QString& caption, int row, int column, std::function<void()> action,
                                      const QString& tip)
{
    auto* key = new QPushButton(caption, this);
    key->setToolTip(tip);
    key->setAutoDefault(false);
    key->setFocusPolicy(Qt::NoFocus);
    key->setFixedSize(kKeySize);
    connect(key, &QPushButton::clicked, this, [this, action] { run(action); });
    static_cast<QGridLayout*>(layout())->addWidget(key, row, column);
    return key;
}

// After a failure the fields are refreshed too, because the engine has by then changed its
// display: usually emptied it, or left "-" there after a failed operator key.
void CalculatorWindow::run(const std::function<void()>& action)
{
    try {
        action();
    } catch (const core::Error& error) {
        platform::Prompts::message(error.description(), QStringLiteral("Calculate"), platform::MessageIcon::Critical);
    }
    // setText() does not emit textEdited, so this does not feed back into the engine.
    display_->setText(engine_.display());
    indicator_->setText(engine_.indicator());
    display_->setFocus();
    // Moves the cursor to the end without selecting, so text pasted next is appended.
    display_->end(false);
}

void CalculatorWindow::openFor(const QString& text, PasteTarget paste)
{
    paste_ = std::move(paste);
    engine_.setDisplay(text);
    display_->setText(text);
    indicator_->setText(engine_.indicator());
    display_->setFocus();
    display_->end(false);
    // Blocks until the window closes. The target is dropped only afterwards, because paste() calls
    // it while this is still running.
    exec();
    paste_ = nullptr;
}

void CalculatorWindow::paste()
{
    // Hands over the display's text as it stands; a pending operation is not worked out first.
    if (paste_)
        paste_(engine_.display());
    accept();
}

void CalculatorWindow::press(const QString& caption)
{
    const QString wanted = caption == u"C&A" ? QStringLiteral("C&&A") : caption;
    // Captions are compared whole, so "C" does not also match "C&&A". A caption with no button
    // does nothing.
    for (QPushButton* key : findChildren<QPushButton*>()) {
        if (key->text() == wanted) {
            key->click();
            return;
        }
    }
}

bool CalculatorWindow::typed(QChar character)
{
    static const QString keys = QStringLiteral("%*+-/.0123456789");
    if (keys.contains(character))
        press(QString(character));
    else if (character == u'A' || character == u'a')
        press(QStringLiteral("C&A"));
    else if (character == u'C' || character == u'c')
        press(QStringLiteral("C"));
    // Claims every character, matched or not, so a stray letter such as "x" is swallowed instead
    // of landing in the display.
    return true;
}

bool CalculatorWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != display_ || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    // Typed characters act as keys and never reach the display; Enter and
    // Esc go on to the default and cancel buttons.
    auto* key = static_cast<QKeyEvent*>(event);
    // Tested before the text, since Backspace yields a control character that the check below
    // would pass on to the field, bypassing the engine's key.
    if (key->key() == Qt::Key_Backspace) {
        press(QStringLiteral("BS"));
        return true;
    }
    const QString text = key->text();
    // Arrows give no text, and Enter and Ctrl+V give control characters, so all of these keep
    // their usual effect in the field or the dialog.
    if (text.isEmpty() || !text.front().isPrint())
        return QDialog::eventFilter(watched, event);
    return typed(text.front());
}

}  // namespace addon
