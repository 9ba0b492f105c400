// The files a run of the chain writes in its output folder, known before anything
// runs, and the inputs that are one of them: the chain would write over its own
// building file, plan file or frame file.
#pragma once
#include <string>
#include <vector>

#include "core/file_identity.h"
#include "model.h"

namespace catena {

// Every name the run on `building` writes in its folder: each step's data file,
// report, document and console text, the summary, the building's document and
// the list of the files. `per_direction`: DURAZ and QUARNE run once per direction
// ("2_duraz_x", "4_quarne_y_piu"), which the modal analysis decides (the modes'
// T1 give the two directions different forces).
std::vector<std::string> files_written(const BuildingInput& building, const std::vector<Frame>& frames,
                                       bool per_direction = false);

// Whether DURAZ and QUARNE may run once per direction: the building file asks for
// the modal analysis and gives no T1. An input is refused under the names of
// either way.
bool may_run_per_direction(const BuildingInput& building);

// BadInput for the first input (the building file, a plan file, a frame file)
// that is a file the run would write in `folder`: the same device and inode where
// that file exists, the same folder (device and inode) and name where it does not
// yet.
void refuse_inputs_written(const BuildingInput& building, const std::vector<Frame>& frames, const std::string& folder);

// The files the run reads, by device and inode.
std::vector<telai::FileIdentity> input_identities(const BuildingInput& building);

}  // namespace catena
