// The entry of the report's module: the table of its functions.
#include "report_module.h"

extern "C" const void* telai_report_module() {
    static const catena::ReportModule table = {
        .interface = catena::report_module_interface,
        .package_version = TELAI_PACKAGE_VERSION,
        .write_building_pdf = catena::write_building_pdf,
        .write_building_sheets = catena::write_building_sheets,
    };
    return &table;
}
