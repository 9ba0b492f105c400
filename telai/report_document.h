// The building's calculation report (telai --pdf, --plot) as a list of sections,
// each made by its own procedure when the document is laid out and again when it
// is drawn, so that only one section is held at a time. A section is a list of
// blocks, each starting on a new page: lines of text in a monospace face (UTF-8),
// with drawing sheets placed among them as a program's --pdf places its sheets.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "report/report_transcript.h"
#include "sheets/plot_layout.h"

namespace catena {

struct ReportBlock {
    telai::ReportTranscript text;                    // lines in UTF-8, with the places of the sheets
    std::vector<telai::plot::LaidOutPage> sheets;
};

struct SectionContent {
    std::vector<ReportBlock> blocks;
};

struct ReportSection {
    std::string heading;                  // "4. Le forze di piano": the index, the bookmarks, the header
    int level = 1;                        // 2: a part of the section before (a frame), bookmarked under it
    std::function<SectionContent()> make;
};

// The lines of a text (line feeds, a carriage return before them dropped) added
// to `block`.
void add_lines(ReportBlock& block, const std::string& text);
void add_line(ReportBlock& block, const std::string& line);
// The same of a text in code page 437, CR LF at the line ends, as the chain writes
// its own reports (azione_sismica.txt, analisi_modale.txt).
void add_cp437_lines(ReportBlock& block, const std::string& cp437);

// A program's report (lines in code page 437) and its sheets, after the lines of
// `block` so far, the sheets where the program placed them.
void add_report(ReportBlock& block, const telai::ReportTranscript& cp437, std::vector<telai::plot::LaidOutPage> sheets);

// The sheets added to `block` after its lines so far.
void add_sheets(ReportBlock& block, std::vector<telai::plot::LaidOutPage> sheets);

}  // namespace catena
