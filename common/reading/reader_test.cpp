/*
 * Feeds the data reader short texts from memory and checks the values, the end-of-data answers and
 * the fatal errors that result. One group of cases runs twice, with CR LF and with LF alone,
 * through a fixture that rewrites its input; the others read fixed texts or call the number
 * conversion directly. Reads must follow the order of the text, since each one takes the next
 * value and moves the reader on.
 */
#include "reading/reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/errors.h"

namespace {

using telai::DataReader;

// The same data saved with CR LF and with LF alone must read alike.
std::string lf_only(std::string s) {
    // Only a CR directly before an LF is dropped, so "1\r\n2" becomes "1\n2" while a lone CR would
    // stay.
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (!(s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n')) out.push_back(s[i]);
    return out;
}

// The parameter is true for LF alone. Tests call open() several times on the one reader, so they
// also rely on open_text() starting afresh after earlier contents.
class BothLineEnds : public ::testing::TestWithParam<bool> {
protected:
    void open(const std::string& dos_text) { reader.open_text(GetParam() ? lf_only(dos_text) : dos_text); }
    std::vector<float> numbers(int n) {
        std::vector<float> v;
        for (int i = 0; i < n; ++i) v.push_back(reader.read_number());
        return v;
    }
    DataReader reader;
};

TEST_P(BothLineEnds, SeparatorMixesGiveTheSameValues) {
    for (const char* text : {"1, 2 ,3\r\n", "1 2 3\r\n", "1\r\n2\r\n3\r\n"}) {
        open(text);
        EXPECT_EQ(numbers(3), (std::vector<float>{1, 2, 3})) << text;
        EXPECT_TRUE(reader.at_end_of_data()) << text;
    }
}

// The comma ends the 1 and the line end after it closes a value of its own, which is empty and
// reads as 0. An empty line and two commas in a row give the same 1, 0, 2.
TEST_P(BothLineEnds, CommaAtLineEndAndEmptyLineLeaveAnEmptyValue) {
    open("1,\r\n2\r\n");
    EXPECT_EQ(numbers(3), (std::vector<float>{1, 0, 2}));
    open("1\r\n\r\n2\r\n");
    EXPECT_EQ(numbers(3), (std::vector<float>{1, 0, 2}));
    open("1,,2\r\n");
    EXPECT_EQ(numbers(3), (std::vector<float>{1, 0, 2}));
}

TEST_P(BothLineEnds, TextsKeepInnerBlanksAndQuotesProtectCommas) {
    open("  PORTALE A 3 CAMPATE  \r\n\"TELAIO, PIANO 1\"\r\nTELAIO, PIANO 1\r\n");
    EXPECT_EQ(reader.read_text(), "PORTALE A 3 CAMPATE");
    EXPECT_EQ(reader.read_text(), "TELAIO, PIANO 1");
    EXPECT_EQ(reader.read_text(), "TELAIO");
    EXPECT_EQ(reader.read_text(), "PIANO 1");
    EXPECT_TRUE(reader.at_end_of_data());
}

// One line end belongs to the value before it, so "7\r\n" is finished after one read. A second
// line end closes another, empty value: the end is not reported until that 0 has been read.
TEST_P(BothLineEnds, ExtraEmptyLineIsNotTheEndAndReadsAsZero) {
    open("7\r\n");
    EXPECT_EQ(reader.read_number(), 7.0f);
    EXPECT_TRUE(reader.at_end_of_data());
    open("7\r\n\r\n");
    EXPECT_EQ(reader.read_number(), 7.0f);
    EXPECT_FALSE(reader.at_end_of_data());
    EXPECT_EQ(reader.read_number(), 0.0f);
    EXPECT_TRUE(reader.at_end_of_data());
}

TEST_P(BothLineEnds, TrailingBlanksOnTheLastLineGoWithTheLastValue) {
    open("1 2   \r\n");
    EXPECT_EQ(numbers(2), (std::vector<float>{1, 2}));
    EXPECT_TRUE(reader.at_end_of_data());
}

INSTANTIATE_TEST_SUITE_P(CrLfAndLfAlone, BothLineEnds, ::testing::Bool());

// A tab does not separate values: it is dropped, and "1\t2" reads as 12. A D exponent works like
// E, so "21D5" is 21 x 10^5 = 2100000. Conversion keeps what it has at the first character that
// does not fit: "1.2.3" gives 1.2 and "4-5" gives 4.
TEST(ReadNumber, NumberForms) {
    struct Case { const char* text; float value; };
    const Case cases[] = {
        {"2.5E3", 2500.0f}, {"-.5", -0.5f},     {"abc", 0.0f},     {"12abc", 12.0f},
        {"1\t2", 12.0f},    {"21D5", 2.1e6f},   {"2.1e+06", 2.1e6f}, {"1.2.3", 1.2f},
        {"5.", 5.0f},       {"+7", 7.0f},       {"-", 0.0f},       {"3E", 3.0f},
        {"0.1", 0.1f},      {"1e-3", 0.001f},   {"", 0.0f},        {"4-5", 4.0f},
    };
    for (const Case& c : cases) {
        DataReader reader;
        reader.open_text(std::string(c.text) + "\r\n");
        EXPECT_EQ(reader.read_number(), c.value) << c.text;
    }
}

TEST(ReadNumber, DecimalTextGoesStraightToTheNearestFloat) {
    // Just above the midpoint 1 + 2^-24 between 1 and the next float: the nearest
    // float is the upper one. Through double the text first rounds to the midpoint
    // itself, which then goes to the even neighbour 1.
    EXPECT_EQ(telai::convert_number("1.00000005960464477539062500001"), std::nextafter(1.0f, 2.0f));
    // 2^24 + 1 lies halfway between the floats 16777216 and 16777218; the tie goes to the even
    // one, 16777216.
    EXPECT_EQ(telai::convert_number("16777217"), 16777216.0f);
    EXPECT_EQ(telai::convert_number("0.1"), 0.1f);
}

// Values of up to nine digits and a point take a short way to their float; it
// must give the float strtof gives for every such text, ties and all.
TEST(ReadNumber, ShortDecimalsGoToTheSameFloatAsTheGeneralWay) {
    // The fixed seed makes the sequence the same on each run, so a failing text can be reproduced.
    std::uint32_t state = 7;
    for (int i = 0; i < 200000; ++i) {
        state = state * 1664525u + 1013904223u;
        // The top four bits give 0 to 15, and the remainder by 9 plus 1 gives 1 to 9 digits.
        const int digit_count = 1 + static_cast<int>(state >> 28) % 9;
        std::string text = (state & 1u) ? "-" : "";
        std::uint32_t digits = state;
        for (int d = 0; d < digit_count; ++d, digits = digits * 7 + 3) text += static_cast<char>('0' + digits % 10);
        // The point is counted from the right, 0 to digit_count + 1. With "-123", 0 gives "-123.",
        // 3 gives "-.123", and 4 leaves the text without a point.
        const int point = static_cast<int>((state >> 8) % static_cast<std::uint32_t>(digit_count + 2));
        if (point <= digit_count) text.insert(text.size() - static_cast<std::size_t>(point), ".");
        const float expected = std::strtof(text.c_str(), nullptr);
        const float got = telai::convert_number(text);
        // Comparing bytes tells -0 from 0, which == would treat as equal.
        ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << text;
    }
}

TEST(ReadNumber, BeyondSinglePrecisionIsOverflow) {
    DataReader reader;
    reader.open_text("1E39\r\n");
    try {
        reader.read_number();
        FAIL();
    } catch (const telai::FatalError& e) {
        EXPECT_STREQ(e.what(), "Overflow");
    }
}

TEST(ReadNumber, OnlyBlanksLeftIsInputPastEndOfFile) {
    for (const char* text : {"", "   ", "1\r\n   "}) {
        DataReader reader;
        // None of these texts has a line end after its blanks, so no empty value is left to read
        // as 0 and the read must fail.
        reader.open_text(text);
        if (std::string(text) == "1\r\n   ") reader.read_number();
        try {
            reader.read_number();
            FAIL() << '"' << text << '"';
        } catch (const telai::FatalError& e) {
            EXPECT_STREQ(e.what(), "Input past end of file");
        }
    }
}

TEST(AtEndOfData, ByteTwentySixEndsTheFile) {
    DataReader reader;
    // The literal is split because a hex escape takes in every hex digit that follows: "\x1a6"
    // would be one escape.
    reader.open_text(std::string("5\r\n\x1a" "6\r\n"));
    EXPECT_EQ(reader.read_number(), 5.0f);
    EXPECT_TRUE(reader.at_end_of_data());
}

TEST(ReadText, ByteZeroIsDroppedAndQuotedTextKeepsLineEnds) {
    DataReader reader;
    // The length is given because the text holds a zero byte, where a plain C string would stop
    // after "A". The 12 bytes include the zero and both line ends.
    reader.open_text(std::string("A\0B,\"x\r\ny\"\r\n", 12));
    EXPECT_EQ(reader.read_text(), "AB");
    EXPECT_EQ(reader.read_text(), "x\r\ny");
    EXPECT_TRUE(reader.at_end_of_data());
}

TEST(ReadText, ValueAfterAQuotedTextOnTheSameLineStartsTheNextRead) {
    DataReader reader;
    reader.open_text("\"TRAVE 1\" 3\r\n");
    EXPECT_EQ(reader.read_text(), "TRAVE 1");
    EXPECT_EQ(reader.read_number(), 3.0f);
}

TEST(ReadNumber, AQuoteOpensNoQuotedValue) {
    DataReader reader;
    // If the first quote opened a quoted value, it would run on to the quote before the 4 and
    // swallow the 3.
    reader.open_text("\"2\r\n3, \"4\" 5\r\n");
    EXPECT_EQ(reader.read_number(), 0.0f);   // the value "2 ends at the line end
    EXPECT_EQ(reader.read_number(), 3.0f);
    EXPECT_EQ(reader.read_number(), 0.0f);   // "4" ends at the blank
    EXPECT_EQ(reader.read_number(), 5.0f);
    EXPECT_TRUE(reader.at_end_of_data());
}

}  // namespace
