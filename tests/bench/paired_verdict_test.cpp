/*
 * Checks how benchmark times of a measured side and a baseline are compared. Repetition k of both
 * sides makes pair k, its ratio is measured over baseline, and the median ratio decides whether a
 * goal is met. judgePairs works out the ratios, summaryRow sets them beside the ratios of the
 * sides' own figures, and printSummary writes the rows and counts the goals met.
 */
#include "paired_verdict.h"
#include "summary_table.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace bench {
namespace {

// Even pairs run the measured side first and odd pairs the baseline.
TEST(PairedVerdict, TheTwoSidesTakeTurnsToRunFirst)
{
    std::string order;
    for (std::size_t pair = 0; pair < 6; ++pair)
        order += measuredRunsFirst(pair) ? "AB " : "BA ";
    EXPECT_EQ(order, "AB BA AB BA AB BA ");
}

TEST(PairedVerdict, RepetitionKOfEachSideMakesPairKAndTheMedianRatioIsTheVerdict)
{
    struct Case {
        const char* what;
        std::vector<double> measured;
        std::vector<double> baseline;
        std::vector<double> ratios;
        double median;
        double lowest;
        double highest;
    };
    // Sorted, the seven ratios are 0.5, 1, 1.25, 1.5, 1.5, 2, 2 with 1.5 in the middle; the eight
    // have 1.4 and 1.6 there, whose mean is 1.5. In the third case the unmatched 40 is dropped,
    // leaving 2.0 and 3.0.
    const Case cases[] = {
        {"seven pairs: the middle ratio", {30, 10, 40, 10, 50, 90, 20}, {20, 20, 20, 10, 40, 60, 10},
         {1.5, 0.5, 2.0, 1.0, 1.25, 1.5, 2.0}, 1.5, 0.5, 2.0},
        {"eight pairs: the mean of the two middle ones", {11, 12, 13, 14, 30, 16, 17, 40},
         {10, 10, 10, 10, 10, 10, 10, 10}, {1.1, 1.2, 1.3, 1.4, 3.0, 1.6, 1.7, 4.0}, 1.5, 1.1, 4.0},
        {"a side that stopped early: its partner makes no pair", {20, 30, 40}, {10, 10}, {2.0, 3.0}, 2.5, 2.0, 3.0},
        {"no pair at all", {20}, {}, {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PairedVerdict verdict = judgePairs(c.measured, c.baseline);
        // Has to stop the test on a mismatch, because the loop below indexes both lists.
        ASSERT_EQ(verdict.ratios.size(), c.ratios.size());
        for (std::size_t k = 0; k < c.ratios.size(); ++k)
            EXPECT_DOUBLE_EQ(verdict.ratios[k], c.ratios[k]) << "pair " << k;
        EXPECT_DOUBLE_EQ(verdict.median, c.median);
        EXPECT_DOUBLE_EQ(verdict.lowest, c.lowest);
        EXPECT_DOUBLE_EQ(verdict.highest, c.highest);
    }
}

TEST(PairedVerdict, AGoalIsMetByThePairsWhenTheSidesMediansLandInDifferentSpeeds)
{
    // The machine runs at two speeds; each pair sees one of them on both
    // sides, but the bare side's median falls in the fast speed and the
    // suite's in the slow one.
    const SideTimes measured{{10, 20, 10, 20, 10, 20, 20}, {10, 20, 10, 20, 10, 20, 20}};
    // The sides' medians are 20 and 9, a ratio of 2.22 that would miss the goal of 1.5. The pairs
    // give 10/18 once, 10/9 four times and 20/9 twice, so their median is 1.11 and meets it.
    const SideTimes baseline{{9, 18, 18, 18, 9, 9, 9}, {9, 18, 18, 18, 9, 9, 9}};
    const SummaryRow row = summaryRow("sale load / bare", 1.5, measured, baseline);
    EXPECT_NEAR(row.middle, 20.0 / 9, 1e-9);
    EXPECT_NEAR(row.fastest, 10.0 / 9, 1e-9);
    EXPECT_NEAR(row.cpuMiddle, 20.0 / 9, 1e-9);
    EXPECT_NEAR(row.pairs.median, 10.0 / 9, 1e-9);
    EXPECT_NEAR(row.pairs.lowest, 10.0 / 18, 1e-9);
    EXPECT_NEAR(row.pairs.highest, 20.0 / 9, 1e-9);
    EXPECT_TRUE(row.pairs.meets(1.5));
    EXPECT_FALSE(row.pairs.meets(1.1));
    // Without a pair the median is 0, yet no goal counts as met, however high.
    EXPECT_FALSE(judgePairs({}, {}).meets(100));
}

using Cells = std::vector<std::string>;

// The cells of the summary's row of `label`, split at blanks.
Cells rowCells(const std::string& table, const std::string& label)
{
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string first;
        // Only the first word of a line is compared, so a label with blanks in it is never found.
        if (!(words >> first) || first != label)
            continue;
        Cells cells;
        for (std::string cell; words >> cell;)
            cells.push_back(cell);
        return cells;
    }
    return {};
}

TEST(PairedVerdict, TheSummaryCountsTheGoalsMetByThePairsMedian)
{
    const std::vector<double> seven{1, 1, 1, 1, 1, 1, 1};
    std::vector<SummaryRow> rows{
        summaryRow("within", 1.5, {{1.2, 1.4, 1.2, 1.4, 1.4, 1.2, 1.2}, seven}, {seven, seven}),
        summaryRow("over", 1.5, {{1.6, 1.4, 1.6, 1.4, 1.6, 1.4, 1.6}, seven}, {seven, seven}),
    };
    std::ostringstream table;
    printSummary(table, rows);
    const std::string text = table.str();
    EXPECT_EQ(rowCells(text, "within"),
              (Cells{"1.20x", "1.20x", "1.00x", "1.00x", "1.20x", "1.20x", "1.40x", "<=", "1.5x", "7", "yes"}));
    EXPECT_EQ(rowCells(text, "over"),
              (Cells{"1.40x", "1.60x", "1.00x", "1.00x", "1.40x", "1.60x", "1.60x", "<=", "1.5x", "7", "NO"}));
    EXPECT_NE(text.find("1 of 2 goals met\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("a trial"), std::string::npos) << text;

    // Its ratio of 1 meets the goal of 2.0, so the count rises to 2 of 3, but three pairs are
    // enough to bring the note about a trial.
    rows.push_back(summaryRow("three pairs", 2.0, {{1, 1, 1}, {1, 1, 1}}, {{1, 1, 1}, {1, 1, 1}}));
    std::ostringstream trial;
    printSummary(trial, rows);
    EXPECT_NE(trial.str().find("2 of 3 goals met\n(fewer than 7 pairs in some rows: a trial, not a verdict)"),
              std::string::npos)
        << trial.str();
}

}  // namespace
}  // namespace bench
