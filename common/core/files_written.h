// The files a run wrote beside its report: the document, the CSV tables, the
// images of the screen, the drawing sheets, the report as a PDF and the trace of
// the data. Each layer notes a file once it is written; the end of the run names
// them on the console (run/written_files.h).
#pragma once
#include <string>
#include <vector>

namespace telai {

// In the order the console names them.
enum class WrittenKind { json, csv_folder, csv_italian_folder, screen_image, sheets, report_pdf, trace };

struct WrittenFile {
    WrittenKind kind;
    std::string path;   // a file, or the folder of the CSV tables
};

// The same kind and path noted twice (an image written again) counts once.
void note_file_written(WrittenKind kind, const std::string& path);
// Every file noted in this run, in the order noted.
const std::vector<WrittenFile>& files_written();
// A fresh run: nothing written yet.
void forget_files_written();

}  // namespace telai
