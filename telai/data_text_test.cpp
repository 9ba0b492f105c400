// Numbers written into the programs' data files read back, through the programs'
// own data reader, as the very floats the chain holds.
#include "data_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "reading/reader.h"

namespace {

using catena::DataText;

TEST(TelaiDataText, EveryNumberReadsBackAsTheSameFloat) {
    const std::vector<float> values = {0.0f, -0.0f, 3.2f, 0.1f, 1.9199467f, 285000.0f, 1.0e-7f, -12.345678f,
                                       std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                                       7.7000003f, 16777217.0f};
    DataText text;
    for (float v : values) text.number(v);
    text.end_line();
    telai::DataReader reader;
    reader.open_text(text.str());
    for (float v : values) {
        const float back = reader.read_number();
        EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << v << " written as " << text.str();
    }
    EXPECT_TRUE(reader.at_end_of_data());
}

TEST(TelaiDataText, PlainDecimalsWhereTheyStayShort) {
    DataText text;
    text.number(300000.0f).number(1.0e-7f).number(1.0e-20f).number(-2.5e12f).end_line();
    EXPECT_EQ(text.str(), "300000, 0.0000001, 1e-20, -2.5e+12\r\n");
}

// A text holding a comma is written between quotes; one holding a double quote
// (which was read without quotes, so it holds no comma) as it stands.
TEST(TelaiDataText, TextsReadBackAsTheyWere) {
    const std::vector<std::string> texts = {"PORTALE A UNA CAMPATA", "TELAIO X1, X2: 4 CAMPATE", "11C",
                                            "TRAVE \"A\" DI BORDO"};
    DataText text;
    for (const std::string& t : texts) text.text(t).number(1.5f).end_line();
    telai::DataReader reader;
    reader.open_text(text.str());
    for (const std::string& t : texts) {
        EXPECT_TRUE(DataText::reads_back(t)) << t;
        EXPECT_EQ(reader.read_text(), t);
        EXPECT_EQ(reader.read_number(), 1.5f);
    }
    // What a data file cannot hold: a text beginning with a quote would be read up
    // to its second one, a comma beside a quote would end it, a line end too.
    for (const std::string t : {"\"VILLA\" ROSA", "VILLA \"ROSA\", ROMA", "VILLA\nROSA"})
        EXPECT_FALSE(DataText::reads_back(t)) << t;
}

// An empty line would be read as a value 0: a list without values writes nothing.
TEST(TelaiDataText, AnEmptyListWritesNoLine) {
    DataText text;
    text.line({1.0f, 2.0f}).line({}).line({3.0f});
    EXPECT_EQ(text.str(), "1, 2\r\n3\r\n");
}

TEST(TelaiDataText, BuildingFileNumbersBecomeTheFloatsOfTheirDecimals) {
    for (const char* decimal : {"3.2", "0.07", "285000", "1.2", "7.7", "0.1"})
        EXPECT_EQ(catena::float_of(std::strtod(decimal, nullptr)), std::strtof(decimal, nullptr)) << decimal;
}

}  // namespace
