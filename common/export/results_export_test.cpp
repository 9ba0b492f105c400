/*
 * Checks the JSON text a ResultsExport produces, by building an export, serializing it with
 * document_text for a given RunEnd and parsing that text back. Most tests start from one filled
 * export, while those about missing or badly encoded data build a small one of their own. Key
 * order, number types and text encoding are read from the parsed document, and the form of a
 * number from the raw text. Where the stop status matters, the text also goes through the common
 * schema check, which answers with an empty string when it finds no fault.
 */
#include "export/results_export.h"

#include <gtest/gtest.h>

#include "testing/json_document.h"

namespace {

using telai::Json;
using telai::ResultsExport;
using telai::RunEnd;
using telai::testing::parse_document;
using telai::testing::schema_faults;
using telai::testing::SchemaCheck;

// The two lists cover both ways a list comes to exist: "first" is started and gets no record, so
// it must still appear as an empty array, while "second" is created by its first append_record.
// The records go in as storey 2 then 1, so a sorted output would show, and the null force must
// survive as null.
ResultsExport filled_export() {
    ResultsExport ex;
    ex.ask_json("r.json");
    ex.set_program("DURAZ", "1.1 (rev. 11.93)");
    ex.set_data_file("dati.dat");
    ex.set_switches({"/SI"});
    ex.set_units("SI", {{"force", "kN"}, {"length", "m"}});
    ex.input()["storey_count"] = std::int64_t{2};
    ex.results()["total"] = 0.3f;
    ex.start_list("first");
    ex.append_record("second", {{"storey", std::int64_t{2}}, {"force", 1.0f / 3.0f}});
    ex.append_record("second", {{"storey", std::int64_t{1}}, {"force", nullptr}});
    return ex;
}

TEST(ResultsDocument, TopLevelInItsOrderWithTheListsAfterTheOtherResults) {
    const Json doc = parse_document(filled_export().document_text(RunEnd{}));
    std::vector<std::string> keys;
    // Comparing the collected keys as a vector checks their order as well as their presence; this
    // works because Json keeps keys in the order they were written.
    for (const auto& [key, value] : doc.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"schema", "program", "version", "switches", "data_file", "units",
                                              "input", "results", "status"}));
    EXPECT_EQ(doc["schema"], "telai/1");
    EXPECT_EQ(doc["switches"], Json::array({"/SI"}));
    EXPECT_EQ(doc["units"], Json({{"system", "SI"}, {"force", "kN"}, {"length", "m"}}));
    std::vector<std::string> result_keys;
    for (const auto& [key, value] : doc["results"].items()) result_keys.push_back(key);
    EXPECT_EQ(result_keys, (std::vector<std::string>{"total", "first", "second"}));
    EXPECT_EQ(doc["results"]["first"], Json::array());   // named, never filled
    ASSERT_EQ(doc["results"]["second"].size(), 2u);
    EXPECT_EQ(doc["results"]["second"][0]["storey"], 2);
    EXPECT_TRUE(doc["results"]["second"][1]["force"].is_null());
    EXPECT_EQ(doc["status"], Json({{"exit", 0}}));
}

TEST(ResultsDocument, NumbersAreTheShortestTextOfTheStoredFloat) {
    const std::string text = filled_export().document_text(RunEnd{});
    // The comma is part of the search so that the digits must end there: 0.3f written as a double,
    // 0.30000001..., would not match.
    EXPECT_NE(text.find("\"total\": 0.3,"), std::string::npos) << text;
    const Json doc = parse_document(text);
    EXPECT_EQ(doc["results"]["total"].get<float>(), 0.3f);
    EXPECT_EQ(doc["results"]["second"][0]["force"].get<float>(), 1.0f / 3.0f);
    // A count written as 2.0 would parse as a real and fail here.
    EXPECT_TRUE(doc["input"]["storey_count"].is_number_integer());
}

TEST(ResultsDocument, StopIsInTheStatusAndTheDocumentMatchesTheCommonSchema) {
    struct Case { RunEnd::Stop stop; int exit; const char* message; const char* kind; };
    const Case cases[] = {
        {RunEnd::Stop::none, 0, "", ""},
        {RunEnd::Stop::data_error, 1, "STOP", "data_error"},
        {RunEnd::Stop::fatal, 2, "Division by zero", "fatal"},
        {RunEnd::Stop::user_break, 130, "*Break*", "break"},
        {RunEnd::Stop::signal, 143, "*Break*", "signal"},
    };
    for (const Case& c : cases) {
        // The note carries byte 0x85, which is "à" in code page 437; the document must hold it as
        // the UTF-8 pair C3 A0.
        const RunEnd end{.stop = c.stop, .exit_status = c.exit, .message = c.message,
                         .note = " in DURAZ (piano 2, unit\x85)"};
        const std::string text = filled_export().document_text(end);
        const Json doc = parse_document(text);
        EXPECT_EQ(doc["status"]["exit"], c.exit);
        if (c.stop == RunEnd::Stop::none) {
            EXPECT_FALSE(doc["status"].contains("stop"));
        } else {
            EXPECT_EQ(doc["status"]["stop"],
                      Json({{"kind", c.kind}, {"message", c.message}, {"note", " in DURAZ (piano 2, unit\xc3\xa0)"}}));
        }
        EXPECT_EQ(schema_faults(text, SchemaCheck::common_only), "") << c.kind;
    }
}

TEST(ResultsDocument, BeforeTheQuestionsAreAnsweredTheDataFileIsNull) {
    ResultsExport ex;
    ex.set_program("ZENTO", "1.2 (rev. 11.93)");
    // A fatal stop while no data file, units or results are set must still give a document that
    // fits the schema, with null and an empty object in place of the missing parts.
    const std::string text = ex.document_text(RunEnd{.stop = RunEnd::Stop::fatal, .exit_status = 2,
                                                      .message = "Input past end of file", .note = " in ZENTO"});
    const Json doc = parse_document(text);
    EXPECT_TRUE(doc["data_file"].is_null());
    EXPECT_EQ(doc["results"], Json::object());
    EXPECT_EQ(schema_faults(text, SchemaCheck::common_only), "");
}

// A label of the data in a code page that is not UTF-8 is replaced, not a crash.
TEST(ResultsDocument, TextThatIsNotUtf8IsReplaced) {
    ResultsExport ex;
    // Unlike the status note, input text is not converted from code page 437: a lone 0x85 is
    // invalid UTF-8 and comes out as U+FFFD (EF BF BD).
    ex.input()["title"] = "portale \x85";
    const Json doc = parse_document(ex.document_text(RunEnd{}));
    EXPECT_EQ(doc["input"]["title"], "portale \xef\xbf\xbd");
}

TEST(ResultsDocument, SchemaCheckFindsAStatusThatContradictsItsStop) {
    Json doc = parse_document(filled_export().document_text(RunEnd{}));
    // Exit 0 together with a fatal stop is the contradiction. Without this test, a check that
    // accepted everything would let the other schema expectations pass.
    doc["status"] = {{"exit", 0}, {"stop", {{"kind", "fatal"}, {"message", "Overflow"}, {"note", ""}}}};
    EXPECT_NE(schema_faults(doc.dump(), SchemaCheck::common_only), "");
}

}  // namespace
