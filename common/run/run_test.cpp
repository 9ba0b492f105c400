/*
 * Checks two pure steps of the start-up questions through tables of cases: taking one answer out
 * of a typed line, and turning the second answer into an output unit name.
 */
#include "run/run.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseAnswer, OneValuePerLine) {
    struct Case { const char* line; bool accepted; const char* answer; };
    // An unquoted comma refuses the line even with nothing after it, while inside quotes it
    // belongs to the answer; text after the closing quote is refused too, and an empty line is a
    // valid empty answer.
    const Case cases[] = {
        {"dati.txt", true, "dati.txt"},
        {"   dati.txt   ", true, "dati.txt"},
        {"\tdati.txt", true, "dati.txt"},
        {"DATI,TXT", false, ""},
        {"dati.txt,", false, ""},
        {"\"DATI,TXT\"", true, "DATI,TXT"},
        {"\"DATI,TXT\"  ", true, "DATI,TXT"},
        {"\"a\" b", false, ""},
        {"", true, ""},
    };
    for (const Case& c : cases) {
        std::string answer;
        EXPECT_EQ(telai::parse_answer(c.line, answer), c.accepted) << c.line;
        // What a refused line leaves in the answer is not pinned down.
        if (c.accepted) {
            EXPECT_EQ(answer, c.answer) << c.line;
        }
    }
}

TEST(UnitRule, EachProgramTreatsTheSecondAnswerItsOwnWay) {
    using telai::UnitRule;
    struct Case { UnitRule rule; const char* answer; const char* unit; };
    // Capitals touch the file name but not the folder before it.
    const Case cases[] = {
        {UnitRule::capitals, "", "CON"},
        {UnitRule::capitals, "prn", "PRN"},
        {UnitRule::capitals, "report.txt", "REPORT.TXT"},
        {UnitRule::capitals, "risultati/telaio.txt", "risultati/TELAIO.TXT"},
        {UnitRule::capitals_con_empty, "", ""},
        {UnitRule::capitals_con_empty, "con", ""},
        {UnitRule::capitals_con_empty, "prn", "PRN"},
        {UnitRule::capitals_con_empty, "report.txt", "REPORT.TXT"},
        {UnitRule::as_typed, "", "CON"},
        {UnitRule::as_typed, "report.txt", "report.txt"},
        {UnitRule::as_typed, "prn", "prn"},
    };
    for (const Case& c : cases) EXPECT_EQ(telai::apply_unit_rule(c.rule, c.answer), c.unit) << c.answer;
}

}  // namespace
