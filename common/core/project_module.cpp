#include "core/project_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <vector>

namespace telai {

namespace {

// The folder of the running program, "" when the system does not tell it.
std::string program_folder() {
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "";
    const std::string exe(path, static_cast<std::size_t>(n));
    const auto slash = exe.find_last_of('/');
    return slash == std::string::npos ? "" : exe.substr(0, slash == 0 ? 1 : slash);
}

// Where a module is looked for, in order, each folder once.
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

}  // namespace

const void* open_project_module(const std::string& what, const std::string& file_name, const char* entry_name,
                                std::string& problem) {
    const std::vector<std::string> folders = module_folders();
    for (const std::string& folder : folders) {
        const std::string path = folder + "/" + file_name;
        if (::access(path.c_str(), F_OK) != 0) continue;
        // Global, so that a module opened later may take functions of this one
        // (the chain's report module draws with the drawing module's layer).
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
        if (!handle) {
            problem = what + " " + path + " non si pu\u00f2 aprire: " + ::dlerror();
            return nullptr;
        }
        using Entry = const void* (*)();
        const auto entry = reinterpret_cast<Entry>(::dlsym(handle, entry_name));
        const void* table = entry ? entry() : nullptr;
        if (!table) problem = what + " " + path + " non ha la sua entrata " + entry_name;
        return table;
    }
    problem = what + " " + file_name + " non si trova" + (folders.empty() ? std::string() : " in " + folder_list(folders));
    return nullptr;
}

}  // namespace telai
