/*
 * Serves the tests that read an exported document back: parsing it, running the Python schema
 * check on a copy in a fresh folder, and printing values through a report template into memory.
 */
#include "testing/json_document.h"

#include <cstdlib>

#include "testing/memory_target.h"
#include "testing/run_binary.h"

namespace telai::testing {

Json parse_document(const std::string& text) { return Json::parse(text); }

std::string schema_faults(const std::string& text, SchemaCheck check) {
    const std::string dir = temp_dir("schema");
    write_file(dir + "/documento.json", text);
    const std::string command = std::string(TELAI_PYTHON_VALUE) + " " + source_path("scripts/validate_json.py") +
                                (check == SchemaCheck::common_only ? " --common " : " ") + dir + "/documento.json > " + dir + "/esito.txt 2>&1";
    if (std::system(command.c_str()) == 0) return "";
    const std::string faults = read_file(dir + "/esito.txt");
    // A check that fails without a word still gives a text, because "" would be taken for a valid
    // document.
    return faults.empty() ? "the schema check did not run: " + command : faults;
}

std::string printed_as(const std::string& tmpl, const std::vector<Item>& values) {
    MemoryTarget target;
    print_using(target, tmpl, values, Sep::semicolon);
    return target.out;
}

}  // namespace telai::testing
