/*
 * Holds the chain's JSON reader to nlohmann's parser, used as the reference: both must build the
 * same tree from valid text and both must refuse the faulty text listed. Reals are compared with
 * strtof instead, and nesting is tested on either side of the reader's own limit. The last test
 * repeats the comparison on the documents left by complete runs of the chain.
 */
#include "document_reader.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/chain_fixture.h"
#include "testing/run_binary.h"

namespace {

using telai::Json;

// The same tree as nlohmann's: kinds, members in order, values bit for bit.
void expect_same(const Json& mine, const Json& theirs, const std::string& where) {
    // The kinds come first because the rest relies on them; this also tells a signed integer from
    // an unsigned one of equal value. A failed ASSERT leaves only the current call, so the callers
    // go on to compare the siblings.
    ASSERT_EQ(mine.type(), theirs.type()) << where;
    switch (theirs.type()) {
    case Json::value_t::object: {
        // Equal sizes keep `m`, which advances in step with the loop over the other tree, from
        // running past its end.
        ASSERT_EQ(mine.size(), theirs.size()) << where;
        auto m = mine.items().begin();
        for (const auto& t : theirs.items()) {
            ASSERT_EQ(m.key(), t.key()) << where;
            expect_same(m.value(), t.value(), where + "." + t.key());
            ++m;
        }
        break;
    }
    case Json::value_t::array:
        ASSERT_EQ(mine.size(), theirs.size()) << where;
        for (std::size_t i = 0; i < theirs.size(); ++i) expect_same(mine[i], theirs[i], where + "[" + std::to_string(i) + "]");
        break;
    default:
        // Comparing the dumped text also separates -0.0 from 0.0, which compare equal as numbers.
        EXPECT_EQ(mine.dump(), theirs.dump()) << where;
    }
}

TEST(DocumentReader, ReadsWhatNlohmannReads) {
    const char* texts[] = {
        "{}", "[]", "0", "-0", "  7 ", "-12", "18446744073709551615", "18446744073709551616",
        "9223372036854775807", "-9223372036854775808", "-9223372036854775809", "0.1", "-2.5e-3", "1E+2",
        "3.4028234e38", "1e-46", "1.17549435e-38", "123456789012345678901234567890",
        "true", "false", "null", "\"\"", "\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\"", "\"\\u00e8\\u20AC\\ud83d\\ude00\\u0000x\"",
        "\"\xC3\xA8\xE2\x82\xAC\xF0\x9F\x98\x80\"", "\xEF\xBB\xBF{\"a\":1}",
        "{\"b\": 1, \"a\": [1, -1, 1.5, \"x\", null, {}], \"c\": {\"d\": {\"e\": []}}}",
        "{\"a\": 1, \"b\": 2, \"a\": 3}", "[[[[[[[[[[1]]]]]]]]]]", " \t\r\n[ 1 , 2 ]\n",
        "{\"stiffness_centre\": {\"x\": 10.000001, \"y\": 5.9999995}, \"translational\": 0.33333334}",
        "1e-400", "-0.0", "0e0", "[\"\", {}, []]", "{\"a\": 1, \"\\u0061\": 2, \"\\u00e8\": 3}",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        expect_same(catena::read_json_document(text), Json::parse(text), "$");
    }
}

TEST(DocumentReader, RefusesWhatNlohmannRefuses) {
    // The byte strings include overlong forms, an encoded surrogate and a code point above
    // U+10FFFF. 1e39 is sound grammar but exceeds the largest float, about 3.4e38, and the long
    // row of nines fits neither 64 bits nor a float.
    const char* texts[] = {
        "", " ", "{", "[1,]", "{\"a\":1,}", "{\"a\" 1}", "{1:2}", "01", "1.", ".5", "-", "+1", "1e", "1e+",
        "tru", "nul", "[1] x", "{} {}", "\"abc", "\"a\nb\"", "\"\\x\"", "\"\\u12\"", "\"\\ud800\"",
        "\"\\udc00\"", "\"\\ud800\\u0041\"", "\"\xC0\xAF\"", "\"\xE0\x80\x80\"", "\"\xED\xA0\x80\"",
        "\"\xF4\x90\x80\x80\"", "\"\xF5\x80\x80\x80\"", "\"\xC3\"", "\"\x80\"", "1e39", "-1e39", "NaN",
        "[1 2]", "{\"a\":1 \"b\":2}", "/* */ 1", "1 2", "\"a\" \"b\"", "nullx", "truex", "1x", "[1]]", "]", "}",
        "[}", "{]", "{\"\xC0\xAF\":1}", "{\"a\tb\":1}", "\"\\u12G4\"", "1E400", "999999999999999999999999999999999999999999999",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Checking the reference too keeps out of the list any text that nlohmann would accept.
        EXPECT_THROW(Json::parse(text), std::exception);
        EXPECT_THROW(catena::read_json_document(text), std::runtime_error);
    }
}

// Reals of every magnitude, written as the programs write them (the shortest
// text that reads back) and with more digits than a float holds, read to the
// float strtof gives.
TEST(DocumentReader, RealsRoundedAsStrtofRoundsThem) {
    // The fixed start makes the sequence, which wraps modulo 2^32, the same on every run, so a
    // failure can be repeated.
    std::uint32_t bits = 12345;
    for (int i = 0; i < 50000; ++i) {
        bits = bits * 1664525u + 1013904223u;
        float value;
        // The bits are taken as a float's pattern, which spreads the values over the exponents
        // instead of crowding them in one range.
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) continue;
        char text[64];
        for (int precision : {0, 6, 17, 25}) {
            // to_chars writes no terminator, so one byte of the buffer is held back for it.
            if (precision == 0) *std::to_chars(text, text + sizeof text - 1, value).ptr = '\0';
            else std::snprintf(text, sizeof text, "%.*e", precision, static_cast<double>(value));
            const Json read = catena::read_json_document(text);
            if (!read.is_number_float()) {   // a whole number: an integer, as nlohmann reads it
                expect_same(read, Json::parse(text), text);
                continue;
            }
            // The reference is the text, not `value`: precision 6 leaves seven significant digits,
            // which may read back to a neighbouring float.
            const float expected = std::strtof(text, nullptr);
            const float got = read.get<float>();
            ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << text;
        }
    }
}

