// The report as it went to the output unit, line by line in code page 437, with
// the places where the program put drawing pages: what the report typeset as a PDF
// is made of.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace telai {

class ReportTranscript {
public:
    // Drawing pages first..first+count-1 of the run's drawing, after `after_lines`
    // lines of the report.
    struct Insert {
        std::size_t after_lines = 0;
        std::size_t first_page = 0, page_count = 0;
    };

    void add_text(std::string_view cp437);
    void end_line();
    // The report file was created anew: what it held is gone.
    void restart();
    void place_pages(std::size_t first_page, std::size_t page_count);

    // Every line, the last one even when it was not ended.
    const std::vector<std::string>& lines() const { return lines_; }
    const std::vector<Insert>& inserts() const { return inserts_; }

private:
    std::vector<std::string> lines_;
    bool line_open_ = false;
    std::vector<Insert> inserts_;
};

}  // namespace telai
