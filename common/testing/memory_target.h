// A print target kept in memory, for the unit tests of report code: line ends as
// "\n", no line width (like an output unit) or 80 columns with wrapping (like the
// console).
#pragma once
#include <string>
#include <string_view>

#include "report/printer.h"

namespace telai::testing {

class MemoryTarget : public PrintTarget {
public:
    explicit MemoryTarget(int width = 0) : width_(width) {}
    bool is_console() const override { return width_ > 0; }
    int line_width() const override { return width_; }
    std::string out;
protected:
    void emit(std::string_view cp437) override { out += cp437; }
    void emit_line_end() override { out += "\n"; }
private:
    int width_;
};

}  // namespace telai::testing
