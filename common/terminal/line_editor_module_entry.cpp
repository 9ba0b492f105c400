// The entry of the line editor's module: the table of its functions.
#include "terminal/line_editor_module.h"

#include "terminal/line_editing.h"

extern "C" const void* telai_line_editor_module() {
    static const telai::line_editor::Module table = {
        .interface = telai::line_editor::module_interface,
        .package_version = TELAI_PACKAGE_VERSION,
        .edit_line = telai::edit_line_with_editline,
    };
    return &table;
}
