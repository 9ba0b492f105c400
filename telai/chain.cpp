#include "chain.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "building_analysis.h"
#include "building_csv.h"
#include "building_document.h"
#include "building_file.h"
#include "design_report.h"
#include "design_response.h"
#include "design_runs.h"
#include "floor_loads.h"
#include "plausibility.h"
#include "distribution.h"
#include "failures.h"
#include "forces.h"
#include "frame_stiffness.h"
#include "run/help.h"
#include "input_files.h"
#include "modal_analysis.h"
#include "modal_report.h"
#include "modal_sheet.h"
#include "plans.h"
#include "program_process.h"
#include "report_request.h"
#include "seismic_action.h"
#include "seismic_report.h"
#include "response_report.h"
#include "seismic_response.h"
#include "seismic_sheet.h"
#include "undrawn_sheets.h"
#include "signals.h"
#include "stop_report.h"
#include "summary.h"
#include "version.h"
#include "workspace.h"
#include "written_files.h"

namespace catena {

namespace {

constexpr int exit_usage = 2;
constexpr const char* usage =
    "Uso: telai EDIFICIO.toml [--output CARTELLA] [--trace CARTELLA] [--csv CARTELLA] [--csv-it CARTELLA]\n"
    "                        [--pdf FILE.pdf] [--plot FILE]\n";

struct CommandLine {
    std::string building_file;
    std::string output_folder;
    std::string trace_folder;          // --trace: the traces of the values read
    std::string csv, csv_italian;      // --csv, --csv-it: the folders of the tables ("": none)
    std::vector<TableFolder> tables;   // those given
    std::string pdf, plot;             // --pdf, --plot: the building's report and its sheets ("": none)
};

// "--csv DIR" or "--csv=DIR" (and --csv-it): the folder, or "" when `arg` is not
// that option with a folder.
std::string table_folder(const std::string& name, int argc, char** argv, int& i) {
    const std::string arg = argv[i];
    if (arg == name && i + 1 < argc && argv[i + 1][0] != '\0') return argv[++i];
    if (arg.rfind(name + "=", 0) == 0) return arg.substr(name.size() + 1);
    return "";
}

// The folder of the results when --output does not name one: the building file's
// name without ".toml", beside it.
std::string default_folder(const std::string& building_file) {
    const std::string suffix = ".toml";
    if (building_file.size() > suffix.size() &&
        building_file.compare(building_file.size() - suffix.size(), suffix.size(), suffix) == 0)
        return building_file.substr(0, building_file.size() - suffix.size());
    return building_file + "_risultati";
}

// nullopt after --help, --version or a wrong command line, with `status` set.
std::optional<CommandLine> read_command_line(int argc, char** argv, int& status) {
    CommandLine line;
    status = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-h" || arg == "--help") {
            std::cout << telai::chain_help_text();
            return std::nullopt;
        }
        if (arg == "--version") {
            std::cout << command_version.name << " vers. " << command_version.version << "\n"
                      << TELAI_PACKAGE_VERSION << "\n";
            return std::nullopt;
        }
        if (arg == "--output" && i + 1 < argc) {
            line.output_folder = argv[++i];
        } else if (arg.rfind("--output=", 0) == 0 && arg.size() > 9) {
            line.output_folder = arg.substr(9);
        } else if (arg == "--trace" && i + 1 < argc) {
            line.trace_folder = argv[++i];
        } else if (arg.rfind("--trace=", 0) == 0 && arg.size() > 8) {
            line.trace_folder = arg.substr(8);
        } else if (const std::string csv = table_folder("--csv", argc, argv, i); !csv.empty()) {
            line.csv = csv;
        } else if (const std::string csv = table_folder("--csv-it", argc, argv, i); !csv.empty()) {
            line.csv_italian = csv;
        } else if (const std::string pdf = table_folder("--pdf", argc, argv, i); !pdf.empty()) {
            line.pdf = pdf;
        } else if (const std::string plot = table_folder("--plot", argc, argv, i); !plot.empty()) {
            line.plot = plot;
        } else if (arg.rfind("-", 0) == 0 || !line.building_file.empty()) {
            std::cerr << "telai: " << (arg.rfind("-", 0) == 0 ? "opzione sconosciuta o incompleta: " : "un solo file dell'edificio, non anche ")
                      << arg << "\n" << usage;
            status = exit_usage;
            return std::nullopt;
        } else {
            line.building_file = arg;
        }
    }
    if (line.building_file.empty()) {
        std::cerr << usage;
        status = exit_usage;
        return std::nullopt;
    }
    if (!line.csv.empty() && line.csv == line.csv_italian) {
        std::cerr << "telai: --csv e --csv-it scriverebbero gli stessi file nella cartella " << line.csv << "\n";
        status = exit_usage;
        return std::nullopt;
    }
    if (const std::string problem = report_names_problem(line.pdf, line.plot); !problem.empty()) {
        std::cerr << "telai: " << problem << "\n";
        status = exit_usage;
        return std::nullopt;
    }
    if (!line.csv.empty()) line.tables.push_back({line.csv, telai::CsvStyle::plain});
    if (!line.csv_italian.empty()) line.tables.push_back({line.csv_italian, telai::CsvStyle::italian});
    if (line.output_folder.empty()) line.output_folder = default_folder(line.building_file);
    return line;
}

