// The entry of the drawing module: the table of its functions.
#include "sheets/drawing_module.h"

#include "screen/screen_png.h"
#include "sheets/plot_render.h"

// C linkage keeps the exported name equal to the text in module_entry, by which it is looked up.
// Where two entries name the same overloaded function, the pointer type of the member selects the
// overload.
extern "C" const void* telai_drawing_module() {
    static const telai::drawing::Module table = {
        .interface = telai::drawing::module_interface,
        .package_version = TELAI_PACKAGE_VERSION,
        .model_area = telai::plot::model_area,
        .lay_out = telai::plot::lay_out,
        .fill_sheet_info = telai::plot::fill_sheet_info,
        .write_drawing = telai::plot::write_drawing,
        .write_drawing_pages = telai::plot::write_drawing,
        .write_report_pdf = telai::write_report_pdf,
        .write_report_pdf_pages = telai::write_report_pdf,
        .report_date = telai::report_date,
        .write_png = telai::write_png,
    };
    // The table is static, so the pointer outlives this call.
    return &table;
}
