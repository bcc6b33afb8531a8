/*
 * Checks amounts as text, once while they are typed and again when they are read, with
 * numberState() as the shared rule. The second check is needed because a validator does not stop
 * text set by code.
 */
#include "widgets/number_box.h"

#include "core/error.h"
#include "widgets/screen_boxes.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QValidator>

namespace widgets {

namespace {

// What an amount may look like while it is typed; Acceptable once it is one.
QValidator::State numberState(const QString& text)
{
    // Empty text and a lone "-" match, since typing passes through them. Commas may stand anywhere
    // before the point and are dropped before parsing, so "1,50" is parsed as "150".
    static const QRegularExpression begun(QStringLiteral("^\\s*-?[0-9,]*(\\.[0-9]*)?\\s*$"));
    if (!begun.match(text).hasMatch())
        return QValidator::Invalid;
    return core::Decimal::parse(QString(text).remove(u',')) ? QValidator::Acceptable : QValidator::Intermediate;
}

class NumberValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override { return numberState(input); }
};

}  // namespace

QLineEdit* numberBox(QWidget* parent, const char* name, int width)
{
    QLineEdit* box = typedBox(parent, name, width);
    box->setValidator(new NumberValidator(box));
    return box;
}

std::optional<core::Decimal> boxNumber(const QLineEdit& box, const QString& label)
{
    const QString text = box.text().trimmed();
    // Comes before the state check, which would report an empty box as an error.
    if (text.isEmpty())
        return std::nullopt;
    if (numberState(text) != QValidator::Acceptable)
        throw core::Error(QStringLiteral("%1 must be a number.").arg(label));
    return core::Decimal::parse(QString(text).remove(u','));
}

}  // namespace widgets
