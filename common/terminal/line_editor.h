// Line editing of the answers typed on a terminal (cursor keys, deleting, the
// answers given before, and file-name completion with the Tab key where a file is
// asked for), with the system's editline library in the line editor's module
// (terminal/line_editor_module.h), opened by the first answer typed. Without the
// module an answer is typed as the terminal itself lets it be.
#pragma once
#include <cstdio>
#include <string>

namespace telai {

enum class Completion { none, file_names };

// Read one edited line after `prompt` (the text already shown on the cursor's row,
// which the editor writes again from the row's start), echoed on `out`. Returns
// false at the end of input, and when a user break stops the typing.
bool edit_line(const std::string& prompt, Completion completion, std::FILE* out, std::string& line);

}  // namespace telai
