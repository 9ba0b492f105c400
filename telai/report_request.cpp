/*
 * Carries the --pdf and --plot options from their names to the written files. report_names_problem
 * checks the names and opens the report module, hold_report_destinations opens the output files,
 * and write_report_request draws into those open files; abandon_report_request gives them up
 * instead. The first two return a message, empty when all is well, and writing relies on both
 * having succeeded.
 */
#include "report_request.h"

#include "core/errors.h"
#include "report_module.h"
#include "report_sections.h"
#include "sheets/drawing.h"
#include "sheets/plot_format.h"
#include "written_files.h"

namespace catena {

namespace {

std::string pdf_note(const std::string& path) { return "relazione PDF " + path; }
std::string plot_note(const std::string& path) { return "disegno " + path; }

}  // namespace

std::string report_names_problem(const std::string& pdf, const std::string& plot) {
    using telai::plot::format_of;
    // A name with an unknown extension has no format, which also differs from pdf, so it is
    // refused here too.
    if (!pdf.empty() && format_of(pdf) != telai::plot::FileFormat::pdf)
        return "la relazione di --pdf \"" + pdf + "\" deve avere l'estensione .pdf";
    if (!plot.empty() && !format_of(plot))
        return "il disegno di --plot \"" + plot + "\" ha un'estensione sconosciuta: si accettano .svg, .pdf e .png";
    // The two names are compared as written, letter by letter.
    if (!pdf.empty() && pdf == plot) return "--plot e --pdf non possono scrivere lo stesso file \"" + pdf + "\"";
    std::string problem;
    // Comes last, so that the module is opened only for names already accepted. With both options
    // given, the message names --pdf.
    if ((!pdf.empty() || !plot.empty()) && !report_module(problem))
        return std::string("l'opzione ") + (pdf.empty() ? "--plot" : "--pdf") + " non si pu\u00f2 seguire: " + problem;
    return "";
}

std::string hold_report_destinations(ReportRequest& r, const BuildingInput& building, const std::vector<Frame>& frames,
                                     const Workspace& work) {
    if (!r.asked()) return "";
    // The list of the run's files is started afresh and filled with the inputs and the files the
    // chain writes before either destination is checked against it.
    telai::forget_run_files();
    telai::note_run_file(building.file, "file dell'edificio " + building.file);
    for (const StoreyInput& s : building.storeys)
        if (!s.plan_source.empty()) telai::note_run_file(s.plan_source, "file della pianta " + s.plan_source);
    for (const Frame& f : frames) telai::note_run_file(f.input.data_file, "file del telaio " + f.input.data_file);
    for (const std::string& name : files_written(building, frames))
        telai::note_run_file(work.path(name), "file della catena " + work.path(name));
    try {
        if (!r.pdf.empty()) {
            telai::check_run_file(r.pdf, pdf_note(r.pdf));
            r.pdf_file.open(r.pdf, pdf_note(r.pdf));
        }
        if (!r.plot.empty()) {
            telai::check_run_file(r.plot, plot_note(r.plot));
            r.plot_file.open(r.plot, plot_note(r.plot));
        }
    } catch (const telai::FatalError& e) {
        // Both are given up whichever one failed: when the plot is refused, the PDF has already
        // been opened.
        r.pdf_file.abandon();
        r.plot_file.abandon();
        return std::string(e.what()) + (e.where.empty() ? "" : " (" + e.where + ")");
    }
    return "";
}

std::string write_report_request(ReportRequest& r, const BuildingInput& building, const std::vector<Frame>& frames,
                                 const ChainResults& results, const Workspace& work,
                                 const std::vector<std::string>& other_files) {
    if (!r.asked()) return "";
    ReportInputs in{building, frames, results, work, other_files};
    // `in` holds its own copy of the list, so the caller's is unchanged. The report's own files
    // join it before the sections are made from it.
    if (!r.pdf.empty()) in.other_files.push_back(r.pdf);
    if (!r.plot.empty()) in.other_files.push_back(r.plot);
    // Made once for both outputs; the content of a section is produced only when its `make` is
    // called.
    const std::vector<ReportSection> sections = report_sections(in);
    std::string lines;
    if (!r.pdf.empty()) {
        // Read once, so that the title page and the front data carry the same date.
        const std::string date = telai::drawing::report_date();
        const TitlePage title = title_page(building, date);
        const ReportFront front{.title = title, .work = title.work, .date = date};
        std::string problem;
        // The pointer is used without a test because report_names_problem has already opened the
        // module for these options; report_module returns that same table again.
        const std::size_t pages = report_module(problem)->write_building_pdf(r.pdf, r.pdf_file, front, sections);
        lines += "Relazione di calcolo in " + r.pdf + " (" + std::to_string(pages) + " pagine)\n";
    }
    if (!r.plot.empty()) {
        std::string problem;
        // One plot request may end in several files, so the names come from the module and the
        // message gives the first, the last and their number.
        const std::vector<std::string> names =
            report_module(problem)->write_building_sheets(r.plot, r.plot_file, sections);
        if (names.empty()) lines += "Nessuna tavola da scrivere in " + r.plot + "\n";
        else if (names.size() == 1) lines += "Tavole in " + names.front() + "\n";
        else
            lines += "Tavole in " + names.front() + " ... " + names.back() + " (" + std::to_string(names.size()) + " file)\n";
    }
    return lines;
}

// Called on both files, whether or not each option was asked for.
void abandon_report_request(ReportRequest& r) {
    r.pdf_file.abandon(true);
    r.plot_file.abandon(true);
}

}  // namespace catena
