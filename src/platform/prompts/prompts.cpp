/*
 * Holds the one current Prompts object and forwards the static calls to it. install() has to come
 * before the first prompt, since instance() throws while the holder is empty.
 */
#include "platform/prompts/prompts.h"

#include "core/error.h"

namespace platform {

namespace {

// Prompts belong to the GUI thread only, so no lock guards them.
std::unique_ptr<Prompts>& current()
{
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised.
    static std::unique_ptr<Prompts> prompts;
    return prompts;
}

}  // namespace

Prompts& Prompts::instance()
{
    if (!current())
        throw core::Error(QStringLiteral("No prompts are installed to show a message box."));
    return *current();
}

// Ownership passes both ways: a caller that drops the result destroys the previous prompts, and
// references from instance() to them then dangle. Passing null leaves none installed.
std::unique_ptr<Prompts> Prompts::install(std::unique_ptr<Prompts> prompts)
{
    return std::exchange(current(), std::move(prompts));
}

MessageAnswer Prompts::message(const QString& text, const QString& title, MessageIcon icon,
                               MessageButtons buttons, int defaultButton)
{
    return instance().showMessage(text, title, icon, buttons, defaultButton);
}

std::optional<QString> Prompts::inputBox(const QString& prompt, const QString& title,
                                         const QString& defaultText)
{
    return instance().askText(prompt, title, defaultText);
}

QString Prompts::openFile(const QString& title, const QString& folder, const QString& filter)
{
    return instance().askOpenFile(title, folder, filter);
}

QString Prompts::saveFile(const QString& title, const QString& suggested, const QString& filter)
{
    return instance().askSaveFile(title, suggested, filter);
}

QString Prompts::chooseFolder(const QString& title, const QString& folder)
{
    return instance().askFolder(title, folder);
}

}  // namespace platform
