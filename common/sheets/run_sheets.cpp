#include "sheets/run_sheets.h"

#include <vector>

#include "core/errors.h"
#include "core/files_written.h"
#include "report/output_unit.h"
#include "sheets/plot_layout.h"
#include "sheets/plot_render.h"
#include "sheets/report_pdf.h"
#include "report/report_transcript.h"
#include "screen/screen_show.h"
#include "core/text.h"

namespace telai {

namespace {

struct SheetRequests {
    std::string program, version;
    std::string plot_path, pdf_path;
    std::string data_file, report_file, data_title;
    plot::Sheets pages;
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

std::vector<plot::LaidOutPage> laid_out_pages(const SheetRequests& r) {
    plot::SheetInfo info;
    info.program = r.program + "  vers. " + r.version;
    info.data = "Dati: " + r.data_file + (r.data_title.empty() ? "" : " - " + r.data_title);
    info.count = static_cast<int>(r.pages.size());
    std::vector<plot::LaidOutPage> out;
    for (std::size_t i = 0; i < r.pages.size(); ++i) {
        info.number = static_cast<int>(i + 1);
        out.push_back(plot::lay_out(r.pages[i], info));
    }
    return out;
}

// The files of --plot as plot::write_drawing names them: none without a page, one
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
    if (after_stop && r.pages.empty() && r.transcript.lines().empty()) {
        abandon_destinations(r, false);
        return;
    }
    std::size_t page_count = 0;
    try {
        open_destinations(r);
        const std::vector<plot::LaidOutPage> pages = laid_out_pages(r);
        page_count = pages.size();
        if (taker()) taker()(r.transcript, pages);
        if (!r.plot_path.empty()) {
            if (pages.empty()) r.plot_file.abandon();
            else plot::write_drawing(pages, r.plot_path, &r.plot_file);
        }
        if (!r.pdf_path.empty())
            write_report_pdf(r.pdf_path, r.transcript, pages,
                             {.program = r.program + " vers. " + r.version, .data_file = r.data_file,
                              .date = report_date()},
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
    r.transcript.place_pages(r.pages.size(), made.size());
    for (plot::Page& page : made) r.pages.push_back(std::move(page));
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
