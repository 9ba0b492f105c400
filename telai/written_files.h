// The files a run of the chain reads: an earlier run's file that is one of them
// is never removed.
#pragma once
#include <string>
#include <vector>

#include "core/file_identity.h"
#include "model.h"

namespace catena {

// The files the run reads, by device and inode.
std::vector<telai::FileIdentity> input_identities(const BuildingInput& building);

}  // namespace catena
