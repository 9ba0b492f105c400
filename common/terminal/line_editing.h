// The line editing itself, with the system's editline library: part of the line
// editor's module (terminal/line_editor_module.h), reached through edit_line
// (terminal/line_editor.h).
#pragma once
#include <cstdio>
#include <string>

#include "terminal/line_editor.h"

namespace telai {

// edit_line (terminal/line_editor.h) with editline.
bool edit_line_with_editline(const std::string& prompt, Completion completion, std::FILE* out, std::string& line);

}  // namespace telai
