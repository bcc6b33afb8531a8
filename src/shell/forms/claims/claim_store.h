#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace shell::forms {

// One claim of Complaints as head office sees it; the list codes as stored
// (Title from 0, Type and DocStatus from 1).
struct Claim {
    int docId = 0;
    QDate docDate;
    std::optional<int> title;
    QString customer;
    QString contact;
    QString billNo;
    int branchId = 0;
    int type = 1;
    QString customerRemarks;
    QString managerRemarks;
    QString headOfficeRemarks;
    QDate approximateDate;
    int action = 1;
    bool complete = false;
};

class ClaimStore {
public:
    static std::optional<Claim> load(db::Connection& connection, int docId);
    // Writes head office's fields (HoStatus 1, AudtDate now) in one
    // statement that finds only an open claim. Refuses a claim without a
    // title, type or action of the lists, a location not in ICLOC, one no
    // longer there and one completed meanwhile, writing nothing.
    static void save(db::Connection& connection, const Claim& claim);
    // Marks the claim complete; false when it was complete already or is
    // no longer there (nothing changed).
    static bool complete(db::Connection& connection, int docId);
};

}  // namespace shell::forms
