#include "chain.h"

#include <unistd.h>

#include <iostream>
#include <optional>
#include <string>

#include "building_analysis.h"
#include "building_file.h"
#include "distribution.h"
#include "failures.h"
#include "forces.h"
#include "frame_stiffness.h"
#include "run/help.h"
#include "input_files.h"
#include "plans.h"
#include "program_process.h"
#include "seismic_action.h"
#include "seismic_report.h"
#include "seismic_sheet.h"
#include "summary.h"
#include "version.h"
#include "workspace.h"

namespace catena {

namespace {

constexpr int exit_usage = 2;

struct CommandLine {
    std::string building_file;
    std::string output_folder;
};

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
        } else if (arg.rfind("-", 0) == 0 || !line.building_file.empty()) {
            std::cerr << "telai: " << (arg.rfind("-", 0) == 0 ? "opzione sconosciuta o incompleta: " : "un solo file dell'edificio, non anche ")
                      << arg << "\nUso: telai EDIFICIO.toml [--output CARTELLA]\n";
            status = exit_usage;
            return std::nullopt;
        } else {
            line.building_file = arg;
        }
    }
    if (line.building_file.empty()) {
        std::cerr << "Uso: telai EDIFICIO.toml [--output CARTELLA]\n";
        status = exit_usage;
        return std::nullopt;
    }
    if (line.output_folder.empty()) line.output_folder = default_folder(line.building_file);
    return line;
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

void tell_stop(const StepStopped& stop, const Workspace* work) {
    if (stop.program_message.empty()) {
        std::cerr << "telai: " << stop.what() << "\n";
    } else {
        std::cerr << "telai: il passo \"" << stop.what() << "\" si \u00e8 fermato (stato d'uscita " << stop.exit_status
                  << "):\n";
        for (const std::string& line : stop.program_message) std::cerr << "    " << line << "\n";
    }
    if (work && !stop.files_kept.empty()) {
        std::cerr << "File conservati nella cartella " << work->folder() << ":";
        for (const std::string& f : stop.files_kept) std::cerr << " " << f;
        std::cerr << (work->files().size() > stop.files_kept.size() ? " (e i file dei passi precedenti)" : "") << "\n";
    }
}

}  // namespace

int run_chain(int argc, char** argv) {
    // 1. The command line: the building file and the folder of the results.
    int status = 0;
    const std::optional<CommandLine> line = read_command_line(argc, argv, status);
    if (!line) return status;

    std::optional<Workspace> work;
    try {
        // 2. The building file and every file it names, read and checked: nothing runs before.
        BuildingInput building = read_building_file(line->building_file);
        read_plan_files(building);
        const std::vector<Frame> frames = read_frame_files(building);

        // 3. The programs beside this command, and the folder of the results.
        work.emplace(line->output_folder, programs_folder());
        std::cout << "telai: " << building.title << ", " << building.storeys.size() << " piani, " << frames.size()
                  << " telai; risultati in " << work->folder() << std::endl;

        // 4. ZENTO on each plan; DURAZ on the storey weights. With a code, the
        //    seismic action first: DURAZ's coefficients give its storey forces.
        ChainResults results;
        results.plans = plan_geometry(*work, building);
        if (building.seismic) {
            results.seismic = seismic_action(building, storey_weights(building, results.plans));
            building.force_factors = results.seismic->duraz_factors;
            std::cout << seismic_lines(building, *results.seismic, "2. ") << std::flush;
        }
        results.forces = storey_forces(*work, building, results.plans);
        if (results.seismic) {
            work->write_file("azione_sismica.txt", seismic_action_text(building, *results.seismic, results.forces));
            write_spectra_sheets(work->path("spettri.pdf"), building, *results.seismic);
        }

        // 5. Each frame under the storey forces, with "/R": its storey stiffness.
        results.stiffness = frame_stiffness(*work, building, frames, results.forces);

        // 6. QUARNE, then DULIK, at each set of points where the storey forces act.
        results.force_points = force_points(building, results.plans);
        results.share_quarne =
            quarne_shares(*work, building, frames, results.stiffness, results.forces, results.force_points);
        results.share_dulik =
            dulik_shares(*work, building, frames, results.forces, results.force_points, results.dulik_skipped);
        if (!results.share_dulik) std::cout << "5. DULIK non eseguito: " << results.dulik_skipped << std::endl;

        // 7. The summary and the building's document.
        work->write_file("riepilogo.txt", summary_text(building, frames, results));
        work->write_file("edificio.json", building_document(frames, results));
        std::cout << "Riepilogo in " << work->path("riepilogo.txt") << "; in " << work->folder()
                  << " anche edificio.json, " << (results.seismic ? "azione_sismica.txt, spettri.pdf, " : "")
                  << "i dati, le relazioni e i documenti di ogni passo" << std::endl;
        return 0;
    } catch (const BadInput& bad) {
        std::cerr << "telai: " << bad.what() << "\n";
        return 1;
    } catch (const StepStopped& stop) {
        tell_stop(stop, work ? &*work : nullptr);
        return stop.exit_status;
    } catch (const std::exception& e) {
        std::cerr << "telai: " << e.what() << "\n";
        return 2;
    }
}

}  // namespace catena
