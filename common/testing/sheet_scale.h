// The scale of a drawing sheet, read from its title block ("Scala 1:50"): mm of
// paper per m of the model. A sheet without a scale is a test failure.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/pdf_text.h"

namespace telai::testing {

// On `page` of the words, or on any page when `page` is 0.
inline double sheet_scale(const std::vector<PdfWord>& words, int page = 0) {
    for (const PdfWord& w : words)
        if ((page == 0 || w.page == page) && w.text.rfind("1:", 0) == 0) return 1000 / std::stod(w.text.substr(2));
    if (page == 0) ADD_FAILURE() << "no scale";
    else ADD_FAILURE() << "no scale on page " << page;
    return 1;
}

}  // namespace telai::testing
