#include "core/files_written.h"

#include <algorithm>

namespace telai {

namespace {
std::vector<WrittenFile>& written() {
    static std::vector<WrittenFile> files;
    return files;
}
}  // namespace

void note_file_written(WrittenKind kind, const std::string& path) {
    std::vector<WrittenFile>& files = written();
    const bool noted = std::any_of(files.begin(), files.end(),
                                   [&](const WrittenFile& f) { return f.kind == kind && f.path == path; });
    if (!noted) files.push_back({kind, path});
}

const std::vector<WrittenFile>& files_written() { return written(); }

void forget_files_written() {
    // swap, not clear: a run leaves no memory in use behind it
    std::vector<WrittenFile>().swap(written());
}

}  // namespace telai
