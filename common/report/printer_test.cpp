#include "report/printer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/errors.h"
#include "testing/memory_target.h"
#include "report/number_text.h"

namespace telai {
namespace {

using testing::MemoryTarget;

std::string field_text(const std::string& tmpl, const Item& item) {
    MemoryTarget t;
    print_using(t, tmpl, {item}, Sep::semicolon);
    return t.out;
}

// Expect the fatal error `text` from `action`.
template <class F>
void expect_fatal(const std::string& text, F action) {
    try {
        action();
        ADD_FAILURE() << "no fatal error, expected " << text;
    } catch (const FatalError& e) {
        EXPECT_EQ(e.what(), text);
    }
}

TEST(ExactDecimal, GivesEveryDigitOfTheFloat) {
    ExactDecimal half = exact_decimal(0.5f);
    EXPECT_EQ(half.digits, "5");
    EXPECT_EQ(half.exp10, -1);
    EXPECT_FALSE(half.negative);

    ExactDecimal tenth = exact_decimal(-0.1f);  // 13421773 * 2^-27
    EXPECT_TRUE(tenth.negative);
    EXPECT_EQ(tenth.digits, "100000001490116119384765625");
    EXPECT_EQ(tenth.exp10, -27);

    ExactDecimal big = exact_decimal(16777216.0f * 1024.0f);  // 2^34
    EXPECT_EQ(big.digits, "17179869184");
    EXPECT_EQ(big.exp10, 0);

    ExactDecimal tiny = exact_decimal(std::ldexp(1.0f, -149));  // smallest subnormal
    EXPECT_EQ(tiny.exp10, -149);
    EXPECT_EQ(tiny.digits.substr(0, 6), "140129");
    EXPECT_EQ(tiny.digits.back(), '5');

    EXPECT_EQ(exact_decimal(0.0f).digits, "0");
    EXPECT_FALSE(exact_decimal(-0.0f).negative);
}

TEST(ExactDecimal, LongExpansionsAtBothEndsOfTheRange) {
    ExactDecimal largest = exact_decimal(3.40282346638528859811704183484516925440e38f);
    EXPECT_EQ(largest.digits, "34028234663852885981170418348451692544");
    EXPECT_EQ(largest.exp10, 1);

    ExactDecimal small = exact_decimal(3e-30f);
    EXPECT_EQ(small.digits,
              "30000000095132305529131540414057942614442544269383328359168672250234521925449371337890625");
    EXPECT_EQ(small.exp10, -30 - 88);

    ExactDecimal tiny = exact_decimal(std::ldexp(1.0f, -149));
    EXPECT_EQ(tiny.digits,
              "140129846432481707092372958328991613128026194187651577175706828388979108268586060148663818836212158203125");
}

struct FreeCase {
    float value;
    const char* text;
};

TEST(FreeFormat, WritesSignPositionSevenDigitsAndTrailingBlank) {
    const FreeCase cases[] = {
        {0.0f, " 0 "},
        {1.0f, " 1 "},
        {-1.0f, "-1 "},
        {0.5f, " .5 "},
        {-12.345f, "-12.345 "},
        {1.0f / 3.0f, " .3333333 "},
        {1234567.0f, " 1234567 "},
        {12345678.0f, " 1.234568E+07 "},
        {10000000.0f, " 1E+07 "},
        {0.0000001f, " .0000001 "},
        {0.00000015f, " 1.5E-07 "},
        {0.01234567f, " 1.234567E-02 "},
        // hand-worked: exact ties and carries of the seventh digit
        {2.5f, " 2.5 "},
        {0.125f, " .125 "},
        {1000000.0f, " 1000000 "},
        {9999999.0f, " 9999999 "},
        {123456.75f, " 123456.8 "},   // tie in the seventh digit goes away from zero
        {-123456.75f, "-123456.8 "},
        {-0.0f, " 0 "},
    };
    for (const FreeCase& c : cases) EXPECT_EQ(free_format_number(c.value), c.text) << c.value;
}

TEST(FreeFormat, CarryOfTheSeventhDigit) {
    // 99999992 keeps seven nines; the float just below 2 (1.99999988...) carries.
    EXPECT_EQ(free_format_number(99999992.0f), " 9.999999E+07 ");
    EXPECT_EQ(free_format_number(std::nextafter(2.0f, 0.0f)), " 2 ");
    EXPECT_EQ(free_format_number(-std::nextafter(2.0f, 0.0f)), "-2 ");
}

struct TemplateCase {
    const char* tmpl;
    Item item;
    const char* text;
};

TEST(Template, FieldsOfTheReports) {
    const TemplateCase cases[] = {
        {"Area =####.## m2", 12.345f, "Area =  12.35 m2"},
        {"####.##", -12.345f, " -12.35"},
        {"####.##", 0.5f, "   0.50"},
        {"####.##", 0.0f, "   0.00"},
        {"####.##", 12345.67f, "%12345.67"},
        {"##.##", -0.5f, "-0.50"},
        {"##.##", 123.456f, "%123.46"},
        {"##.##", -0.001f, "-0.00"},
        {"##.##", 1234567.0f, "% 1.23E+06"},
        {"###", 2.5f, "  3"},
        {" ##.####^^^^", 210000.0f, "  2.1000E+05"},
        {" ##.####^^^^", -210000.0f, " -2.1000E+05"},
        {"\\ \\", "kNm", "kNm"},
        {"\\ \\", "tm ", "tm "},
        {"\\\\", "kN", "kN"},
        // hand-worked cases
        {"!", "kN", "k"},
        {"!", "", " "},
        {"\\  \\", "ab", "ab  "},
        {"\\ \\", "kNm/m", "kNm"},
        {"##.##", -0.0f, " 0.00"},          // zero whatever its sign bit
        {"###", -0.4f, " -0"},              // rounds to zero, keeps its sign
        {"#.##", 9.996f, "%10.00"},         // carry out of the field
        {"#.##", 9.995f, "9.99"},           // exactly 9.99499988...: no tie
        {"#.##", 0.125f, "0.13"},           // exact tie, away from zero
        {"#.##", -0.125f, "-.13"},         // no spare position for a "0"
        {"##.##", -12.5f, "%-12.50"},       // the sign needs one more position
        {"##.##", -99999.0f, "%-99999.00"},  // four more: still in full
        {"##.##", -100000.0f, "%-1.00E+05"},  // five more: exponent form
        {"###", 1234567.0f, "%1234567"},
        {"###", 12345678.0f, "% 12E+06"},
        {"###.", 2.5f, "  3."},
        {"##.####^^^^", 0.0f, " 0.0000E+00"},
        {"##.##^^^^", -0.0f, " 0.00E+00"},
        {"#.##^^^^", 210000.0f, " .21E+06"},  // no digit before the point
        {"#", 123456.0f, "% 1E+05"},       // at least one digit in the exponent form
        {"##.##^^^^", 9.999f, " 1.00E+01"},  // carry of the rounded digits
        {"##.##^^^^", 0.00012345f, " 1.23E-04"},
        {"###.#^^^^", 12345.0f, " 12.3E+03"},
        {"- ###", 7.0f, "-   7"},          // "-" apart from the field is literal
    };
    for (const TemplateCase& c : cases)
        EXPECT_EQ(field_text(c.tmpl, c.item), c.text) << c.tmpl;
}

TEST(Template, LiteralCharactersAroundFields) {
    MemoryTarget t;
    print_using(t, "    x =###.## m    y =###.## m", {1.5f, -2.25f});
    EXPECT_EQ(t.out, "    x =  1.50 m    y = -2.25 m\n");

    MemoryTarget u;  // a backslash without a closing one is literal, as is "&"
    print_using(u, "a\\b & ##", {3});
    EXPECT_EQ(u.out, "a\\b &  3\n");
}

TEST(Template, RestartsForItemsLeftOver) {
    MemoryTarget t;
    print_using(t, "<##>", {1, 2, 3});
    EXPECT_EQ(t.out, "< 1>< 2>< 3>\n");
}

TEST(Template, StopsAtTheFirstUnfilledField) {
    MemoryTarget t;
    print_using(t, "a=## b=## c", {1});
    EXPECT_EQ(t.out, "a= 1 b=\n");
}

TEST(Template, SeparatorsActAfterTheTrailingLiterals) {
    MemoryTarget t;
    print_statement(t, nullptr, {});
    const std::string tmpl = "[##]";
    print_statement(t, &tmpl, {{Item(1), Sep::comma}, {Item(2), Sep::semicolon}});
    print_statement(t, &tmpl, {{Item(3), Sep::end}});
    EXPECT_EQ(t.out, "\n[ 1]" + std::string(10, ' ') + "[ 2][ 3]\n");
}

TEST(Template, Errors) {
    MemoryTarget t;
    expect_fatal("Type mismatch", [&] { print_using(t, "##.##", {"kN"}); });
    expect_fatal("Type mismatch", [&] { print_using(t, "\\ \\", {1}); });
    expect_fatal("Type mismatch", [&] { print_using(t, "!", {1}); });
    expect_fatal("Illegal function call", [&] { print_using(t, "no field here", {1}); });
    expect_fatal("Illegal function call",
                 [&] { print_using(t, "####################.####", {1}); });  // 25 wide
    // a failing field writes nothing of its statement
    expect_fatal("Type mismatch", [&] { print_using(t, "## ##", {1, "x"}); });
    EXPECT_EQ(t.out, "");
    // a value that is no stored quantity (infinite) is an overflow, not a text
    expect_fatal("Overflow", [&] { print(t, {"F =", std::numeric_limits<float>::infinity()}); });
    EXPECT_EQ(t.out, "");
    print_using(t, "###################.####", {1});  // 24 wide is accepted
    EXPECT_EQ(t.out, std::string(18, ' ') + "1.0000\n");
}

TEST(PrintStatement, SemicolonContinuesTheLine) {
    MemoryTarget t;
    print(t, {"F =", 12.5f}, Sep::semicolon);
    print(t, {"t"});
    print_line(t);
    print_line(t, "fine");
    EXPECT_EQ(t.out, "F = 12.5 t\n\nfine\n");
}

TEST(PrintZones, OutputUnitAlwaysWritesTheBlanks) {
    struct ZoneCase {
        int position;
        int blanks;
    };
    const ZoneCase cases[] = {{0, 14}, {3, 11}, {13, 1}, {14, 14}, {79, 5}, {84, 14}, {90, 8}};
    for (const ZoneCase& c : cases) {
        MemoryTarget t;
        const std::string lead(static_cast<std::size_t>(c.position), 'x');
        print_zoned(t, {lead, "|"});
        EXPECT_EQ(t.out, lead + std::string(static_cast<std::size_t>(c.blanks), ' ') + "|\n")
            << c.position;
    }
}

TEST(PrintZones, ConsoleNeedsRoomForAFullZone) {
    // At 52 the 4 blanks and a zone fit in the 28 columns left; from 56 on (14 blanks
    // and a zone in 24 columns) they never do: five zones to a line.
    struct ZoneCase {
        int position;
        const char* after;  // what the separator writes
    };
    const ZoneCase cases[] = {
        {3, "           "}, {52, "    "}, {54, "  "}, {56, "\n"}, {60, "\n"}, {66, "\n"}};
    for (const ZoneCase& c : cases) {
        MemoryTarget t(80);
        const std::string lead(static_cast<std::size_t>(c.position), 'x');
        print_zoned(t, {lead, "|"});
        EXPECT_EQ(t.out, lead + c.after + "|\n") << c.position;
    }
}

TEST(ConsoleWrap, ItemThatDoesNotFitStartsANewLine) {
    MemoryTarget t(80);
    const std::string seventy(70, 'a');
    print(t, {seventy, "0123456789"});  // fits exactly: the 80th column wraps
    EXPECT_EQ(t.out, seventy + "0123456789\n\n");

    MemoryTarget u(80);
    print(u, {seventy, "01234567890"});  // one more: the item moves to the next line
    EXPECT_EQ(u.out, seventy + "\n01234567890\n");

    MemoryTarget v(80);
    print(v, {std::string(78, 'a'), 1.5f});  // " 1.5 " does not fit in 2 columns
    EXPECT_EQ(v.out, std::string(78, 'a') + "\n 1.5 \n");
    EXPECT_EQ(v.position(), 0);

    MemoryTarget w(80);
    print(w, {std::string(85, 'b')});  // longer than a line, from column 0: wraps
    EXPECT_EQ(w.out, std::string(80, 'b') + "\n" + std::string(5, 'b') + "\n");

    MemoryTarget file;  // an output unit never breaks a line
    print(file, {std::string(78, 'a'), 1.5f}, Sep::semicolon);
    EXPECT_EQ(file.out, std::string(78, 'a') + " 1.5 ");
    EXPECT_EQ(file.position(), 83);
}

}  // namespace
}  // namespace telai

