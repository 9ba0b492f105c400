// The combinations file: what a combination holds once read, every wrong value
// named with its combination and its line, the sum of a combination stored once,
// and the envelope's choice of the combination that gives an extreme.
#include "combinations/combinations.h"

#include <gtest/gtest.h>

#include "report/console.h"
#include "combinations/envelope.h"
#include "testing/lines.h"

namespace {

using telai::testing::contains;

// Takes the text through the same read_combinations as a file; the name comb.txt opens nothing and
// serves only as the label in the place of a stop. The result owns its strings, so it outlives the
// local reader.
telai::LoadCombinations read_text(const std::string& text) {
    telai::DataReader reader;
    reader.open_text(text);
    return telai::read_combinations(reader, "comb.txt");
}

TEST(CombinationsFile, NamesCasesAndFactorsUpToTheBlanksAtTheEnd) {
    const auto c = read_text("\"SLU 1\", 1, 1.3, 2, 1.5, 0\r\n\"SLV -X\" 1 1\n  3 -1 0\r\n\r\n   \r\n");
    ASSERT_EQ(c.list.size(), 2u);
    EXPECT_EQ(c.file_name, "comb.txt");
    EXPECT_EQ(c.list[0].name, "SLU 1");
    EXPECT_EQ(c.list[0].line, 1);
    ASSERT_EQ(c.list[0].terms.size(), 2u);
    EXPECT_EQ(c.list[0].terms[0].load_case, 1);
    EXPECT_EQ(c.list[0].terms[0].factor, 1.3f);
    EXPECT_EQ(c.list[0].terms[1].load_case, 2);
    EXPECT_EQ(c.list[0].terms[1].factor, 1.5f);
    EXPECT_EQ(c.list[1].name, "SLV -X");
    EXPECT_EQ(c.list[1].line, 2);
    ASSERT_EQ(c.list[1].terms.size(), 2u);
    EXPECT_EQ(c.list[1].terms[1].load_case, 3);
    EXPECT_EQ(c.list[1].terms[1].factor, -1.0f);
    EXPECT_EQ(c.list[1].terms[1].line, 3);
}

// The factors of a case named twice are added in extended precision and stored
// once; the case keeps the place where it was first named.
TEST(CombinationsFile, CaseNamedTwiceAddsItsFactors) {
    const auto c = read_text("\"A\" 2 0.1 1 1 2 0.2 0");
    ASSERT_EQ(c.list.at(0).terms.size(), 2u);
    // Case 2 stays first although the factors are summed in a map ordered by case number: the list
    // follows the order of first naming.
    EXPECT_EQ(c.list[0].terms[0].load_case, 2);
    EXPECT_EQ(c.list[0].terms[0].factor, static_cast<float>(telai::x(0.1f) + telai::x(0.2f)));
    EXPECT_EQ(c.list[0].terms[1].load_case, 1);
}

// One wrong text with what it must give: the message has to reach the end of its printed line,
// since the test adds the line end, and the place is compared whole.
struct BadFile {
    const char* text;
    const char* message;
    const char* where;
};

class CombinationsFileError : public ::testing::TestWithParam<BadFile> {};

TEST_P(CombinationsFileError, MessageNamesTheCombinationThenTheStopNamesTheLine) {
    const BadFile& c = GetParam();
    testing::internal::CaptureStdout();
    try {
        read_text(c.text);
        // The console is flushed before the capture is read, or text still held back would be
        // missing from it. Here the capture is also closed before FAIL, which leaves the test at
        // once.
        telai::console().flush();
        testing::internal::GetCapturedStdout();
        FAIL() << "no stop for " << c.text;
    } catch (const telai::DataErrorStop& stop) {
        telai::console().flush();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(contains(out, std::string(c.message) + "\n")) << out;
        EXPECT_EQ(stop.where, c.where);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CombinationsFileError,
    ::testing::Values(
        BadFile{"\"SLU\" 1 1.3 0\r\n\"VUOTA\" 0\r\n", "COMBINAZIONE \"VUOTA\": NESSUN CASO DI CARICO PRIMA DELLO 0",
                "file delle combinazioni comb.txt, riga 2"},
        BadFile{"\"A\", 1, , 0", "COMBINAZIONE \"A\": IL FATTORE DEL CASO DI CARICO 1 NON E' UN NUMERO: (VUOTO)",
                "file delle combinazioni comb.txt, riga 1"},
        BadFile{"\"A\" 1\r\n1.3x 0", "COMBINAZIONE \"A\": IL FATTORE DEL CASO DI CARICO 1 NON E' UN NUMERO: 1.3x",
                "file delle combinazioni comb.txt, riga 2"},
        BadFile{"\"A\" uno 1 0", "COMBINAZIONE \"A\": IL CASO DI CARICO NON E' UN NUMERO: uno",
                "file delle combinazioni comb.txt, riga 1"},
        BadFile{"\"A\" 1.5 1 0", "COMBINAZIONE \"A\": IL CASO DI CARICO 1.5 NON ESISTE",
                "file delle combinazioni comb.txt, riga 1"},
        BadFile{"\"A\" -2 1 0", "COMBINAZIONE \"A\": IL CASO DI CARICO -2 NON ESISTE",
                "file delle combinazioni comb.txt, riga 1"},
        BadFile{"\"A\" 1 1 0\r\n\"SISMA X+0.3Y 2\" 1 1 0",
                "COMBINAZIONE N. 2: IL NOME \"SISMA X+0.3Y 2\" E' PIU' LUNGO DI 12 CARATTERI",
                "file delle combinazioni comb.txt, riga 2"},
        BadFile{"SLU, 1, 1.3, 0",
                "COMBINAZIONE N. 1: IL NOME, FRA VIRGOLETTE, MANCA DAVANTI AI CASI DI CARICO: SLU",
                "file delle combinazioni comb.txt, riga 1"},
        BadFile{"\"\" 1 1 0", "COMBINAZIONE N. 1: IL NOME E' VUOTO", "file delle combinazioni comb.txt, riga 1"},
        BadFile{"\"A\" 1 1 0\r\n\"A\" 2 1 0", "COMBINAZIONE N. 2: IL NOME \"A\" E' GIA' DATO ALLA COMBINAZIONE N. 1",
                "file delle combinazioni comb.txt, riga 2"},
        BadFile{"\"A\" 1 1\r\n\"B\" 2 1 0",
                "COMBINAZIONE \"A\": MANCA LO 0 CHE LA CHIUDE, PRIMA DI \"B\"",
                "file delle combinazioni comb.txt, riga 2"},
        BadFile{"\"A\" 1 1 2 1\r\n\r\n", "COMBINAZIONE \"A\": IL FILE FINISCE SENZA LO 0 CHE LA CHIUDE",
                "file delle combinazioni comb.txt, riga 1"},
        BadFile{"\"A\" 1 1 2", "COMBINAZIONE \"A\": MANCA IL FATTORE DEL CASO DI CARICO 2",
                "file delle combinazioni comb.txt, riga 1"},
        BadFile{" \r\n\r\n", "IL FILE DELLE COMBINAZIONI NON CONTIENE ALCUNA COMBINAZIONE",
                "file delle combinazioni comb.txt"}));

// Known only once the data are read: a case beyond the last load case of the run.
TEST(CombinationsFile, CaseBeyondTheLastLoadCaseStopsNamingItsLine) {
    const auto c = read_text("\"SLU\" 1 1.3 2 1.5 0\r\n\"SLV\" 1 1\r\n 4 1 0\r\n");
    // The count itself is a valid case: 4 passes when there are 4 cases, and the same list stops
    // when there are 3.
    EXPECT_NO_THROW(telai::check_combination_cases(c, 4));
    testing::internal::CaptureStdout();
    try {
        telai::check_combination_cases(c, 3);
        FAIL() << "no stop";
    } catch (const telai::DataErrorStop& stop) {
        telai::console().flush();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(contains(out, "COMBINAZIONE \"SLV\": IL CASO DI CARICO 4 NON ESISTE (I CASI SONO 3)\n"))
            << out;
        EXPECT_EQ(stop.where, "file delle combinazioni comb.txt, riga 3");
    }
}

// One rounding for the whole sum: added term by term in single precision, 1e8 + 1
// would lose the 1.
TEST(CombinedValue, SumOfTheFactoredCasesIsStoredOnce) {
    telai::Combination c{.name = "A", .terms = {{1, 1.0f, 1}, {2, 1.0f, 1}, {3, -1.0f, 1}}, .line = 1};
    // Cases count from 1, so the entry at 0 only shifts the others into place. The sum is 1e8 + 1
    // - 1e8; floats near 1e8 lie 8 apart, so single-precision steps would give 0 instead of 1.
    const float values[] = {0.0f, 1.0e8f, 1.0f, 1.0e8f};
    EXPECT_EQ(telai::combined(c, [&](long n) { return values[n]; }), 1.0f);
    c.terms = {{2, 1.3f, 1}};
    EXPECT_EQ(telai::combined(c, [&](long n) { return values[n]; }), 1.3f);
}

// Ties go to the combination that reached the value first, 0 and -0 included.
TEST(EnvelopeExtremes, LargestAndSmallestWithTheFirstCombinationThatReachesThem) {
    telai::Extremes e;
    const float values[] = {2.0f, -1.0f, 5.0f, 5.0f, -1.0f, 3.0f};
    // Place 0 sets both extremes, place 1 lowers the smallest to -1, place 2 raises the largest to
    // 5; the equal values at 3 and 4 change nothing because the comparisons are strict.
    for (std::size_t n = 0; n < 6; ++n) e.take(values[n], n);
    EXPECT_EQ(e.max, 5.0f);
    EXPECT_EQ(e.max_combination, 2u);
    EXPECT_EQ(e.min, -1.0f);
    EXPECT_EQ(e.min_combination, 1u);

    telai::Extremes zero;
    zero.take(0.0f, 0);
    zero.take(-0.0f, 1);
    EXPECT_EQ(zero.max_combination, 0u);
    EXPECT_EQ(zero.min_combination, 0u);
}

}  // namespace
