// Reading back what a run exported: the JSON document parsed with the export's own
// type (single-precision numbers, so each number reads back to the float the
// program stored), checked against its schema, and a value printed as the report
// prints it, to compare with a report line.
#pragma once
#include <string>
#include <vector>

#include "report/printer.h"
#include "export/results_json.h"

namespace telai::testing {

// The document parsed; a text that is not JSON fails the test that reads it.
Json parse_document(const std::string& text);

// What the schema check (scripts/validate_json.py) finds wrong with the document
// `text` of a run: "" when it is valid. The check is against the program's own
// schema, or against the common top level alone.
enum class SchemaCheck { program, common_only };
std::string schema_faults(const std::string& text, SchemaCheck check = SchemaCheck::program);

// Values through the report template `tmpl` ("Area =####.## m2"), as a report
// line shows them: a value of the document rounded as the report rounds it.
std::string printed_as(const std::string& tmpl, const std::vector<Item>& values);

}  // namespace telai::testing
