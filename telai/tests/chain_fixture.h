// Whole runs of telai: a building folder written for a test, the chain run on it,
// and the files of its output folder read back.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "export/results_json.h"
#include "testing/run_binary.h"

namespace catena::testing {

struct ChainRun {
    int status = -1;
    std::string console;     // standard output: the progress lines
    std::string errors;      // standard error: the messages of a stop
    std::string folder;      // the output folder
};

// A fresh folder holding `files` (name relative to the folder -> contents).
std::string building_folder(const std::string& tag, const std::map<std::string, std::string>& files);

// telai on `building_file`, the results in `folder` ("": a fresh one), with
// `options` after the file (--csv DIR ...). After a normal end its edificio.json
// is checked against schema/telai.json: a fault fails the test that ran it.
ChainRun run_chain(const std::string& building_file, std::string folder = "",
                   const std::vector<std::string>& options = {});

telai::Json document(const std::string& path);
// A document of the chain read with its figures as doubles (the chain's own
// figures are doubles; `document` reads the programs' floats).
nlohmann::json doubles(const std::string& path);

// The path of `name` in the run's output folder.
std::string in(const ChainRun& run, const std::string& name);

// The values of line `line` of a data file (from 1; negative: from the end, -1
// the last), as the programs read them.
std::vector<float> line_values(const std::string& path, int line);

// Two frames of MISTRO, 4 bays of 5 m (20 m), storeys of 3.5 and 3.2 m from the
// ground up: "A" with columns 40 x 40, "B" stiffer, 50 x 50.
std::string frame_a();
std::string frame_b();

// A square building 20 x 20 m of two storeys: frames X1 (A) at y = 0, X2 (B) at
// 10, X3 (A) at 20; Y1, Y2, Y3 (all A) at x = 0, 10 and `y3_position`, in the
// files a.dat and b.dat. `top` holds the keys at the top of the file.
std::string square_building_text(float y3_position, const std::string& top = "unita = \"tecniche\"\n");
// The building file written with the two frames beside it (`files` adds or
// replaces files): its path.
std::string square_building(float y3_position, const std::string& top = "unita = \"tecniche\"\n");
std::string building_with_frames(const std::string& text, std::map<std::string, std::string> files = {});

// telai on `building_file` held at one of its steps, for the tests that act while
// a step runs. The step's data file `data_name` stands in the output folder
// `folder` as a FIFO: the chain writes the data into it and the test takes them;
// the step then opens it and waits for them, blocked reading, until the test
// hands the data on (`go_on`) or stops the chain. No timing: each side waits for
// the other, and the test sees the step waiting in /proc.
class ChainHeldAtStep {
public:
    ChainHeldAtStep(const std::string& building_file, const std::string& folder, const std::string& data_name,
                    const telai::testing::RunningProgram::Options& options = {});
    ~ChainHeldAtStep();
    ChainHeldAtStep(const ChainHeldAtStep&) = delete;
    ChainHeldAtStep& operator=(const ChainHeldAtStep&) = delete;
    // The step is running, waiting for its data (false: it did not come to that
    // within a minute; what the chain said is in `finish()`).
    bool step_running() const { return writer_ >= 0; }
    telai::testing::RunningProgram& chain() { return chain_; }
    // The data handed to the step, which goes on; the chain's end.
    telai::testing::RunResult go_on();
    // The chain's end, the step's data still held back (its FIFO open to the end).
    telai::testing::RunResult finish();
private:
    telai::testing::RunningProgram chain_;
    std::string data_;
    int writer_ = -1;
};

}  // namespace catena::testing
