// The line editor as a module of its own, opened at run time (core/project_module.h)
// the first time an answer is typed on a terminal: telai-terminale.so, with the
// editline library it needs. A run in a pipe, and every run that asks nothing on a
// terminal, never loads editline.
#pragma once
#include <cstdio>
#include <string>

#include "terminal/line_editor.h"

namespace telai::line_editor {

inline constexpr const char* module_file = "telai-terminale.so";
inline constexpr const char* module_entry = "telai_line_editor_module";
// Raised with every change of the table: a module of another build is refused.
inline constexpr int module_interface = 1;

struct Module {
    int interface = module_interface;
    const char* package_version = "";   // "telai 1.0.2", as --version shows it
    bool (*edit_line)(const std::string& prompt, Completion completion, std::FILE* out, std::string& line) = nullptr;
};

}  // namespace telai::line_editor

// The module's entry: its table (a telai::line_editor::Module), made once.
extern "C" const void* telai_line_editor_module();
