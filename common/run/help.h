// The Italian text of --help, and where the user's documents of a program are:
// its page (docs/<program>.md) and, for a program whose banner names one, its file
// HELP, in the documentation folder of the install (share/doc/telai beside the
// folder of the programs) or in the source tree the program was built from.
#pragma once
#include <string>

namespace telai {

struct ProgramDescriptor;

// The usage line, shown also after an unknown option (code page 437).
std::string usage_line(const ProgramDescriptor& program);
// The whole text of --help (code page 437).
std::string help_text(const ProgramDescriptor& program);
// A command line of the help's example, indented by two blanks and cut at blanks
// into lines of at most 78 columns, the cut lines ended by " \\".
std::string example_lines(const std::string& command);
// The whole text of the chain's --help (UTF-8: the chain writes its console
// directly, without the programs' console layer).
std::string chain_help_text();
// Where a document of the documentation folder is ("duraz.md", "korvel/HELP"): the
// installed copy, else the source tree's, else its name in the source tree.
std::string document_path(const std::string& name);

}  // namespace telai