// The folder of --trace, made when missing, as an absolute name (the programs run
// in the folder of the results); "" without the option.
std::string trace_folder(const std::string& asked) {
    if (asked.empty()) return "";
    std::error_code ec;
    std::filesystem::create_directories(asked, ec);
    if (!std::filesystem::is_directory(asked, ec))
        throw StepStopped("la cartella delle tracce " + asked + " non si pu\u00f2 creare", {}, {}, 2);
    return std::filesystem::absolute(asked, ec).lexically_normal().string();
}

// The six programs stand beside this command.
std::string programs_folder() {
    const std::string folder = own_folder();
    for (const char* p : {"zento", "duraz", "mistro", "korvel", "quarne", "dulik"})
        if (::access((folder + "/" + p).c_str(), X_OK) != 0)
            throw StepStopped("il programma " + std::string(p) + " non si trova in " + folder +
                                  ": la catena usa i sei programmi che stanno accanto a telai",
                              {}, {}, 2);
    return folder;
}

// The stop on the console; once the folder is the run's, also in its summary, in
// place of the earlier run's (a summary that cannot be written is said so).
void tell_stop(const StepStopped& stop, Workspace* work, const BuildingInput* building) {
    std::string text = stop_text(stop, work);
    if (work && building) {
        try {
            work->write_file("riepilogo.txt", stopped_summary_text(*building, text));
        } catch (const StepStopped& summary) {
            text += "telai: " + std::string(summary.what()) + "\n";
        }
    }
    std::cerr << text;
}

// Storey forces all zero leave every frame without a drift: no storey stiffness
// can be found, and the frame's program would only say that a storey does not move.
void check_forces_act(const std::vector<StoreyForce>& forces, const std::string& report) {
    for (const StoreyForce& f : forces)
        if (f.force != 0.0f) return;
    throw StepStopped("2. DURAZ, forze sismiche di piano: le forze di piano sono tutte nulle (\u00e8 nullo un "
                      "coefficiente della chiave \"coefficienti\" di [sisma], o lo sono i pesi dei piani): sotto "
                      "forze nulle i telai non si spostano e le loro rigidezze di piano non si possono trovare",
                      {}, {report}, 1);
}

// T1 along x and along y from the modes, where the modal analysis came first.
std::optional<std::array<double, 2>> modal_periods_of(const ChainResults& results) {
    if (!results.modal) return std::nullopt;
    return mode_periods(*results.modal);
}

// DURAZ once, its forces acting along x and along y in turn; or, where the
// seismic action's two directions have different forces, once along x and once
// along y, each with its direction's coefficients.
void duraz_runs(Workspace& work, BuildingInput& building, ChainResults& results) {
    if (!results.seismic || !results.seismic->per_direction()) {
        results.forces = storey_forces(work, building, results.plans);
        check_forces_act(results.forces, "2_DURAZ.TXT");
        return;
    }
    for (const SeismicDirection& d : results.seismic->directions) {
        building.force_factors = d.duraz_factors;
        std::vector<StoreyForce>& forces = d.axis == "x" ? results.forces : results.forces_y;
        forces = storey_forces(work, building, results.plans, d.axis);
        check_forces_act(forces, "2_DURAZ_" + std::string(d.axis == "x" ? "X" : "Y") + ".TXT");
    }
    building.force_factors = results.seismic->duraz_factors;
}

// A sheet of the chain drawn, not left out for want of the drawing module.
bool drawn(const std::string& name) {
    const std::vector<std::string>& undrawn = undrawn_sheets();
    return std::find(undrawn.begin(), undrawn.end(), name) == undrawn.end();
}

// A building file refused: nothing ran, and the results an earlier run left in
// the folder are not this file's.
void tell_bad_input(const BadInput& bad, const std::string& folder) {
    std::cerr << "telai: " << bad.what() << "\n";
    if (!listed_in(folder).empty())
        std::cerr << "Nulla \u00e8 stato eseguito: i file nella cartella " << folder
                  << " sono quelli di un'elaborazione precedente\n";
}

}  // namespace

