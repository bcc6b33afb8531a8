/*
 * Builds the ledger that the engine tests share and supplies the report text that reads it. A test
 * calls createLedger first, then one of the fill functions or addLine with its own prepared
 * insert, and last runs the report from ledgerReport on the same connection. The inserts, the
 * table and the report agree only through column names and column order, so a change to one has to
 * be carried to the others.
 */
#pragma once

#include "support/backend_fixture.h"

#include "platform/db/dialect.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace report::test {

// A small ledger table for engine tests, and a report over it: grouped by
// book, with debit and credit totals per book and for the report, and
// "Page n of m" in the page footer.
inline void createLedger(db::Connection& c)
{
    const QString text = c.dialect().caseInsensitiveText();
    // Both text columns take the same type through %1. The inserts name no columns, so their six
    // values depend on this order. Id is no key: rows with equal Ids are accepted, and a test may
    // add a second batch that starts at 1 again.
    db::execute(c, QStringLiteral("CREATE TABLE Lines (Id INTEGER, Book %1, Narration %1, Amount NUMERIC(19,4), "
                                  "Posted INTEGER, DocDate DATE)")
                       .arg(text));
}

// The amount must be a text that Decimal::parse accepts, because its result is dereferenced
// unchecked. Posted is 1 on every line added here.
inline void addLine(db::Query& insert, int id, const char* book, const QString& narration, const char* amount,
                    const QDate& date = QDate(2026, 2, 1))
{
    insert.exec({id, book, narration, *core::Decimal::parse(amount), 1, date});
}

inline void fillSmallLedger(db::Connection& c)
{
    db::Query insert(c, QStringLiteral("INSERT INTO Lines VALUES (?, ?, ?, ?, ?, ?)"));
    addLine(insert, 1, "JV", QStringLiteral("Opening"), "100");
    addLine(insert, 2, "CP", QStringLiteral("Paid to O'Brien"), "-50.25");
    addLine(insert, 3, "jv", QStringLiteral("Rent"), "0.5");
    addLine(insert, 4, "BP", QStringLiteral("Bank charges"), "-1500");
    addLine(insert, 5, "JV", QStringLiteral("Old year"), "999", QDate(2025, 12, 31));
}

// Odd lines are debits of 10 and even ones credits of 10, so 200 lines give 1000 on each side. One
// transaction holds the whole batch, which spares a commit for each line.
inline void fillLongLedger(db::Connection& c, int lines)
{
    db::Transaction t(c);
    db::Query insert(c, QStringLiteral("INSERT INTO Lines VALUES (?, ?, ?, ?, ?, ?)"));
    for (int i = 1; i <= lines; ++i)
        addLine(insert, i, "JV", QStringLiteral("Line %1").arg(i), i % 2 ? "10" : "-10");
    t.commit();
}

inline const char* ledgerReport()
{
    // The text is a literal, so the returned pointer stays valid for the whole run. The source
    // names a database and an owner before Lines, while createLedger makes the plain table. CMP
    // has no default, so a test that wants a company name in the page header sets it before the
    // run. Debit is both a formula, {@Debit}, and a total, {#Debit}; the two are told apart by
    // their sign.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<report title="Ledger">
  <page size="A4" orientation="portrait" left="0.5in" right="0.5in" top="0.5in" bottom="0.5in"/>
  <source><table name="OtherDb.dbo.Lines" alias="T"/></source>
  <parameter name="CMP" type="text"/>
  <parameter name="FROMDATE" type="date" default="01/01/2026"/>
  <formula name="Title">"Ledger"</formula>
  <formula name="Debit">if {T.Amount} > 0 then {T.Amount} else 0</formula>
  <formula name="Credit">if {T.Amount} &lt; 0 then -{T.Amount} else 0</formula>
  <selection>{T.DocDate} >= {?FROMDATE}</selection>
  <sort by="{T.Id}"/>
  <group by="{T.Book}">
    <header height="300"><field x="0" y="0" width="2000" height="250" bold="true">'Book ' &amp; UpperCase({T.Book})</field></header>
    <footer height="300">
      <text x="0" y="0" width="2000" height="250">Book total</text>
      <field x="4000" y="0" width="1200" height="250" align="right" format="#,##0.00">{#BookDebit}</field>
      <field x="5300" y="0" width="1200" height="250" align="right" format="#,##0.00">{#BookCredit}</field>
    </footer>
  </group>
  <total name="BookDebit" of="{@Debit}" reset="group1"/>
  <total name="BookCredit" of="{@Credit}" reset="group1"/>
  <total name="Debit" of="{@Debit}"/>
  <total name="Lines" function="count"/>
  <pageHeader height="400">
    <field x="0" y="0" width="4000" height="250" size="12">{?CMP}</field>
    <field x="4000" y="0" width="3000" height="250" align="right">{@Title}</field>
    <line x1="0" y1="350" x2="7000" y2="350"/>
  </pageHeader>
  <detail height="250">
    <field x="0" y="0" width="500" height="250">{T.Id}</field>
    <field x="600" y="0" width="3000" height="250">{T.Narration}</field>
    <field x="4000" y="0" width="1200" height="250" align="right" format="#,##0.00" blankWhenZero="true">{@Debit}</field>
    <field x="5300" y="0" width="1200" height="250" align="right" format="#,##0.00" blankWhenZero="true">{@Credit}</field>
  </detail>
  <pageFooter height="300">
    <field x="0" y="0" width="7000" height="250" align="center">'Page ' &amp; ToText(PageNumber, 0) &amp; ' of ' &amp; ToText(TotalPageCount, 0)</field>
  </pageFooter>
  <reportFooter height="300">
    <text x="0" y="0" width="2000" height="250">Report total</text>
    <field x="2000" y="0" width="1000" height="250">{#Lines}</field>
    <field x="4000" y="0" width="1200" height="250" align="right" format="#,##0.00">{#Debit}</field>
    <box x="3900" y="0" width="1400" height="260"/>
  </reportFooter>
</report>
)";
}

}  // namespace report::test
