#pragma once
// Figures worked out ahead of the report, in the order it prints them, up to the
// first one that could not be stored (a fatal error such as "Overflow"): the
// report reads them in turn and raises that error at that figure, where its row
// would stand.
#include <cstddef>
#include <exception>
#include <vector>

#include "core/errors.h"

namespace telai {

struct FiguresUpToStop {
    std::exception_ptr stop;   // the error after the last figure

    // The n-th figure of a list (from 0, in the order of the report); the one that
    // could not be worked out raises its error again.
    template <class Figure>
    const Figure& derived(const std::vector<Figure>& list, std::size_t n) const {
        if (n >= list.size()) stop_here();
        return list[n];
    }
    [[noreturn]] void stop_here() const {
        if (!stop) fatal_error("Subscript out of range");
        std::rethrow_exception(stop);
    }
};

}  // namespace telai
