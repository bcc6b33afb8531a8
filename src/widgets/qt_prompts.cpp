/*
 * Answers the program's prompts with Qt's message, input and file dialogs. Each call blocks until
 * the user has answered or closed the dialog. For a message, the answers and the buttons made from
 * them are kept in two lists of the same order, so an index leads from the clicked button back to
 * its answer.
 */
#include "widgets/qt_prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace widgets {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {

QString labelOf(MessageAnswer answer)
{
    switch (answer) {
    case MessageAnswer::Ok:
        return QCoreApplication::translate("QtPrompts", "OK");
    case MessageAnswer::Cancel:
        return QCoreApplication::translate("QtPrompts", "Cancel");
    case MessageAnswer::Yes:
        return QCoreApplication::translate("QtPrompts", "&Yes");
    case MessageAnswer::No:
        return QCoreApplication::translate("QtPrompts", "&No");
    case MessageAnswer::Retry:
        return QCoreApplication::translate("QtPrompts", "&Retry");
    case MessageAnswer::Abort:
        return QCoreApplication::translate("QtPrompts", "&Abort");
    case MessageAnswer::Ignore:
        return QCoreApplication::translate("QtPrompts", "&Ignore");
    }
    // The switch has no default case, so a compiler can warn about an answer without a label; such
    // a value gets an empty one.
    return {};
}

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None:
        return QMessageBox::NoIcon;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QWidget* owner()
{
    // Null when no window of the program is active; the dialog then opens without a parent.
    return QApplication::activeWindow();
}

}  // namespace

MessageAnswer QtPrompts::showMessage(const QString& text, const QString& title, MessageIcon icon,
                                     MessageButtons buttons, int defaultButton)
{
    QMessageBox box(qtIcon(icon), title, text, QMessageBox::NoButton, owner());
    // One role for all buttons keeps them in the order added; the box's own
    // roles would let the desktop reorder them.
    const QList<MessageAnswer> answers = platform::answersOf(buttons);
    QList<QPushButton*> shown;
    for (const MessageAnswer answer : answers)
        shown.append(box.addButton(labelOf(answer), QMessageBox::ActionRole));
    // The index counts from 0, and one outside the list falls back to the first button: of three
    // buttons, 1 picks the second and 5 the first. first() is evaluated in either case, so the
    // list must not be empty.
    box.setDefaultButton(shown.value(defaultButton, shown.first()));
    // As on Windows, only a box with Cancel or a lone OK closes without a click.
    if (answers.contains(MessageAnswer::Cancel) || buttons == MessageButtons::Ok)
        box.setEscapeButton(shown.at(answers.indexOf(platform::closedAnswer(buttons))));
    // The result of exec() is not used, because for buttons added with a text of their own it is
    // not a standard button code.
    box.exec();
    // Closing with Esc reports the escape button if one is set, which is found here like a click.
    // Where no listed button was clicked the index is -1, and closedAnswer() decides.
    const qsizetype clicked = shown.indexOf(box.clickedButton());
    return clicked < 0 ? platform::closedAnswer(buttons) : answers.at(clicked);
}

std::optional<QString> QtPrompts::askText(const QString& prompt, const QString& title,
                                          const QString& defaultText)
{
    bool accepted = false;
    const QString text = QInputDialog::getText(owner(), title, prompt, QLineEdit::Normal, defaultText,
                                               &accepted);
    // The flag tells cancelling from an empty text that the user accepted; the text alone could
    // not.
    if (!accepted)
        return std::nullopt;
    return text;
}

QString QtPrompts::askOpenFile(const QString& title, const QString& folder, const QString& filter)
{
    // Cancelling gives an empty string, as it does in the two methods below.
    return QFileDialog::getOpenFileName(owner(), title, folder, filter);
}

QString QtPrompts::askSaveFile(const QString& title, const QString& suggested, const QString& filter)
{
    // No options are passed, so the dialog asks for confirmation when the chosen file already
    // exists.
    return QFileDialog::getSaveFileName(owner(), title, suggested, filter);
}

QString QtPrompts::askFolder(const QString& title, const QString& folder)
{
    return QFileDialog::getExistingDirectory(owner(), title, folder);
}

}  // namespace widgets
