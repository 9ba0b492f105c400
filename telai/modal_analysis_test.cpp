// The chain's step of the modal analysis on the figures of the steps before it,
// given here: when it runs, and a building it cannot analyse stopping the chain
// with the reason (the frames' files of the examples are read as the step reads
// them). In a whole run the programs meet most of these first: QUARNE stops on a
// storey without weight, MISTRO and KORVEL on a storey without stiffness.
#include "modal_analysis.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "failures.h"
#include "testing/run_binary.h"

namespace {

using telai::testing::source_path;

catena::SeismicDirection direction(const char* axis, bool allowed) {
    catena::SeismicDirection d;
    d.axis = axis;
    if (!allowed) d.obstacles.push_back({sisma::Obstacle::not_regular_in_height, 0});
    return d;
}

TEST(TelaiModalStep, RunsWhereAskedOrWhereTheStaticAnalysisIsRuledOut) {
    struct Case {
        const char* analysis;
        bool x_allowed, y_allowed;
        std::string reason;
    };
    for (const Case& c : std::vector<Case>{
             {"", true, true, ""},
             {"", true, false, "l'analisi statica lineare non \u00e8 ammessa in direzione y"},
             {"", false, false, "l'analisi statica lineare non \u00e8 ammessa in direzione x e y"},
             {"modale", true, true, "analisi = \"modale\" nel file dell'edificio"},
             {"statica", false, false, ""}}) {
        catena::SeismicAction action;
        action.input.analysis = c.analysis;
        action.directions = {direction("x", c.x_allowed), direction("y", c.y_allowed)};
        EXPECT_EQ(catena::modal_reason(action), c.reason) << c.analysis << c.x_allowed << c.y_allowed;
    }
}

// Two storeys of 3.5 and 3 m on the 15 x 10 m plan of the examples, three x frames
// and two y frames (MISTRO), or a KORVEL end frame for one of the y frames.
struct Step {
    catena::BuildingInput building;
    std::vector<catena::Frame> frames;
    catena::ChainResults results;

    Step() {
        building.file = "edificio.toml";
        for (float h : {3.5f, 3.0f}) {
            catena::StoreyInput s;
            s.height = h;
            building.storeys.push_back(s);
        }
        for (const auto& [name, axis, position] :
             {std::tuple{"X1", catena::Direction::x, 0.0f}, {"X2", catena::Direction::x, 5.0f},
              {"X3", catena::Direction::x, 10.0f}, {"Y1", catena::Direction::y, 0.0f}, {"Y2", catena::Direction::y, 15.0f}})
            frames.push_back(mistro_frame(name, axis, position));
        for (int s = 0; s < 2; ++s) {
            results.plans.push_back({150, {7.5f, 5.0f}, 5.2f, 15, 10});
            results.forces.push_back({150, 10});
        }
        results.seismic.emplace();
        results.seismic->input.site.code = sisma::Code::ntc2018;
    }

    static catena::Frame mistro_frame(const char* name, catena::Direction axis, float position) {
        catena::Frame f;
        f.input.name = name;
        f.input.direction = axis;
        f.input.position = position;
        f.input.program = catena::FrameProgram::mistro;
        f.input.data_file = source_path("examples/mistro/due_telai.dat");
        f.input.data_as_written = "due_telai.dat";
        return f;
    }
};

TEST(TelaiModalStep, ABuildingItCannotAnalyseStopsTheChainWithTheReason) {
    struct Case {
        const char* what;
        std::function<void(Step&)> change;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"weight nil", [](Step& s) { s.results.forces[1].weight = 0; },
         "analisi modale: il piano 2 ha peso nullo o negativo"},
        {"radius nil", [](Step& s) { s.results.plans[0].radius_of_gyration = 0; },
         "analisi modale: il piano 1 ha raggio d'inerzia nullo"},
        {"every frame through the centroid",
         [](Step& s) {
             for (catena::Frame& f : s.frames) f.input.position = f.input.direction == catena::Direction::x ? 5.0f : 7.5f;
         },
         "analisi modale: il piano 2 non ha rigidezza torsionale"},
        {"a KORVEL frame whose floor is carried by a fixed node",
         [](Step& s) {
             catena::Frame& f = s.frames[4];
             f.input.program = catena::FrameProgram::korvel;
             f.input.data_file = source_path("examples/korvel/telaio_combinazioni.dat");
             f.input.data_as_written = "telaio_combinazioni.dat";
             f.floor_nodes = {4, 1};
         },
         "analisi modale: telaio \"Y2\" (telaio_combinazioni.dat): il nodo 1 del piano 2 \u00e8 fisso orizzontalmente"},
        {"a frame file its program cannot read",
         [](Step& s) { s.frames[0].input.data_file = source_path("examples/mistro/nessun_telaio.dat"); },
         "analisi modale: telaio \"X1\" (due_telai.dat): MISTRO non legge il file"},
    };
    for (const Case& c : cases) {
        Step s;
        c.change(s);
        try {
            catena::modal_analysis(s.building, s.frames, s.results, "analisi = \"modale\" nel file dell'edificio");
            ADD_FAILURE() << c.what << ": analysed";
        } catch (const catena::StepStopped& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << c.what << ": " << e.what();
            EXPECT_EQ(e.exit_status, 1) << c.what;
        }
    }
    // The same building as given is analysed: 2 storeys, 6 modes.
    Step s;
    const catena::ModalAnalysis m = catena::modal_analysis(s.building, s.frames, s.results, "");
    EXPECT_EQ(m.results.modes.size(), 6u);
    EXPECT_EQ(m.required, 0.85);
}

}  // namespace
