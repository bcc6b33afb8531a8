/*
 * Builds the chart of accounts as a flat list of keyed nodes and maps a node's key back to the
 * setup window that edits it. The list runs from the root through families and segment values to
 * accounts, each node naming its parent's key. The key formats are therefore shared by both
 * halves: a change to one in accountTreeNodes() or its helpers must be matched in
 * accountTreeTarget().
 */
#include "shell/forms/accounttree/account_tree.h"

#include "core/error.h"
#include "platform/db/query.h"

namespace shell::forms {

namespace {

using Look = AccountTreeNode::Look;

// The position is the Family value used in the GLSEG1 query and in the "T0-" keys, so the order
// must not change.
const char* const familyNames[] = {"Asset Accounts", "Liability Accounts", "Expense Accounts", "Revenue Accounts"};

QString joined(const db::Query& query, const char* code, const char* name)
{
    return query.text(QLatin1String(code)).trimmed() + QLatin1Char(' ') + query.text(QLatin1String(name));
}

// The segment-2 code is both the filter and the parent key; it has to equal the trimmed key of the
// node added by addSegment2s().
void addAccounts(db::Connection& connection, const QString& segment2, std::vector<AccountTreeNode>& nodes)
{
    db::Query query(connection,
                    QStringLiteral("SELECT AccountID, AccountName FROM GLAMF WHERE Segment2 = ? ORDER BY AccountID"));
    query.exec({segment2});
    while (query.next())
        nodes.push_back({segment2, query.text(QStringLiteral("AccountID")).trimmed(), joined(query, "AccountID", "AccountName"),
                         Look::Bold});
}

void addSegment2s(db::Connection& connection, const QString& segment1, std::vector<AccountTreeNode>& nodes)
{
    db::Query query(connection, QStringLiteral("SELECT Seg2ID, SegmentName FROM GLSEG2 WHERE Seg2ID LIKE ? ORDER BY Seg2ID"));
    // The first two characters select the children: segment 1 "01" gives the pattern "01%", which
    // finds "010200".
    query.exec({segment1.left(2) + QLatin1Char('%')});
    std::vector<QString> codes;
    while (query.next()) {
        codes.push_back(query.text(QStringLiteral("Seg2ID")).trimmed());
        nodes.push_back({QStringLiteral("S1-") + segment1, codes.back(), joined(query, "Seg2ID", "SegmentName"), Look::Blue});
    }
    // Accounts come in a second pass, when the segment-2 query has been read through and their
    // parents are already in the list.
    for (const QString& code : codes)
        addAccounts(connection, code, nodes);
}

}  // namespace

std::vector<AccountTreeNode> accountTreeNodes(db::Connection* connection, const QString& companyName)
{
    std::vector<AccountTreeNode> nodes{{{}, QStringLiteral("COA"), companyName + QStringLiteral(" Chart of Account"), Look::BoldBlue}};
    for (int family = 0; family < 4; ++family)
        nodes.push_back({QStringLiteral("COA"), QStringLiteral("T0-%1").arg(family), QLatin1String(familyNames[family])});
    if (!connection)
        return nodes;
    for (int family = 0; family < 4; ++family) {
        std::vector<std::pair<QString, QString>> segment1s;
        try {
            db::Query query(*connection,
                            QStringLiteral("SELECT Seg1ID, SegmentName FROM GLSEG1 WHERE Family = ? ORDER BY Seg1ID"));
            query.exec({family});
            while (query.next())
                segment1s.emplace_back(query.text(QStringLiteral("Seg1ID")).trimmed(), joined(query, "Seg1ID", "SegmentName"));
        } catch (const core::Error&) {
            // A family that cannot be read keeps its own node but gets no children.
            continue;
        }
        for (const auto& [code, text] : segment1s) {
            nodes.push_back({QStringLiteral("T0-%1").arg(family), QStringLiteral("S1-") + code, text});
            try {
                addSegment2s(*connection, code, nodes);
            } catch (const core::Error&) {
                // The rest of this branch stays out; the next one is read.
            }
        }
    }
    return nodes;
}

std::optional<AccountTreeTarget> accountTreeTarget(const QString& key)
{
    const QString trimmed = key.trimmed();
    // The prefix is tested before the lengths, since "S1-012" also has six characters and would
    // pass for a segment-2 code. Here it yields "01".
    if (trimmed.startsWith(QLatin1String("S1-")))
        return AccountTreeTarget{QStringLiteral("frmGLSeg1"), trimmed.mid(3, 2)};
    if (trimmed.size() == 6)
        return AccountTreeTarget{QStringLiteral("frmGLSeg2"), trimmed};
    if (trimmed.size() == 11)
        return AccountTreeTarget{QStringLiteral("frmGLAMF"), trimmed};
    return std::nullopt;
}

}  // namespace shell::forms
