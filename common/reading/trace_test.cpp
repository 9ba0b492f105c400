/*
 * Checks the wording built from a meaning, then the trace lines of values read from texts in
 * memory, and last how the reader treats a byte-order mark. No trace file is written: each line is
 * built from the reader's last value, which the next read replaces, so it must be compared before
 * reading on.
 */
#include "reading/trace.h"

#include <gtest/gtest.h>

#include <string>

#include "reading/reader.h"

namespace {

using telai::DataReader;
using telai::Meaning;

TEST(Meaning, WordsAndNumbersMakeOneText) {
    EXPECT_EQ(Meaning{}.text(), "valore");
    EXPECT_EQ(Meaning{"titolo"}.text(), "titolo");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((Meaning{"altezza del piano", 2}.text()), "altezza del piano 2");
    EXPECT_EQ((Meaning{"carico della campata", 3, "del piano", 2L}.text()), "carico della campata 3 del piano 2");
    EXPECT_EQ((Meaning{"forza del nodo", std::size_t{4}, "in direzione x"}.text()), "forza del nodo 4 in direzione x");
}

// Each value of a small file, read in turn, and the trace line it gets: the place
// of its first character and its text as written.
TEST(TraceLine, PlaceAndTextOfEachValue) {
    DataReader reader;
    // Columns count bytes from 1: the quoted text fills 1 to 12, so the 3 after the blank is at
    // 14. "3,5" splits into two values, as a decimal comma would. On the third line the empty
    // value lies between the commas at 5 and 6, and its place is that of the second.
    reader.open_text("\"PORTALE, A\" 3\r\n  2,3,5\r\n1\t2 ,, x7\n4.5E3 -.5\n\x8A,citt\xC3\xA0\r\n");
    struct Step { bool number; const char* line; };
    const Step steps[] = {
        {false, "riga 1, colonna 1: valore = \"PORTALE, A\""},
        {true, "riga 1, colonna 14: valore = 3"},
        {true, "riga 2, colonna 3: valore = 2"},
        {true, "riga 2, colonna 5: valore = 3"},
        {true, "riga 2, colonna 7: valore = 5"},
        {true, "riga 3, colonna 1: valore = 1<TAB>2 (letto come 12)"},
        {true, "riga 3, colonna 6: valore = (vuoto, letto come 0)"},
        {true, "riga 3, colonna 8: valore = x7 (letto come 0)"},
        {true, "riga 4, colonna 1: valore = 4.5E3"},
        {true, "riga 4, colonna 7: valore = -.5"},
        {false, "riga 5, colonna 1: valore = \xC3\xA8"},          // code page 437, turned into UTF-8
        {false, "riga 5, colonna 3: valore = citt\xC3\xA0"},      // UTF-8 already, kept
    };
    for (const Step& step : steps) {
        if (step.number) reader.read_number();
        else reader.read_text();
        EXPECT_EQ(trace_line(reader.last_value(), Meaning{}), step.line);
    }
    EXPECT_TRUE(reader.at_end_of_data());
    // Reaching the end leaves the line of the last value unchanged.
    EXPECT_EQ(reader.last_value_line(), 5);
}

TEST(TraceLine, MeaningNamesTheValue) {
    DataReader reader;
    reader.open_text("3.5\r\n");
    reader.read_number(Meaning{"altezza del piano", 2});
    EXPECT_EQ(trace_line(reader.last_value(), Meaning{"altezza del piano", 2}), "riga 1, colonna 1: altezza del piano 2 = 3.5");
    // The meaning is not stored with the value, so the same value can be traced under another
    // name.
    EXPECT_EQ(trace_line(reader.last_value(), Meaning{"unit\x85"}), "riga 1, colonna 1: unit\xC3\xA0 = 3.5");
}

TEST(ByteOrderMark, IsSkippedAtTheStartOnly) {
    DataReader reader;
    reader.open_text("\xEF\xBB\xBF" "3\r\n\xEF\xBB\xBF" "4\r\n");
    EXPECT_EQ(reader.read_number(), 3.0f);
    EXPECT_EQ(trace_line(reader.last_value(), Meaning{}), "riga 1, colonna 1: valore = 3");
    // The mark's bytes do not fit a number, so conversion stops before the 4 and gives 0.
    EXPECT_EQ(reader.read_number(), 0.0f);   // further on the same bytes are data
    EXPECT_TRUE(reader.at_end_of_data());
    // Bytes looked at in search of a mark must be given back when it is incomplete. Even with no
    // bytes before it, the line end still closes an empty value, so the data is not at its end.
    for (const char* part : {"", "\xEF", "\xEF\xBB", "\xEF" "7"}) {   // a file too short for a mark, or without one
        reader.open_text(std::string(part) + "\r\n");
        EXPECT_FALSE(reader.at_end_of_data()) << part;
    }
    reader.open_text("\xEF\xBB\xBF");
    EXPECT_TRUE(reader.at_end_of_data());
}

}  // namespace
