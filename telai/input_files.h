// Reading the files the building file names, before anything runs: the ZENTO
// plans, the frames' data files of MISTRO and KORVEL. They are read with the
// programs' own data reader, so that every value is the float the program reads.
#pragma once
#include <vector>

#include "model.h"

namespace catena {

// The outline of every storey whose plan is a ZENTO file, filled in `building`.
// With a `trace_folder` (telai --trace), the values read from each file are
// traced there ("dati_pianta_piano_2_traccia.txt", "dati_telaio_x1_traccia.txt").
void read_plan_files(BuildingInput& building, const std::string& trace_folder = "");

// Every frame with its data. A missing file, a storey count other than the
// building's, a file cut short or holding load cases, a KORVEL frame whose floor
// nodes cannot be found: BadInput naming the file, the line and the key, and the
// trace of the values read (or the option that writes it).
std::vector<Frame> read_frame_files(const BuildingInput& building, const std::string& trace_folder = "");

// The node of a KORVEL frame carrying each floor's force, ground up: the floors
// stand at the levels the storey heights give above the frame's lowest node, and
// each is carried by the first node in the order of the data that stands at its
// level (within 1 cm) and is not fixed horizontally. "" in `problem` when found.
struct FloorNodes {
    std::vector<long> nodes;
    std::string problem;
};
FloorNodes floor_nodes_from_levels(const KorvelFrame& frame, const std::vector<float>& storey_heights);

// The same from the list "nodi_di_piano": one node of the frame per storey, each
// once.
FloorNodes floor_nodes_as_listed(const KorvelFrame& frame, const std::vector<long>& listed, long storeys);

}  // namespace catena
