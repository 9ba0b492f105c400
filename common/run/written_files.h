// The console lines that name the files a run wrote besides its report, one line
// for each output ("Documento JSON scritto in risultati.json"), after the line
// that names the report file; and how a reader of a console text (the design
// chain) knows them.
#pragma once
#include <string>
#include <vector>

#include "core/files_written.h"

namespace telai {

// The lines for `files`, in the order of WrittenKind: one per file, the numbered
// files of one output (sheets, images) on one line with their count.
std::vector<std::string> written_file_lines(const std::vector<WrittenFile>& files);

// True for a line that written_file_lines() makes (line ends and trailing blanks
// already taken off).
bool is_written_file_line(const std::string& line);

}  // namespace telai