namespace {

// The exact digits of a float, as glibc writes them with more precision than any
// float needs (so that nothing is rounded), without trailing zeros.
std::string glibc_digits(float v, int& exp10) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "%.140e", static_cast<double>(v));
    std::string text(buf);
    std::size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    int power = std::stoi(text.substr(e + 1));
    if (mantissa[0] == '-') mantissa.erase(0, 1);
    mantissa.erase(1, 1);   // the point
    power -= static_cast<int>(mantissa.size()) - 1;
    while (mantissa.size() > 1 && mantissa.back() == '0') { mantissa.pop_back(); ++power; }
    exp10 = power;
    return mantissa;
}

TEST(ExactDecimal, AgreesWithGlibcOverTheWholeRange) {
    std::uint32_t state = 12345;
    for (int i = 0; i < 20000; ++i) {
        state = state * 1664525u + 1013904223u;
        std::uint32_t bits = state & 0x7FFFFFFFu;
        if (((bits >> 23) & 0xFFu) == 0xFFu) continue;   // no infinities or NaNs
        float v;
        std::memcpy(&v, &bits, sizeof v);
        if (v == 0.0f) continue;
        int power = 0;
        std::string expected = glibc_digits(v, power);
        telai::ExactDecimal got = telai::exact_decimal(v);
        ASSERT_EQ(got.digits, expected) << "bits " << bits;
        ASSERT_EQ(got.exp10, power) << "bits " << bits;
    }
}

}  // namespace

