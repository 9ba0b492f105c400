/*
 * Gathers report text into lines as it arrives and notes how many lines stand before each group of
 * drawing pages.
 */
#include "report/report_transcript.h"

namespace telai {

void ReportTranscript::add_text(std::string_view cp437) {
    if (!line_open_) lines_.emplace_back();
    line_open_ = true;
    lines_.back() += cp437;
}

void ReportTranscript::end_line() {
    if (!line_open_) lines_.emplace_back();
    line_open_ = false;
}

void ReportTranscript::restart() {
    lines_.clear();
    line_open_ = false;
    // Inserts survive a restart and now stand before the first line.
    for (Insert& insert : inserts_) insert.after_lines = 0;
}

void ReportTranscript::place_pages(std::size_t first_page, std::size_t page_count) {
    if (page_count == 0) return;
    inserts_.push_back({lines_.size(), first_page, page_count});
}

}  // namespace telai