int run_chain(int argc, char** argv) {
    // 1. The command line: the building file and the folder of the results.
    int status = 0;
    const std::optional<CommandLine> line = read_command_line(argc, argv, status);
    if (!line) return status;

    std::optional<Workspace> work;
    std::optional<BuildingInput> read;
    ReportRequest report;
    report.pdf = line->pdf;
    report.plot = line->plot;
    try {
        // 2. The building file and every file it names, read and checked, none of
        //    them a file the chain writes: nothing runs before.
        BuildingInput& building = read.emplace(read_building_file(line->building_file));
        const std::string traces = trace_folder(line->trace_folder);
        read_plan_files(building, traces);
        const std::vector<Frame> frames = read_frame_files(building, traces);
        refuse_inputs_written(building, frames, line->output_folder);
        check_storey_heights(building, frames);
        check_frames_in_plan(building);
        std::optional<DistributionChoice> distribution = choose_distribution(building, frames);
        if (!has_vertical_loads(building)) distribution.reset();

        // 3. The programs beside this command, and the folder of the results, held
        //    for the run and cleared of the earlier run's files; the folders of the
        //    tables asked for. From here a stop signal is handed on to the running step.
        const std::string programs = programs_folder();
        catch_stop_signals();
        work.emplace(line->output_folder, programs);
        if (const std::string refused = hold_report_destinations(report, building, frames, *work); !refused.empty()) {
            std::cerr << "telai: " << refused << "\n";
            return 2;
        }
        work->clear_earlier_run(input_identities(building));
        work->trace_into(traces);
        for (const TableFolder& t : line->tables) make_table_folder(t.path);
        std::cout << "telai: " << building.title << ", " << building.storeys.size() << " piani, " << frames.size()
                  << " telai; risultati in " << work->folder() << std::endl;
        ChainResults results;
        results.warnings = modulus_warnings(building, frames);
        for (const std::string& w : results.warnings) std::cout << "Avvertenza: " << w << std::endl;

        // 4. ZENTO on each plan; DURAZ on the storey weights. With a code, the
        //    seismic action first: DURAZ's coefficients give its storey forces.
        //    Asked for, the modal analysis comes before it: T1 of each direction
        //    is the period of its mode with the largest participating mass, and
        //    where the two directions' forces differ DURAZ runs for each.
        results.plans = plan_geometry(*work, building);
        if (building.seismic) {
            const std::vector<float> weights = storey_weights(building, results.plans);
            if (building.seismic->analysis == "modale")
                results.modal = modal_analysis(building, frames, results.plans, weights,
                                               modal_reason(seismic_action(building, weights)));
            results.seismic = seismic_action(building, weights, modal_periods_of(results));
            building.force_factors = results.seismic->duraz_factors;
            std::cout << seismic_lines(building, *results.seismic, "2. ") << std::flush;
        }
        duraz_runs(*work, building, results);
        if (results.seismic) {
            results.seismic->response = static_response(building, frames, results, results.seismic->response_skipped);
            work->write_file("azione_sismica.txt",
                             seismic_action_text(building, *results.seismic, results.forces, results.forces_along(Direction::y)) +
                                 static_checks_text(building, frames, *results.seismic));
            write_spectra_sheets(work->listed_path("spettri.pdf"), building, *results.seismic);
        }

        // 5. Each frame under the storey forces of its direction, with "/R": its
        //    storey stiffness.
        results.stiffness = frame_stiffness(*work, building, frames, results.forces, results.forces_along(Direction::y));

        // 6. QUARNE, then DULIK, at each set of points where the storey forces act:
        //    QUARNE once per direction where the two directions' forces differ.
        results.force_points = force_points(building, results.plans);
        if (results.forces_y.empty())
            results.share_quarne = quarne_shares(*work, building, frames, results.stiffness, results.forces,
                                                 results.force_points, results.quarne_runs);
        else
            results.share_quarne = quarne_shares_per_direction(*work, building, frames, results.stiffness, results.forces,
                                                               results.forces_y, results.force_points, results.quarne_runs);
        results.share_dulik = dulik_shares(*work, building, frames, results.forces, results.forces_along(Direction::y),
                                           results.force_points, results.dulik_skipped, results.dulik_runs);
        if (!results.share_dulik) std::cout << "5. DULIK non eseguito: " << results.dulik_skipped << std::endl;

        // 7. With a code, the modal analysis where the file asks for it or the
        //    static one is not allowed: its text and its sheets.
        if (results.seismic) {
            if (const std::string reason = modal_reason(*results.seismic); !reason.empty()) {
                if (!results.modal) results.modal = modal_analysis(building, frames, results, reason);
                results.modal->response = modal_response(building, results, *results.modal);
                // Written where the file asks for it, and where the frames' design
                // rests on it (its distribution or its second-order factor).
                results.modal->response_asked = results.seismic->input.analysis == "modale" || distribution;
                work->write_file("analisi_modale.txt", modal_analysis_text(building, frames, *results.modal));
                write_mode_sheets(work->listed_path("modi.pdf"), building, *results.modal);
                std::cout << "6. Analisi modale (" << reason << "): " << results.modal->results.modes.size()
                          << " modi; " << modes_taken(*results.modal) << std::endl;
            }
        }

        // 8. With the vertical loads, every frame's design run under its own
        //    seismic share and the loads of its floors, in the code's combinations.
        if (distribution) {
            for (const std::string& w : floor_cover_warnings(building, frames, results.plans)) {
                std::cout << "Avvertenza: " << w << std::endl;
                results.warnings.push_back(w);
            }
            const std::optional<ModalDesignInput> modal =
                distribution->name == "modale" ? modal_design_input(results) : std::nullopt;
            if (distribution->name == "modale" && !modal)
                throw StepStopped("7. progetto dei telai con la ripartizione modale: manca la risposta dell'analisi "
                                  "modale allo spettro, da cui vengono le forze dei modi di ogni telaio",
                                  {}, {}, 1);
            const std::array<double, 2> theta = second_order_factors(results);
            for (const auto& [factor, axis] : {std::pair{theta[0], "x"}, std::pair{theta[1], "y"}})
                if (factor != 1.0)
                    std::cout << "7. Effetti del secondo ordine: le azioni sismiche in " << axis
                              << " dei telai moltiplicate per 1/(1 - \u03b8) = " << number_text(static_cast<float>(factor))
                              << std::endl;
            results.design =
                design_frames(*work, building, frames, results, *distribution, modal ? &*modal : nullptr, theta);
            results.design->theta_checked = results.design_response() != nullptr;
            work->write_file("sollecitazioni.txt", design_actions_text(building, frames, *results.design));
        } else {
            std::cout << "7. Nessun calcolo di progetto dei telai: il file dell'edificio non d\u00e0 i carichi "
                         "verticali dei piani (G1, G2, Q)"
                      << std::endl;
        }

        // 9. The summary and the building's document; the tables asked for.
        if (stop_signal()) {
            StepStopped stop("8. riepilogo", {}, {}, 128 + stop_signal());
            stop.signal = stop_signal();
            throw stop;
        }
        work->write_file("riepilogo.txt", summary_text(building, frames, results));
        work->write_file("edificio.json", building_document(building, frames, results));
        const std::vector<std::string> tables = write_building_tables(line->tables, building, frames, results);
        std::cout << "Riepilogo in " << work->path("riepilogo.txt") << "; in " << work->folder()
                  << " anche edificio.json, " << (results.seismic ? "azione_sismica.txt, " : "")
                  << (results.seismic && drawn("spettri.pdf") ? "spettri.pdf, " : "")
                  << (results.modal ? "analisi_modale.txt, " : "") << (results.modal && drawn("modi.pdf") ? "modi.pdf, " : "")
                  << (results.design ? "sollecitazioni.txt, " : "")
                  << "i dati, le relazioni e i documenti di ogni passo" << std::endl;
        if (!undrawn_sheets().empty()) std::cout << undrawn_sheets_line() << std::endl;
        for (const TableFolder& t : line->tables) {
            std::cout << "Tabelle CSV" << (t.style == telai::CsvStyle::italian ? " (con ';' e la virgola decimale)" : "")
                      << " in " << t.path << ":";
            for (const std::string& name : tables) std::cout << " " << name;
            std::cout << std::endl;
        }
        std::vector<std::string> table_files;
        for (const TableFolder& t : line->tables)
            for (const std::string& name : tables) table_files.push_back(t.path + "/" + name);
        try {
            std::cout << write_report_request(report, building, frames, results, *work, table_files) << std::flush;
        } catch (const StepStopped& stop) {
            // The chain's results stand whole, its summary too: only the report is missing.
            abandon_report_request(report);
            std::cerr << stop_text(stop, nullptr);
            return stop.exit_status;
        }
        return 0;
    } catch (const BadInput& bad) {
        tell_bad_input(bad, line->output_folder);
        return 1;
    } catch (const StepStopped& stop) {
        abandon_report_request(report);
        tell_stop(stop, work ? &*work : nullptr, read ? &*read : nullptr);
        return stop.exit_status;
    } catch (const std::exception& e) {
        abandon_report_request(report);
        std::cerr << "telai: " << e.what() << "\n";
        return 2;
    }
}

}  // namespace catena
