// The chain's tables as CSV (telai --csv DIR, --csv-it DIR), written as the
// programs write theirs (export/csv_table.h): piani.csv, one row per storey;
// telai.csv, one row per frame and storey with its shares by each distribution
// that ran; with a code in [sisma], spettri.csv and forze_statiche.csv.
#pragma once
#include <string>
#include <vector>

#include "export/csv_table.h"
#include "model.h"

namespace catena {

struct TableFolder {
    std::string path;
    telai::CsvStyle style = telai::CsvStyle::plain;
};

// The folder made when missing (the folder holding it must exist) and able to
// take new files; otherwise the chain stops before any program runs.
void make_table_folder(const std::string& path);

// Every table into every folder, in the folder's style. Returns the names of the
// files written.
std::vector<std::string> write_building_tables(const std::vector<TableFolder>& folders,
                                               const BuildingInput& building, const std::vector<Frame>& frames,
                                               const ChainResults& r);

}  // namespace catena
