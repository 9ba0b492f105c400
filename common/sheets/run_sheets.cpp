#include "sheets/run_sheets.h"

#include <cerrno>
#include <vector>

#include "core/unnamed_file.h"

#include "core/errors.h"
#include "core/files_written.h"
#include "report/output_unit.h"
#include "sheets/drawing.h"
#include "sheets/laid_out_sheets.h"
#include "sheets/plot_format.h"
#include "report/report_transcript.h"
#include "screen/screen_show.h"
#include "core/text.h"

namespace telai {

namespace {

struct SheetRequests {
    std::string program, version;
    std::string plot_path, pdf_path;
    std::string data_file, report_file, data_title;
    plot::LaidOutSheets sheets;   // laid out as placed, numbered when drawn
    ReportTranscript transcript;
    OutputFile plot_file, pdf_file;   // held from the check before the first datum
    bool destinations_open = false;
    bool written = false;
};

SheetRequests& requests() {
    static SheetRequests r;
    return r;
}

SheetsTaker& taker() {
    static SheetsTaker take;
    return take;
}

bool requested(const SheetRequests& r) { return !r.plot_path.empty() || !r.pdf_path.empty() || taker(); }

// The destinations checked against the run's other files and held, once.
void open_destinations(SheetRequests& r) {
    if (r.destinations_open) return;
    r.destinations_open = true;
    if (!r.plot_path.empty()) {
        check_run_file(r.plot_path, "disegno " + r.plot_path);
        r.plot_file.open(r.plot_path, "disegno " + r.plot_path);
    }
    if (!r.pdf_path.empty()) {
        check_run_file(r.pdf_path, "relazione PDF " + r.pdf_path);
        r.pdf_file.open(r.pdf_path, "relazione PDF " + r.pdf_path);
    }
}

// Nothing of the sheets kept: a destination this run made is removed, and with
// `remove_all` one that was there before too (a break leaves none of them).
void abandon_destinations(SheetRequests& r, bool remove_all) {
    r.plot_file.abandon(remove_all);
    r.pdf_file.abandon(remove_all);
}

// What the title block of sheet `number` says.
plot::SheetInfo sheet_info(const SheetRequests& r, std::size_t number, std::size_t count) {
    plot::SheetInfo info;
    info.program = r.program + "  vers. " + r.version;
    info.data = "Dati: " + r.data_file + (r.data_title.empty() ? "" : " - " + r.data_title);
    info.number = static_cast<int>(number);
    info.count = static_cast<int>(count);
    return info;
}

// The sheets read back one at a time and numbered; one that cannot be read back
// is the failure of the file it was to go into (`note`).
plot::PageSource numbered_sheets(const SheetRequests& r, const std::string& note) {
    const std::size_t count = r.sheets.size();
    return {count, [&r, note, count](std::size_t i, plot::LaidOutPage& page) {
                if (!r.sheets.read(i, page)) write_failure(errno != 0 ? errno : EIO, note);
                drawing::fill_sheet_info(page, sheet_info(r, i + 1, count));
            }};
}

// The files of --plot as drawing::write_drawing names them: none without a page, one
// PDF for every page, an SVG or PNG file per page, numbered when they are several.
void note_sheet_files(const std::string& path, std::size_t pages) {
    if (pages == 0) return;
    const bool one_file = pages == 1 || plot::format_of(path) == plot::FileFormat::pdf;
    for (std::size_t i = 1; i <= (one_file ? 1 : pages); ++i)
        note_file_written(WrittenKind::sheets, one_file ? path : numbered_path(path, static_cast<int>(i)));
}

// After a stop that left no report line and no page, there is nothing to file.
// What fails or is broken off while it is written leaves nothing of the sheets.
void write_files(SheetRequests& r, bool after_stop) {
    r.written = true;
    OutputUnit::keep_transcript(nullptr);
    if (after_stop && r.sheets.size() == 0 && r.transcript.lines().empty()) {
        abandon_destinations(r, false);
        return;
    }
    std::size_t page_count = 0;
    try {
        open_destinations(r);
        page_count = r.sheets.size();
        if (taker()) taker()(r.transcript, numbered_sheets(r, "fogli della relazione dell'edificio"));
        if (!r.plot_path.empty()) {
            if (page_count == 0) r.plot_file.abandon();
            else drawing::write_drawing(numbered_sheets(r, "disegno " + r.plot_path), r.plot_path, &r.plot_file);
        }
        if (!r.pdf_path.empty())
            drawing::write_report_pdf(r.pdf_path, r.transcript, numbered_sheets(r, "relazione PDF " + r.pdf_path),
                             {.program = r.program + " vers. " + r.version, .data_file = r.data_file,
                              .date = drawing::report_date()},
                             &r.pdf_file);
    } catch (...) {
        abandon_destinations(r, true);
        throw;
    }
    if (!r.plot_path.empty()) note_sheet_files(r.plot_path, page_count);
    if (!r.pdf_path.empty()) note_file_written(WrittenKind::report_pdf, r.pdf_path);
}

bool accepted_extension(const std::string& path, plot::FileFormat only) {
    const auto format = plot::format_of(path);
    return format && *format == only;
}

}  // namespace

bool accept_sheet_requests(const std::string& program, const std::string& version, const std::string& plot_path,
                           const std::string& pdf_path, std::string& problem) {
    if (!plot_path.empty() && !plot::format_of(plot_path)) {
        problem = "il disegno di --plot \"" + plot_path +
                  "\" ha un'estensione sconosciuta: si accettano .svg, .pdf e .png";
        return false;
    }
    if (!pdf_path.empty() && !accepted_extension(pdf_path, plot::FileFormat::pdf)) {
        problem = "la relazione di --pdf \"" + pdf_path + "\" deve avere l'estensione .pdf";
        return false;
    }
    if (!plot_path.empty() && plot_path == pdf_path) {
        problem = "--plot e --pdf non possono scrivere lo stesso file \"" + pdf_path + "\"";
        return false;
    }
    SheetRequests& r = requests();
    r.program = program;
    r.version = version;
    r.plot_path = plot_path;
    r.pdf_path = pdf_path;
    if (!requested(r)) return true;
    if (!pdf_path.empty() || taker()) OutputUnit::keep_transcript(&r.transcript);
    return true;
}

void hand_sheets_to(SheetsTaker take) { taker() = std::move(take); }

bool sheets_requested() { return requested(requests()); }

void forget_sheet_requests() {
    requests() = SheetRequests();
    OutputUnit::keep_transcript(nullptr);
}

void place_sheets(const std::function<plot::Sheets()>& make_pages) {
    SheetRequests& r = requests();
    if (!requested(r) || r.written) return;
    plot::Sheets made = make_pages();
    r.transcript.place_pages(r.sheets.size(), made.size());
    if (r.sheets.size() == 0) r.sheets.keep_in_folder(folder_beside(r.plot_path.empty() ? r.pdf_path : r.plot_path));
    // Laid out now, numbered when drawn: how many sheets there are is known only
    // then. The title of the data is set before the first sheet is placed.
    for (plot::Page& page : made) {
        r.sheets.add(drawing::lay_out(page, sheet_info(r, r.sheets.size() + 1, 0)));
        page = plot::Page();
    }
}

void set_sheet_data_title(const std::string& cp437) { requests().data_title = cp437; }

void note_data_file(const std::string& name) { requests().data_file = name; }

void note_report_file(const std::string& name) { requests().report_file = name; }

void write_requested_sheets() {
    SheetRequests& r = requests();
    if (!requested(r) || r.written) return;
    write_files(r, false);
}

void open_sheet_destinations() {
    SheetRequests& r = requests();
    if (requested(r)) open_destinations(r);
}

void write_requested_sheets_quietly(const RunEnd& end) {
    SheetRequests& r = requests();
    if (!requested(r) || r.written) return;
    // A break asks the run to end now: the sheets are not made, none is left.
    if (end.stop == RunEnd::Stop::user_break || end.stop == RunEnd::Stop::signal) {
        r.written = true;
        OutputUnit::keep_transcript(nullptr);
        abandon_destinations(r, true);
        return;
    }
    try {
        write_files(r, true);
    } catch (...) {
    }
}

}  // namespace telai
