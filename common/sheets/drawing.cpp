#include "sheets/drawing.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>

#include "sheets/drawing_module.h"

namespace telai::drawing {

namespace {

struct Opened {
    bool tried = false;
    const Module* module = nullptr;
    std::string problem;
};

Opened& opened() {
    static Opened o;
    return o;
}

// The folder of the running program, "" when the system does not tell it.
std::string program_folder() {
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "";
    const std::string exe(path, static_cast<std::size_t>(n));
    const auto slash = exe.find_last_of('/');
    return slash == std::string::npos ? "" : exe.substr(0, slash == 0 ? 1 : slash);
}

// Where the module is looked for, in order: beside the program (the build tree's
// bin/), in the library folder of the install (bin/../lib/telai), and in bin/
// beside the folder of the program (the tests and the fuzz targets of the build
// tree, in build/tests and build/fuzz).
std::vector<std::string> module_folders() {
    const std::string folder = program_folder();
    if (folder.empty()) return {};
    std::vector<std::string> folders;
    for (const std::string& candidate : {folder, folder + "/" + TELAI_MODULE_FROM_BIN, folder + "/../bin"}) {
        const std::string normal = std::filesystem::path(candidate).lexically_normal().string();
        if (std::find(folders.begin(), folders.end(), normal) == folders.end()) folders.push_back(normal);
    }
    return folders;
}

std::string folder_list(const std::vector<std::string>& folders) {
    std::string text;
    for (std::size_t i = 0; i < folders.size(); ++i)
        text += (i == 0 ? "" : i + 1 == folders.size() ? " e " : ", ") + folders[i];
    return text;
}

// The module opened and its table checked; "" or the reason it cannot be used.
std::string open_module(const Module*& module) {
    const std::vector<std::string> folders = module_folders();
    for (const std::string& folder : folders) {
        const std::string path = folder + "/" + module_file;
        if (::access(path.c_str(), F_OK) != 0) continue;
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) return std::string("il modulo dei disegni ") + path + " non si pu\u00f2 aprire: " + ::dlerror();
        using Entry = const Module* (*)();
        const auto entry = reinterpret_cast<Entry>(::dlsym(handle, module_entry));
        const Module* table = entry ? entry() : nullptr;
        if (!table || table->interface != module_interface ||
            std::string(table->package_version) != TELAI_PACKAGE_VERSION)
            return std::string("il modulo dei disegni ") + path + " non \u00e8 di questa versione (" +
                   TELAI_PACKAGE_VERSION + ")";
        module = table;
        return "";
    }
    return std::string("il modulo dei disegni ") + module_file + " non si trova" +
           (folders.empty() ? std::string() : " in " + folder_list(folders));
}

const Module& the_module() {
    std::string problem;
    if (!module_available(problem)) throw ModuleMissing(problem);
    return *opened().module;
}

}  // namespace

bool module_available(std::string& problem) {
    Opened& o = opened();
    if (!o.tried) {
        o.tried = true;
        o.problem = open_module(o.module);
    }
    problem = o.problem;
    return o.module != nullptr;
}

plot::Box model_area() { return the_module().model_area(); }

plot::LaidOutPage lay_out(const plot::Page& page, const plot::SheetInfo& info) {
    return the_module().lay_out(page, info);
}

void write_drawing(const std::vector<plot::LaidOutPage>& pages, const std::string& path, OutputFile* held) {
    the_module().write_drawing(pages, path, held);
}

void write_report_pdf(const std::string& path, const ReportTranscript& report,
                      const std::vector<plot::LaidOutPage>& drawing, const ReportHeader& header, OutputFile* held) {
    the_module().write_report_pdf(path, report, drawing, header, held);
}

std::string report_date() { return the_module().report_date(); }

void write_png(const GraphicsScreen& screen, const std::string& path) {
    const Module& module = the_module();
    std::vector<unsigned char> pixels;
    pixels.reserve(static_cast<std::size_t>(screen.width()) * static_cast<std::size_t>(screen.height()));
    for (int r = 0; r < screen.height(); ++r)
        for (int c = 0; c < screen.width(); ++c) pixels.push_back(screen.lit(c, r) ? 255 : 0);
    module.write_png(pixels, screen.width(), path);
}

}  // namespace telai::drawing
