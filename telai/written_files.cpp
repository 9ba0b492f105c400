#include "written_files.h"

namespace catena {

namespace {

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

}  // namespace

std::vector<telai::FileIdentity> input_identities(const BuildingInput& b) {
    std::vector<telai::FileIdentity> identities;
    for (const Input& input : inputs_of(b)) identities.push_back(telai::identity_of(input.path));
    return identities;
}

}  // namespace catena
