// Fuzz target: the design chain's reading of a building, before anything runs.
// The input is the building file and the files it names, cut at NUL bytes: the
// building file first, then each named file as its path (one line, relative to the
// building file's folder) and its contents. They are written into a folder of
// their own (on a memory file system where there is one) and read as the chain
// reads them: the building file, the ZENTO plans, the frames' data files; then the
// data files the chain would write for ZENTO, DURAZ and each frame are made. A
// wrong building must end in the chain's own message (BadInput), or a stop of
// the programs' reader, never in anything else.
#include <sys/stat.h>
#include <unistd.h>
#include <ftw.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "building_file.h"
#include "design_cases.h"
#include "design_runs.h"
#include "floor_loads.h"
#include "plausibility.h"
#include "core/errors.h"
#include "failures.h"
#include "forces.h"
#include "frame_stiffness.h"
#include "input_files.h"
#include "plans.h"
#include "report/data_error.h"

namespace {

int remove_entry(const char* path, const struct stat*, int, FTW*) { return ::remove(path); }

const std::string& folder() {
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string base = tmp && *tmp ? tmp : ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string name = base + "/telai-chain-fuzz-XXXXXX";
        if (!::mkdtemp(name.data())) std::abort();
        static std::string kept = name;
        std::atexit([] { ::nftw(kept.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS); });
        return name;
    }();
    return path;
}

// A path the input may name: relative, within the folder, of plain characters.
bool plain_path(const std::string& path) {
    if (path.empty() || path.size() > 80 || path[0] == '/' || path.find("..") != std::string::npos) return false;
    for (char c : path)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == '/')) return false;
    return path.back() != '/';
}

void write_file(const std::string& relative, const std::string& contents) {
    std::string path = folder();
    for (std::size_t slash = relative.find('/'); slash != std::string::npos; slash = relative.find('/', slash + 1))
        ::mkdir((folder() + "/" + relative.substr(0, slash)).c_str(), 0700);
    path += "/" + relative;
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(contents.data(), 1, contents.size(), f);
        std::fclose(f);
    }
}

void empty_folder() {
    ::nftw(folder().c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
    ::mkdir(folder().c_str(), 0700);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
        const std::size_t nul = input.find('\0', start);
        parts.push_back(input.substr(start, nul == std::string::npos ? std::string::npos : nul - start));
        if (nul == std::string::npos) break;
        start = nul + 1;
    }
    empty_folder();
    write_file("edificio.toml", parts[0]);
    for (std::size_t k = 1; k < parts.size(); ++k) {
        const std::size_t line_end = parts[k].find('\n');
        if (line_end == std::string::npos) continue;
        const std::string path = parts[k].substr(0, line_end);
        if (plain_path(path) && path != "edificio.toml") write_file(path, parts[k].substr(line_end + 1));
    }
    telai::reset_failure_state();
    try {
        catena::BuildingInput building = catena::read_building_file(folder() + "/edificio.toml");
        catena::read_plan_files(building);
        const std::vector<catena::Frame> frames = catena::read_frame_files(building);
        std::vector<float> weights, forces;
        for (const catena::StoreyInput& storey : building.storeys) {
            catena::zento_data(storey.plan);
            weights.push_back(100.0f);
            forces.push_back(10.0f);
        }
        catena::duraz_data(building, weights);
        for (const catena::Frame& frame : frames) {
            if (frame.input.program == catena::FrameProgram::mistro) catena::mistro_data(frame.mistro, forces);
            else catena::korvel_data(frame.korvel, frame.floor_nodes, forces);
        }
        // The checks before anything runs, and with the vertical loads the design
        // data files of every frame (vertical cases and one seismic case a direction).
        catena::check_storey_heights(building, frames);
        catena::check_frames_in_plan(building);
        catena::choose_distribution(building, frames);
        catena::modulus_warnings(building, frames);
        if (catena::has_vertical_loads(building)) {
            catena::PlanResult plan;
            plan.area = 100.0f;
            catena::floor_cover_warnings(building, frames, std::vector<catena::PlanResult>(building.storeys.size(), plan));
            std::vector<catena::DesignLoadCase> cases = catena::vertical_cases(building);
            for (const char axis : {'x', 'y'}) {
                catena::DesignLoadCase seismic;
                seismic.kind = catena::LoadKind::seismic;
                seismic.axis = axis;
                seismic.storey_forces = forces;
                cases.push_back(seismic);
            }
            catena::combinations_text(catena::code_combinations(building, cases));
            for (const catena::Frame& frame : frames) catena::design_data(building, frame, cases);
        }
    } catch (const catena::BadInput&) {
    } catch (const telai::DataErrorStop&) {
    } catch (const telai::FatalError&) {
    }
    return 0;
}
