#include "terminal/line_editor.h"

#include <unistd.h>

#include <cerrno>

#include "core/errors.h"
#include "core/project_module.h"
#include "terminal/line_editor_module.h"

namespace telai {

namespace {

// The module's table, opened the first time; nullptr when it cannot be used.
const line_editor::Module* editor() {
    static const line_editor::Module* module = [] {
        std::string problem;
        const auto* table = static_cast<const line_editor::Module*>(open_project_module(
            "il modulo della riga di comando", line_editor::module_file, line_editor::module_entry, problem));
        if (!table || table->interface != line_editor::module_interface ||
            std::string(table->package_version) != TELAI_PACKAGE_VERSION)
            return static_cast<const line_editor::Module*>(nullptr);
        return table;
    }();
    return module;
}

// Without the module: the line as the terminal itself lets it be typed and
// corrected, up to its line end; a user break ends it as the end of input does.
bool read_plain_line(std::string& line) {
    line.clear();
    for (;;) {
        char key = 0;
        const ssize_t n = ::read(0, &key, 1);
        if (n == 1) {
            if (key == '\n') return true;
            line += key;
            continue;
        }
        if (n < 0 && errno == EINTR && !break_requested()) continue;
        return !line.empty();
    }
}

}  // namespace

bool edit_line(const std::string& prompt, Completion completion, std::FILE* out, std::string& line) {
    if (const line_editor::Module* module = editor()) return module->edit_line(prompt, completion, out, line);
    std::fflush(out);
    return read_plain_line(line);
}

}  // namespace telai