namespace telai {
namespace {

// The printed forms come from whole-number arithmetic on the float's bits; the
// exact digit strings give the reference text for every shape of field, over the
// whole range of floats (ties, carries, subnormals and the largest values).
TEST(NumberText, AgreesWithTheExactDigitsOverTheWholeRange) {
    struct Shape {
        int before, decimals;
        bool point;
    };
    // KORVEL's fields among them ("####.####", "########.##", "#######.###" and the
    // support actions' two positions more), and the widths at both ends.
    const Shape shapes[] = {{1, 0, false}, {3, 0, false}, {4, 2, true}, {2, 2, true},  {1, 2, true},
                            {7, 3, true},  {3, 0, true},  {12, 4, true}, {19, 4, true}, {1, 22, true},
                            {5, 1, true},  {23, 0, false}, {4, 4, true}, {8, 2, true},  {10, 2, true},
                            {9, 3, true},  {1, 7, true},  {16, 7, true}, {2, 8, true},  {6, 6, true}};
    std::uint32_t state = 2026;
    for (int i = 0; i < 60000; ++i) {
        state = state * 1664525u + 1013904223u;
        std::uint32_t bits = state;
        if (i % 3 == 0) bits = (bits & 0x807FFFFFu) | ((100u + bits % 60u) << 23);   // |v| near 1E-8 .. 1E10
        if (((bits >> 23) & 0xFFu) == 0xFFu) continue;                            // no infinities or NaNs
        float v;
        std::memcpy(&v, &bits, sizeof v);
        if (i % 7 == 0) v = std::nearbyint(v * 1000.0f) / 8.0f;  // exact ties at the third decimal
        if (i % 11 == 0) v = std::nearbyint(v) / 32.0f;           // ties at the fifth decimal, up to 2^24 / 32
        if (i % 13 == 0) v = -v;
        if (i == 0) v = -0.0f;
        if (!std::isfinite(v)) continue;
        ASSERT_EQ(free_format_number(v), free_format_from_digits(v)) << "bits " << bits;
        for (const Shape& s : shapes) {
            char text[longest_number_text];
            const std::string fixed(text, write_fixed(text, v, s.before, s.decimals, s.point));
            ASSERT_EQ(fixed, fixed_from_digits(v, s.before, s.decimals, s.point)) << "bits " << bits;
            const std::string exponent(text, write_exponent(text, v, s.before, s.decimals, s.point));
            ASSERT_EQ(exponent, exponent_from_digits(v, s.before, s.decimals, s.point)) << "bits " << bits;
        }
    }
}

}  // namespace
}  // namespace telai
