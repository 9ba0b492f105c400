// A regular frame built in memory for the unit tests of the computing steps: equal
// storey heights, the given spans, every beam and every column of one section type
// unless a test changes them, technical units.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "load_terms.h"
#include "member_actions.h"
#include "model.h"
#include "program.h"
#include "relaxation.h"
#include "stiffness.h"

namespace mistro::testing {

struct Section {
    float b, h;
};

struct Model {
    Settings settings = unit_settings(false);
    FrameData frame;
    MemberTerms terms;
    LoadCase load;
    LoadTerms load_terms;
    Solution solution;
    MemberActions actions;
    RelaxationOutcome outcome;

    Model(long storeys, const std::vector<float>& spans, float storey_height, float modulus_kg_cm2,
          const std::vector<Section>& sections, long beam_type, long column_type) {
        frame.storey_count = storeys;
        frame.column_count = static_cast<long>(spans.size()) + 1;
        frame.section_type_count = static_cast<long>(sections.size());
        for (long i = 1; i <= frame.column_count; ++i) frame.column_label(i) = static_cast<float>(i);
        for (long j = 1; j <= storeys; ++j) {
            frame.storey_height(j) = storey_height;
            for (long i = 1; i <= frame.column_count; ++i) frame.column_height(i, j) = storey_height;
        }
        for (long i = 1; i <= frame.span_count(); ++i) frame.span_length(i) = spans[static_cast<std::size_t>(i - 1)];
        frame.modulus_as_read = modulus_kg_cm2;
        frame.elastic_modulus = modulus_kg_cm2 * 10.0f;
        for (long k = 1; k <= frame.section_type_count; ++k) {
            const Section& s = sections[static_cast<std::size_t>(k - 1)];
            frame.section_width(k) = s.b;
            frame.section_depth(k) = s.h;
            frame.section_inertia(k) = s.h * s.h * s.h * s.b / 12.0f;
        }
        for (long j = 1; j <= storeys; ++j) {
            for (long i = 1; i <= frame.span_count(); ++i) frame.beam_section(i, j) = static_cast<float>(beam_type);
            for (long i = 1; i <= frame.column_count; ++i)
                frame.column_section(i, j) = static_cast<float>(column_type);
        }
        load.number = 1;
    }

    void solve() {
        compute_member_terms(frame, terms);
        compute_load_terms(frame, load, load_terms);
        outcome = relax_load_case(frame, terms, load_terms, settings, solution);
    }
    void solve_and_act() {
        solve();
        compute_member_actions(frame, terms, load, solution, actions);
    }
    float phi(long i, long j) const { return solution.node_rotation(i, j); }
};

// Modulus 300000 kg/cm2; beams of type `beam_type`, columns of type `column_type`.
inline std::unique_ptr<Model> make(long storeys, const std::vector<float>& spans, float height,
                                   const std::vector<Section>& sections, long beam_type = 1, long column_type = 2) {
    return std::make_unique<Model>(storeys, spans, height, 300000.0f, sections, beam_type, column_type);
}

// Three bays and four storeys, one taller column at the base, a lighter top storey,
// beam loads, a node moment and floor forces everywhere.
inline std::unique_ptr<Model> three_bay_four_storeys() {
    auto m = make(4, {5.0f, 4.0f, 5.5f}, 3.2f, {{0.3f, 0.5f}, {0.4f, 0.4f}, {0.3f, 0.3f}});
    for (long i = 1; i <= 4; ++i) m->frame.column_section(i, 4) = 3.0f;
    m->frame.column_height(2, 1) = 4.0f;
    for (long j = 1; j <= 4; ++j)
        for (long i = 1; i <= 3; ++i) m->load.beam_load(i, j) = 2.0f + static_cast<float>(i + j) * 0.5f;
    m->load.node_moment(4, 3) = 1.5f;
    for (long j = 1; j <= 4; ++j) m->load.floor_force(j) = 2.0f * static_cast<float>(j);
    return m;
}

}  // namespace mistro::testing
