/*
 * Opens the report's drawing module at the first request and keeps the outcome, a table or a
 * message, for the rest of the run. The drawing module is checked first, and a table of another
 * interface or package version is turned down.
 */
#include "report_module.h"

#include "core/project_module.h"
#include "sheets/drawing.h"

namespace catena {

namespace {

struct Opened {
    bool tried = false;
    const ReportModule* module = nullptr;
    std::string problem;
};

// `module` is set only on full success, so the caller's pointer stays null whenever a message is
// returned.
std::string open_module(const ReportModule*& module) {
    std::string problem;
    if (!telai::drawing::module_available(problem)) return problem;
    const auto* table = static_cast<const ReportModule*>(
        telai::open_project_module("il modulo della relazione", report_module_file, report_module_entry, problem));
    if (!table) return problem;
    // The interface number is compared first: package_version is read only when the layout of the
    // table is known to agree.
    if (table->interface != report_module_interface || std::string(table->package_version) != TELAI_PACKAGE_VERSION)
        return std::string("il modulo della relazione ") + report_module_file + " non \u00e8 di questa versione (" +
               TELAI_PACKAGE_VERSION + ")";
    module = table;
    return "";
}

}  // namespace

const ReportModule* report_module(std::string& problem) {
    static Opened o;
    // A failure is remembered too: later calls give the same message without another attempt.
    if (!o.tried) {
        o.tried = true;
        o.problem = open_module(o.module);
    }
    problem = o.problem;
    return o.module;
}

}  // namespace catena
