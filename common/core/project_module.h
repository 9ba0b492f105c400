// A module of the project opened at run time, so that the libraries only some runs
// need are loaded only by those runs: the drawing module (sheets/drawing_module.h)
// and the line editor of the terminal (terminal/line_editor_module.h).
//
// A module is looked for beside the running program (the build tree's bin/), in
// the library folder of the install (bin/../lib/telai) and in bin/ beside the
// program's folder (the tests and the fuzz targets of the build tree, in
// build/tests and build/fuzz). It takes the project's own functions it calls from
// the program that opens it, which exports them.
#pragma once
#include <string>

namespace telai {

// The module `file_name` opened, and the table its entry `entry_name` returns;
// nullptr, with the Italian message in `problem` ("il modulo dei disegni
// telai-disegni.so non si trova in ..."), when it is not found or cannot be
// opened. `what` names the module in the message ("il modulo dei disegni").
const void* open_project_module(const std::string& what, const std::string& file_name, const char* entry_name,
                                std::string& problem);

}  // namespace telai
