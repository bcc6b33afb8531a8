#pragma once

#include <QString>

namespace security {

// The reversible character shift kept on the security store's text fields.
// The stored form is: the character of code k1, the text's characters
// shifted by k1 - k2 in reverse order, then the character of code k2.
// Codes are Unicode code points; a shift that would leave the valid code
// points wraps around (surrogates skipped), so every text reads back.
struct ScrambleKeys {
    int k1 = 7;  // 1 to 15
    int k2 = 0;  // 0 to 10
};

ScrambleKeys randomScrambleKeys();

QString scrambleText(const QString& text);
QString scrambleText(const QString& text, ScrambleKeys keys);
QString unscrambleText(const QString& stored);

}  // namespace security