TEST(DocumentReader, RefusesNestingDeeperThanAnyDocument) {
    // 513 nested arrays must be refused and 512 accepted, which fixes the limit exactly.
    const std::string deep = std::string(catena::deepest_nesting + 1, '[') + std::string(catena::deepest_nesting + 1, ']');
    EXPECT_THROW(catena::read_json_document(deep), std::runtime_error);
    const std::string deepest = std::string(catena::deepest_nesting, '[') + std::string(catena::deepest_nesting, ']');
    expect_same(catena::read_json_document(deepest), Json::parse(deepest), "$");
    std::string objects;
    for (std::size_t i = 0; i <= catena::deepest_nesting; ++i) objects += "{\"a\":";
    objects += "1" + std::string(catena::deepest_nesting + 1, '}');
    EXPECT_THROW(catena::read_json_document(objects), std::runtime_error);
    // Dropping the five characters of the first opening and the last brace leaves 512 objects, the
    // deepest accepted.
    EXPECT_NO_THROW(catena::read_json_document(objects.substr(5, objects.size() - 6)));
    // At this depth the refusal must arrive as an exception before the recursion can use up the
    // stack.
    const std::string far_too_deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_THROW(catena::read_json_document(far_too_deep), std::runtime_error);
}

// Every document the programs write on the example buildings, in the results'
// folder and in its folders of the stiffnesses and of the design, with and without
// a code and with the modal analysis, read alike.
TEST(DocumentReader, ReadsTheProgramsDocumentsAsNlohmann) {
    int documents = 0;
    for (const char* example : {"quattro_piani_a_L.toml", "quattro_piani_a_L_modale.toml", "tre_piani_controventato_EC8.toml"}) {
        const catena::testing::ChainRun run =
            catena::testing::run_chain(telai::testing::source_path("examples/edificio/") + example);
        ASSERT_EQ(run.status, 0) << run.errors;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(run.folder)) {
            if (entry.path().extension() != ".json") continue;
            const std::string text = telai::testing::read_file(entry.path().string());
            expect_same(catena::read_json_document(text), Json::parse(text), entry.path().string());
            ++documents;
        }
    }
    // Without a minimum count, the test would pass even if the folders held no documents.
    EXPECT_GT(documents, 40);
}

}  // namespace
