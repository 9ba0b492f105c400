/*
 * Creates three font faces on first use and serves them both to drawing contexts and to the
 * measuring of texts. Both sides share the same unhinted options, so a width used in a layout
 * matches the one drawn.
 */
#include "sheets/plot_text.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

#include "core/cp437.h"

namespace telai::plot {

namespace {

// The arrays are indexed by the value of Face (0 sans, 1 sans_bold, 2 mono), so the order of that
// enum and of the faces created below must agree.
struct Fonts {
    cairo_font_face_t* faces[3] = {nullptr, nullptr, nullptr};
    cairo_font_options_t* options = nullptr;
    cairo_scaled_font_t* measuring[3] = {nullptr, nullptr, nullptr};   // each face at 100 units to the em
};
Fonts* fonts = nullptr;

// Everything cairo and fontconfig keep for the process, released last.
void release_fonts() {
    if (!fonts) return;
    for (cairo_scaled_font_t* f : fonts->measuring) cairo_scaled_font_destroy(f);
    for (cairo_font_face_t* f : fonts->faces) cairo_font_face_destroy(f);
    cairo_font_options_destroy(fonts->options);
    delete fonts;
    fonts = nullptr;
    // Cairo's caches can be reset only when no font object is left in use, and they hold
    // fontconfig data, so FcFini has to follow.
    cairo_debug_reset_static_data();
    FcFini();
}

Fonts& the_fonts() {
    if (fonts) return *fonts;
    fonts = new Fonts;
    fonts->faces[0] = cairo_toy_font_face_create("DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    fonts->faces[1] = cairo_toy_font_face_create("DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    fonts->faces[2] = cairo_toy_font_face_create("DejaVu Sans Mono", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    fonts->options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(fonts->options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(fonts->options, CAIRO_HINT_STYLE_NONE);
    // Measured at 100 units to the em, far from any rounding of the font engine.
    cairo_matrix_t size, identity;
    cairo_matrix_init_scale(&size, 100, 100);
    cairo_matrix_init_identity(&identity);
    for (int i = 0; i < 3; ++i)
        fonts->measuring[i] = cairo_scaled_font_create(fonts->faces[i], &size, &identity, fonts->options);
    // Reached once, since later calls return at the top.
    std::atexit(release_fonts);
    return *fonts;
}

}  // namespace

void use_font(cairo_t* cr, Face face, double em_size) {
    Fonts& f = the_fonts();
    cairo_set_font_face(cr, f.faces[static_cast<int>(face)]);
    cairo_set_font_size(cr, em_size);
    cairo_set_font_options(cr, f.options);
}

double text_advance(std::string_view utf8, Face face) {
    // Cairo needs a terminating zero, which a string_view does not promise.
    const std::string text(utf8);
    cairo_text_extents_t e;
    cairo_scaled_font_text_extents(the_fonts().measuring[static_cast<int>(face)], text.c_str(), &e);
    // Scales back from 100 units to the em: an advance of 60 becomes 0.6, which callers multiply
    // by their em.
    return e.x_advance / 100;
}

std::string text_for_fonts(std::string_view cp437) {
    // One byte is replaced by one blank, so the columns of a line stay in place.
    std::string clean(cp437);
    for (char& c : clean)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
    return cp437_to_utf8(clean);
}

}  // namespace telai::plot
