// Reading back what a run exported: the JSON document parsed with the export's own
// type (single-precision numbers, so each number reads back to the float the
// program stored), checked against its schema, and a value printed as the report
// prints it, to compare with a report line.
#pragma once
#include <string>

#include "results_json.h"

namespace telai::testing {

// The document parsed; a text that is not JSON fails the test that reads it.
Json parse_document(const std::string& text);

// What the schema check (scripts/validate_json.py) finds wrong with the document
// `text` of a run: "" when it is valid.
std::string schema_faults(const std::string& text);

// `v` through the report template `tmpl` ("####.##"), as a report line shows it.
std::string printed_as(const std::string& tmpl, float v);

}  // namespace telai::testing
