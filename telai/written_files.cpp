#include "written_files.h"

#include <filesystem>

#include "building_analysis.h"
#include "design_runs.h"
#include "failures.h"
#include "manifest.h"
#include "modal_analysis.h"
#include "workspace.h"

namespace catena {

namespace {

// The bases of the steps' files, in the order the steps run: the same names the
// steps give them (plans.cpp, forces.cpp, frame_stiffness.cpp, distribution.cpp,
// building_analysis.cpp); a test holds the two together.
std::vector<std::string> step_bases(const BuildingInput& b, const std::vector<Frame>& frames, bool per_direction) {
    const std::vector<std::string> axes =
        per_direction ? std::vector<std::string>{"_x", "_y"} : std::vector<std::string>{""};
    std::vector<std::string> bases;
    for (std::size_t j = 1; j <= b.storeys.size(); ++j) bases.push_back("1_zento_piano_" + std::to_string(j));
    for (const std::string& axis : axes) bases.push_back("2_duraz" + axis);
    for (const Frame& f : frames)
        bases.push_back(std::string("rigidezze/3_") + (f.input.program == FrameProgram::mistro ? "mistro" : "korvel") + "_" +
                        file_part(f.input.name));
    const std::vector<std::string> points =
        b.eccentricity ? std::vector<std::string>{"_piu", "_meno"} : std::vector<std::string>{""};
    for (const std::string& axis : axes)
        for (const std::string& p : points) bases.push_back("4_quarne" + axis + p);
    if (dulik_obstacle(b, frames).empty())
        for (const std::string& p : points) bases.push_back("5_dulik" + p);
    if (has_vertical_loads(b))
        for (const Frame& f : frames) bases.push_back(design_base(f));
    return bases;
}

// One input: the path read, and how a message names it.
struct Input {
    std::string path;
    long line;                 // in the building file; 0 for the building file itself
    std::string named;         // "il file \"a.dat\" della chiave \"dati\" del telaio \"X1\""
};

std::vector<Input> inputs_of(const BuildingInput& b) {
    std::vector<Input> inputs = {{b.file, 0, "il file dell'edificio"}};
    for (std::size_t j = 0; j < b.storeys.size(); ++j) {
        const StoreyInput& s = b.storeys[j];
        if (!s.plan_source.empty())
            inputs.push_back({s.plan_source, s.plan_line,
                              "il file \"" + s.plan_as_written + "\" della chiave \"pianta\" del piano " +
                                  std::to_string(j + 1)});
    }
    for (const FrameInput& f : b.frames)
        inputs.push_back({f.data_file, f.data_line,
                          "il file \"" + f.data_as_written + "\" della chiave \"dati\" del telaio \"" + f.name + "\""});
    return inputs;
}

// Whether `input` is the file `name` of `folder`, or would be once written there.
bool is_written_file(const std::string& input, const std::string& folder, const telai::FileIdentity& folder_id,
                     const std::string& name) {
    const telai::FileIdentity written = telai::identity_of(folder + "/" + name);
    if (written.known) return written.same_as(telai::identity_of(input));
    const std::filesystem::path p(input);
    const std::string parent = p.has_parent_path() ? p.parent_path().string() : ".";
    // A name in a subfolder of the chain ("rigidezze/3_mistro_x1.dat"): an input
    // can only be it once that subfolder stands.
    const std::size_t slash = name.rfind('/');
    if (slash == std::string::npos) return p.filename() == name && folder_id.same_as(telai::identity_of(parent));
    const telai::FileIdentity subfolder = telai::identity_of(folder + "/" + name.substr(0, slash));
    return subfolder.known && p.filename() == name.substr(slash + 1) && subfolder.same_as(telai::identity_of(parent));
}

}  // namespace

bool may_run_per_direction(const BuildingInput& b) {
    return b.seismic && b.seismic->analysis == "modale" && !b.seismic->period;
}

std::vector<std::string> files_written(const BuildingInput& b, const std::vector<Frame>& frames, bool per_direction) {
    std::vector<std::string> names;
    for (const std::string& base : step_bases(b, frames, per_direction)) {
        const StepRun step{.title = "", .program = "", .switches = {}, .base = base};
        for (const std::string& name : {data_name(step), report_name(step), json_name(step), console_name(step)})
            names.push_back(name);
    }
    for (const char* name : {"riepilogo.txt", "edificio.json", Manifest::file_name}) names.push_back(name);
    if (has_vertical_loads(b)) {
        // The modal distribution's design values are the chain's: no combinations file.
        if (distribution_asked(b, frames).name != "modale")
            for (const Frame& f : frames) names.push_back(combinations_name(design_base(f)));
        names.push_back("sollecitazioni.txt");
    }
    if (b.seismic)
        for (const char* name : {"azione_sismica.txt", "spettri.pdf"}) names.push_back(name);
    if (modal_analysis_runs(b))
        for (const char* name : {"analisi_modale.txt", "modi.pdf"}) names.push_back(name);
    return names;
}

void refuse_inputs_written(const BuildingInput& b, const std::vector<Frame>& frames, const std::string& folder) {
    const telai::FileIdentity folder_id = telai::identity_of(folder);
    if (!folder_id.known) return;   // a folder still to be made holds no input
    std::vector<std::string> names = files_written(b, frames);
    if (may_run_per_direction(b))
        for (const std::string& name : files_written(b, frames, true)) names.push_back(name);
    for (const Input& input : inputs_of(b))
        for (const std::string& name : names) {
            if (!is_written_file(input.path, folder, folder_id, name)) continue;
            const std::string text = input.named + " \u00e8 il file " + name + " che la catena scrive nella cartella dei risultati " +
                                     folder + ": lo scriverebbe sopra. Si dia un'altra cartella con --output, o si "
                                     "dia al file un altro nome";
            if (input.line == 0) throw BadInput(b.file + ": " + text);
            bad_input(b.file, input.line, text);
        }
}

std::vector<telai::FileIdentity> input_identities(const BuildingInput& b) {
    std::vector<telai::FileIdentity> identities;
    for (const Input& input : inputs_of(b)) identities.push_back(telai::identity_of(input.path));
    return identities;
}

}  // namespace catena
