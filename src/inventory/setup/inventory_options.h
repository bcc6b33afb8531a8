#pragma once

#include <QString>

#include <array>
#include <optional>

namespace inventory {

// The books of the documents that post, in the order the options save them.
enum class OptionBook { Purchases, Productions, Returns, Consumptions, Transfers, Sales, PaymentReceipts,
                        POSAdjustments, Assemblies };
inline constexpr int kOptionBooks = 9;

// The one row of ICSETUP as the options screen edits it. Lists hold their
// index; flags are 0/1; the percentage is kept as typed.
struct InventoryOptions {
    QString companyId;
    std::array<QString, 3> segmentNames;
    QString optionFour;
    QString optionFive;
    int costingMethod = 2;  // moving average
    int accountLink = 1;    // segment 2
    std::array<QString, kOptionBooks> books;
    std::optional<int> currentLocation;
    bool allowLocation = false;
    bool currentDateOnly = false;
    bool allowNegative = false;
    bool errorOnEmptySerial = false;
    bool noPost = false;
    QString withholdingAccount;
    QString withholdingPercent;
};

}  // namespace inventory
