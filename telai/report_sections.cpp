/*
 * Lays out the building's report as a list of numbered sections, each a heading with a procedure
 * that makes its content only when called. The content has two sources: the chain's results held
 * in memory, set out here as monospace tables, and the steps' own programs, whose pages
 * program_block asks for and places under a caption. Steps are found by the beginning of their
 * files' names ("1_", "2_" and so on), so those names and the prefixes used here must agree. The
 * procedures keep a reference to the ReportInputs, which must still be alive when the report is
 * written. Parts of the chain that may not have run are tested in report_sections before their
 * section is added.
 */
#include "report_sections.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "design_report.h"
#include "forces.h"
#include "frame_names.h"
#include "modal_report.h"
#include "modal_sheet.h"
#include "program_pages.h"
#include "response_report.h"
#include "seismic_figures.h"
#include "seismic_report.h"
#include "seismic_sheet.h"
#include "summary.h"
#include "version.h"

namespace catena {

namespace {

// A text as wide as the column or wider comes back whole, never cut, and pushes the rest of its
// line to the right. Width is counted in bytes: right("12.50", 8) puts three spaces before the
// number.
std::string right(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// The same padding on the other side, for names. A text that fills the column leaves no space
// before the next one.
std::string left(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// The number is rounded to its decimals first and padded after, so the decimal points of a column
// line up as long as the figures fit the width.
std::string figure(double v, std::size_t width, int decimals) { return right(fixed(v, decimals), width); }

std::string force_unit(const BuildingInput& b) { return b.si_units ? "kN" : "t"; }

// "3. MISTRO /R, X1 (telaio 1 x)" without its "3. ".
std::string without_step_number(const std::string& title) {
    // Only the first ". " counts, so a later one inside the title stays. In "3. MISTRO /R, X1" it
    // is found at 1 and the text is kept from 3 on; a title without it is returned whole.
    const std::size_t dot = title.find(". ");
    return dot == std::string::npos ? title : title.substr(dot + 2);
}

// The block of one step's program, after the lines `block` holds: a caption
// naming the step and its report, then the report and its sheets as the
// program's --pdf places them.
ReportBlock program_block(const Workspace& work, const Workspace::StepGiven& given, ReportBlock block = {}) {
    const StepRun& step = given.step;
    // The caption follows whatever the caller already put in the block, so frame_section can set a
    // frame's figures above the report they belong to.
    add_line(block, without_step_number(step.title) + " - relazione " + report_name(step) + ", dati " + data_name(step) +
                        (given.combinations.empty() ? "" : ", combinazioni " + given.combinations));
    add_line(block, "");
    // A copy: the arguments added below must not end up in the step the workspace keeps.
    std::vector<std::string> args = step.switches;
    for (const std::string& a : {std::string("--data"), data_name(step), std::string("--output"), std::string("-")})
        args.push_back(a);
    // The switch goes in together with its file name, and only where the step was given
    // combinations.
    if (!given.combinations.empty()) args.insert(args.end(), {"--combinations", given.combinations});
    ProgramPages pages = program_pages(step.program, args, work.folder());
    // A report that cannot be made again does not stop the building's report: the block keeps its
    // caption and sends the reader to the step's file in the results folder.
    if (!pages.made) {
        add_line(block, "(la relazione non si \u00e8 potuta ricomporre: si veda il file " + report_name(step) +
                            " nella cartella " + work.folder() + ")");
        return block;
    }
    // The sheets are moved out of `pages`, which is not used after this.
    add_report(block, pages.report, std::move(pages.sheets));
    return block;
}

// The name of a step's files without the subfolder they stand in ("rigidezze/").
std::string file_name_of(const StepRun& step) { return step.base.substr(step.base.rfind('/') + 1); }

using StepGiven = Workspace::StepGiven;

// The steps whose files' names begin with `prefix` ("1_", "4_quarne"), in the
// order they ran.
std::vector<const StepGiven*> steps_named(const Workspace& work, const std::string& prefix) {
    // The pointers lead into the workspace's own list of steps, so they hold only while that list
    // is left unchanged. The result is empty when no step matches, and the callers then add no
    // block.
    std::vector<const StepGiven*> steps;
    for (const StepGiven& s : work.steps())
        if (file_name_of(s.step).rfind(prefix, 0) == 0) steps.push_back(&s);
    return steps;
}

// The run of `frame` by the step whose files begin with `prefix` ("3_" its
// stiffness run, "7_" its design run): named by its program and the frame
// ("3_mistro_x1").
const StepGiven* frame_step(const Workspace& work, const std::string& prefix, const Frame& frame) {
    // This must spell the name as the step's files were named, program and file_part included, or
    // the frame's pages are left out of its section.
    const std::string name = prefix + (frame.input.program == FrameProgram::mistro ? "mistro_" : "korvel_") +
                             file_part(frame.input.name);
    // The whole name is compared, not its beginning: with a prefix test "3_mistro_x1" would also
    // match "3_mistro_x10".
    for (const StepGiven& s : work.steps())
        if (file_name_of(s.step) == name) return &s;
    // A null pointer means that the step did not run for this frame; frame_section then leaves the
    // block out.
    return nullptr;
}

// Tabs set at every eighth column: the monospace lines keep the file's columns.
std::string without_tabs(const std::string& line) {
    // The fill depends on what is already written: after 3 characters a tab adds 5 spaces, after 8
    // it adds 8. The line must come without its printed number, which would shift the stops.
    std::string out;
    for (char c : line) {
        if (c == '\t') out += std::string(8 - out.size() % 8, ' ');
        else out += c;
    }
    return out;
}

// Takes the block by value and moves it in, so that callers hand over a finished block without
// copying its lines and sheets.
SectionContent one_block(ReportBlock block) {
    SectionContent content;
    content.blocks.push_back(std::move(block));
    return content;
}

// Reads in.results.seismic without testing it: report_sections adds this section only where it is
// set. static_checks_text passes its text through report_bytes, hence add_cp437_lines here, where
// checks_section uses add_lines.
SectionContent seismic_section(const ReportInputs& in) {
    ReportBlock block;
    add_cp437_lines(block, seismic_action_text(in.building, *in.results.seismic, in.results.forces,
                                               in.results.forces_along(Direction::y)) +
                               static_checks_text(in.building, in.frames, *in.results.seismic));
    add_sheets(block, laid_out_chain_sheets(in.building, spectra_pages(*in.results.seismic)));
    return one_block(std::move(block));
}

// One block for each step whose files begin with "2_", in the order they ran.
SectionContent forces_section(const ReportInputs& in) {
    SectionContent content;
    for (const StepGiven* step : steps_named(in.work, "2_")) content.blocks.push_back(program_block(in.work, *step));
    return content;
}

// Needs in.results.modal, which report_sections tests before adding the section.
SectionContent modal_section(const ReportInputs& in) {
    ReportBlock block;
    add_cp437_lines(block, modal_analysis_text(in.building, in.frames, *in.results.modal));
    add_sheets(block, laid_out_chain_sheets(in.building, mode_pages(in.building, *in.results.modal)));
    return one_block(std::move(block));
}

// The storeys' checks with their verdicts, of the static analysis and, where the
// building file asks for it, of the modal one; the figures behind them stand in
// the sections of the two analyses.
SectionContent checks_section(const ReportInputs& in) {
    // The static analysis is taken as present, since the section is added only with it. Its
    // response may still be missing, and then the reason kept in response_skipped is printed in
    // place of the verdicts.
    const ChainResults& r = in.results;
    ReportBlock block;
    add_line(block, "LE VERIFICHE DEI PIANI: spostamento d'interpiano per lo stato limite di danno e effetti del "
                    "secondo ordine (theta)");
    add_line(block, "");
    if (r.seismic->response)
        add_lines(block, checks_summary(in.building, in.frames, *r.seismic->response, "analisi statica lineare"));
    else
        add_line(block, "Verifiche dei piani dell'analisi statica lineare non eseguite: " + r.seismic->response_skipped);
    // The pointer is null both when the modal analysis did not run and when it has no written
    // response; in either case its part is left out without a line about it.
    if (const AnalysisResponse* modal = r.modal ? r.modal->written_response() : nullptr) {
        add_line(block, "");
        add_lines(block, checks_summary(in.building, in.frames, *modal, "analisi modale"));
    }
    return one_block(std::move(block));
}

// Begins with the table of the frames' numbers, because the reports placed after it call the
// frames by number and not by name.
SectionContent distribution_section(const ReportInputs& in) {
    SectionContent content = frame_numbers_section(in);
    for (const StepGiven* step : steps_named(in.work, "4_")) content.blocks.push_back(program_block(in.work, *step));
    // The line goes to the first block, the table of numbers, and so is read before QUARNE's
    // report although it is added after it. front() is valid because frame_numbers_section gives
    // one block.
    if (!in.results.share_dulik) add_line(content.blocks.front(), "DULIK non eseguito: " + in.results.dulik_skipped);
    for (const StepGiven* step : steps_named(in.work, "5_")) content.blocks.push_back(program_block(in.work, *step));
    return content;
}

// The opening page of the frames' part: only the list stands here, while each frame's figures and
// reports follow in its own subsection.
SectionContent frames_list_section(const ReportInputs& in) {
    ReportBlock block;
    add_line(block, "I telai dell'edificio, ciascuno con la sua elaborazione sotto le forze di piano (opzione /R): la "
                    "rigidezza di ogni piano.");
    // Announces the design runs only where they exist, since frame_section then adds a second
    // block to each frame that has one.
    if (in.results.design)
        add_line(block, "Poi l'elaborazione di progetto di ciascuno, sotto i carichi verticali e la sua quota delle "
                        "forze sismiche, nelle combinazioni della norma.");
    add_line(block, "");
    for (std::size_t i = 0; i < in.frames.size(); ++i) {
        const FrameInput& f = in.frames[i].input;
        add_line(block, left(frame_label(in.frames, i), 28) + (f.program == FrameProgram::mistro ? "MISTRO  " : "KORVEL  ") +
                            f.data_as_written);
    }
    return one_block(std::move(block));
}

// The frame as the building file places it, and the chain's figures of it storey
// by storey: its stiffness and its shares of the storey shear.
ReportBlock frame_figures(const ReportInputs& in, std::size_t i) {
    // `i` is the frame's place in in.frames, and the stiffness and share tables are read with the
    // same index, so the three must keep one order.
    const FrameInput& f = in.frames[i].input;
    const ChainResults& r = in.results;
    const std::string unit = force_unit(in.building);
    const bool along_x = f.direction == Direction::x;
    ReportBlock block;
    // A frame parallel to x is placed by its y, and the other way round: position 4.5 along x is
    // printed as "parallelo a x, y = 4.500 m".
    add_line(block, frame_label(in.frames, i) + ": parallelo a " + (along_x ? "x, y = " : "y, x = ") +
                        fixed(f.position, 3) + " m, " + (f.program == FrameProgram::mistro ? "MISTRO" : "KORVEL") +
                        ", " + f.data_as_written);
    add_line(block, "");
    // The DULIK column hangs on share_dulik in the heading, in the units and in the rows; the
    // three tests must stay alike or the columns no longer match.
    add_line(block, "piano" + right("rigidezza", 14) + right("taglio QUARNE", 16) +
                        (r.share_dulik ? right("taglio DULIK", 16) : ""));
    add_line(block, "     " + right(unit + "/mm", 14) + right(unit, 16) + (r.share_dulik ? right(unit, 16) : ""));
    for (std::size_t j = 0; j < in.building.storeys.size(); ++j)
        add_line(block, right(std::to_string(j + 1), 5) + figure(r.stiffness[i][j], 14, 3) +
                            figure(r.share_quarne[i][j], 16, 2) +
                            (r.share_dulik ? figure((*r.share_dulik)[i][j], 16, 2) : ""));
    // Separates the table from the caption that program_block adds to this same block.
    add_line(block, "");
    return block;
}

// The frame's stiffness run, then, where the frames are designed, its design run
// under the vertical loads and its seismic share in the code's combinations.
SectionContent frame_section(const ReportInputs& in, std::size_t i) {
    SectionContent content;
    // The frame's figures travel in the block of its stiffness run: with no such step they are not
    // printed either.
    if (const StepGiven* stiffness = frame_step(in.work, "3_", in.frames[i]))
        content.blocks.push_back(program_block(in.work, *stiffness, frame_figures(in, i)));
    if (const StepGiven* design = frame_step(in.work, "7_", in.frames[i]))
        content.blocks.push_back(program_block(in.work, *design));
    return content;
}

// Every frame's design actions, member by member: the text of sollecitazioni.txt.
SectionContent design_section(const ReportInputs& in) {
    // Reads in.results.design untested; the section is added only where the frames were designed.
    ReportBlock block;
    add_cp437_lines(block, design_actions_text(in.building, in.frames, *in.results.design));
    return one_block(std::move(block));
}

// Closes the report with the chain's own summary and the names of what was written, those in the
// results folder apart from those outside it.
SectionContent summary_section(const ReportInputs& in) {
    ReportBlock block;
    add_lines(block, summary_text(in.building, in.frames, in.results));
    add_line(block, "");
    add_line(block, "FILE SCRITTI DALLA CATENA");
    add_line(block, "nella cartella dei risultati " + in.work.folder() + ":");
    for (const std::string& name : in.work.files()) add_line(block, "    " + name);
    if (!in.other_files.empty()) {
        add_line(block, "fuori dalla cartella:");
        for (const std::string& name : in.other_files) add_line(block, "    " + name);
    }
    return one_block(std::move(block));
}

}  // namespace

SectionContent building_file_section(const BuildingInput& building) {
    ReportBlock block;
    add_line(block, "Il file dell'edificio " + building.file + ", riga per riga come \u00e8 scritto:");
    add_line(block, "");
    // Binary mode hands over the line ends as they stand in the file on every platform; the '\r'
    // of a CR LF pair is then taken off below.
    std::ifstream in(building.file, std::ios::binary);
    std::string line;
    long number = 0;
    // A file that cannot be opened gives no lines, and the section is left with its heading alone.
    // A newline at the very end of the file does not count as one more line.
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The number is added after the tabs are set, so its seven columns move the whole line and
        // leave the spacing inside it as in the file.
        add_line(block, right(std::to_string(++number), 5) + "  " + without_tabs(line));
    }
    return one_block(std::move(block));
}

SectionContent building_figures_section(const ReportInputs& in) {
    const BuildingInput& b = in.building;
    const ChainResults& r = in.results;
    const std::string unit = force_unit(b);
    // One block takes every table of the section; the steps' reports come after it as blocks of
    // their own.
    ReportBlock table;
    add_line(table, "I PIANI (dal basso): la geometria delle piante secondo ZENTO, i pesi e le forze secondo DURAZ");
    add_line(table, "");
    // Where the two directions' forces differ (the static analysis on the modes'
    // periods) both stand side by side.
    const bool per_direction = !r.forces_y.empty();
    // "forza y" must stay last, because the loop that writes the headings drops the final column
    // when one set of forces serves both directions.
    const std::pair<const char*, std::string> columns[] = {
        {"altezza", "m"},      {"quota", "m"},           {"area", "m2"},  {"x baric.", "m"},
        {"y baric.", "m"},     {"raggio d'in.", "m"},    {"carico", unit + "/m2"}, {"peso", unit},
        {per_direction ? "forza x" : "forza", unit}, {"forza y", unit}};
    // The same widths are written again in the rows below, after 5 for the storey number: 99
    // characters in a line with one force column, 110 with two. Changing one here means changing
    // the rows as well.
    const std::size_t widths[] = {9, 9, 9, 10, 10, 14, 11, 11, 11, 11};
    std::string names = "piano", units = "     ";
    for (std::size_t c = 0; c < std::size(columns) - (per_direction ? 0 : 1); ++c) {
        names += right(columns[c].first, widths[c]);
        units += right(columns[c].second, widths[c]);
    }
    add_line(table, names);
    add_line(table, units);
    for (std::size_t j = 0; j < b.storeys.size(); ++j) {
        const StoreyInput& s = b.storeys[j];
        const PlanResult& p = r.plans[j];
        // A load given per m2 comes first, then the one seismic_load works out from the vertical
        // loads. A storey with neither shows "peso dato" in the same 11 columns.
        const std::string load = s.load_per_area ? figure(*s.load_per_area, 11, 3)
                                 : s.vertical    ? figure(static_cast<double>(seismic_load(b, j)), 11, 3)
                                                 : right("peso dato", 11);
        // The area is printed in magnitude, whatever sign the plan's result carries. Plans and
        // forces are read with the storey's own index, so both need an entry for each storey.
        add_line(table, right(std::to_string(j + 1), 5) + figure(s.height, 9, 2) + figure(r.forces[j].level, 9, 2) +
                            figure(std::fabs(p.area), 9, 2) + figure(p.centroid.x, 10, 3) + figure(p.centroid.y, 10, 3) +
                            figure(p.radius_of_gyration, 14, 3) + load + figure(r.forces[j].weight, 11, 2) +
                            figure(r.forces[j].force, 11, 2) + (per_direction ? figure(r.forces_y[j].force, 11, 2) : ""));
    }
    double weight = 0, force = 0, force_y = 0;
    for (std::size_t j = 0; j < r.forces.size(); ++j) {
        weight += r.forces[j].weight;
        force += r.forces[j].force;
        // forces_along and not forces_y, which is empty when the directions share their forces and
        // could not be indexed. The sum is printed only when they differ.
        force_y += r.forces_along(Direction::y)[j].force;
    }
    add_line(table, "");
    // The last unit closes both forms: "in x 120.00 kN, in y 95.00 kN" with two sets of forces,
    // "120.00 kN" with one.
    add_line(table, "Peso sismico dell'edificio: " + fixed(weight, 2) + " " + unit + "; taglio alla base: " +
                        (per_direction ? "in x " + fixed(force, 2) + " " + unit + ", in y " + fixed(force_y, 2)
                                       : fixed(force, 2)) +
                        " " + unit);
    // The table is printed if at least one storey gives its vertical loads.
    if (std::any_of(b.storeys.begin(), b.storeys.end(), [](const StoreyInput& s) { return s.vertical.has_value(); })) {
        add_line(table, "");
        add_line(table, "I CARICHI VERTICALI per m2 di solaio (il carico della tabella: G1 + G2 + psi2 Q, con phi "
                        "dell'Eurocodice 8)");
        add_line(table, "piano" + right("G1", 10) + right("G2", 10) + right("Q", 10) + right("psi2", 8) + right("phi", 8));
        add_line(table, "     " + right(unit + "/m2", 10) + right(unit + "/m2", 10) + right(unit + "/m2", 10));
        for (std::size_t j = 0; j < b.storeys.size(); ++j) {
            // Storeys without these loads are passed over but keep their number: with loads on 1
            // and 3 only, the rows read 1 and 3.
            if (!b.storeys[j].vertical) continue;
            const VerticalLoads& v = *b.storeys[j].vertical;
            // phi may be missing; as it is the last column, leaving it blank moves nothing else.
            add_line(table, right(std::to_string(j + 1), 5) + figure(v.G1, 10, 3) + figure(v.G2, 10, 3) +
                                figure(v.Q, 10, 3) + figure(v.psi2, 8, 2) + (v.phi ? figure(*v.phi, 8, 2) : ""));
        }
    }
    // One table for each set of points, under its own description; nothing is printed when there
    // are none.
    for (const ForcePoints& points : r.force_points) {
        add_line(table, "");
        add_line(table, "Punti di applicazione delle forze: " + points.description);
        add_line(table, "piano        x (m)     y (m)");
        for (std::size_t j = 0; j < points.points.size(); ++j)
            add_line(table, right(std::to_string(j + 1), 5) + figure(points.points[j].x, 13, 3) +
                                figure(points.points[j].y, 10, 3));
    }
    // The table is moved into the content first, so the "1_" reports follow the figures.
    SectionContent content = one_block(std::move(table));
    for (const StepGiven* step : steps_named(in.work, "1_")) content.blocks.push_back(program_block(in.work, *step));
    return content;
}

// Also the first block of distribution_section, which may add a line after the closing blank one.
SectionContent frame_numbers_section(const ReportInputs& in) {
    ReportBlock block;
    add_line(block, "I NUMERI DEI TELAI: QUARNE e DULIK numerano i telai di ogni direzione nell'ordine del file");
    add_line(block, "");
    // The rows repeat the widths of this text: 27, 18, 12, 13, three spaces and 12. A word changed
    // here needs the padding below changed with it.
    add_line(block, "numero in QUARNE e DULIK   nome nel file     direzione   posizione (m)   programma   dati");
    for (std::size_t i = 0; i < in.frames.size(); ++i) {
        const FrameInput& f = in.frames[i].input;
        const bool along_x = f.direction == Direction::x;
        // The number is frame_number's, not i + 1: the count starts again in each direction, so
        // the third frame of the file may be "telaio 1 y".
        add_line(block, left("telaio " + std::to_string(frame_number(in.frames, i)) + (along_x ? " x" : " y"), 27) +
                            left(f.name, 18) + left(along_x ? "x" : "y", 12) + figure(f.position, 13, 3) + "   " +
                            left(f.program == FrameProgram::mistro ? "MISTRO" : "KORVEL", 12) + f.data_as_written);
    }
    add_line(block, "");
    return one_block(std::move(block));
}

TitlePage title_page(const BuildingInput& b, const std::string& date) {
    const ProjectData& p = b.project;
    TitlePage t;
    // With no "opera" the building's title takes the main place; otherwise it gets its own line,
    // unless the two texts are the same and would be printed twice.
    t.work = p.work.empty() ? b.title : p.work;
    if (!p.work.empty() && p.work != b.title) t.building = b.title;
    // The order here is the order on the page. Empty fields are dropped; the date falls back on
    // the caller's, so it is missing only when both are empty.
    for (const auto& [name, value] : {std::pair<const char*, std::string>{"Committente", p.client},
                                      {"Progettista", p.designer},
                                      {"Luogo", p.place},
                                      {"Data", p.date.empty() ? date : p.date}})
        if (!value.empty()) t.fields.emplace_back(name, value);
    t.notes = p.notes;
    t.building_file = b.file;
    t.version = std::string(command_version.name) + " vers. " + command_version.version + " (" + TELAI_PACKAGE_VERSION + ")";
    return t;
}

std::vector<ReportSection> report_sections(const ReportInputs& in) {
    std::vector<ReportSection> sections;
    int number = 0;
    // The number grows only when a section is really added, so leaving one out makes no gap in the
    // numbering.
    auto section = [&](const std::string& heading, std::function<SectionContent()> make) {
        sections.push_back({std::to_string(++number) + ". " + heading, 1, std::move(make)});
    };
    // The sections hold `in` by reference and nothing is made yet; the work is done when the
    // procedure is called.
    section("Il file dell'edificio", [&in] { return building_file_section(in.building); });
    section("L'edificio in cifre", [&in] { return building_figures_section(in); });
    if (in.results.seismic) section("L'azione sismica", [&in] { return seismic_section(in); });
    section("Le forze di piano", [&in] { return forces_section(in); });
    if (in.results.modal) section("L'analisi modale", [&in] { return modal_section(in); });
    if (in.results.seismic) section("Le verifiche", [&in] { return checks_section(in); });
    section("La ripartizione fra i telai", [&in] { return distribution_section(in); });
    section("I telai", [&in] { return frames_list_section(in); });
    for (std::size_t i = 0; i < in.frames.size(); ++i)
        sections.push_back({std::to_string(number) + "." + std::to_string(i + 1) + " " + frame_label(in.frames, i), 2,
                            [&in, i] { return frame_section(in, i); }});
    if (in.results.design) section("Le sollecitazioni di progetto", [&in] { return design_section(in); });
    section("Il riepilogo", [&in] { return summary_section(in); });
    return sections;
}

}  // namespace catena
