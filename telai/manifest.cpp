#include "manifest.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sstream>

#include "failures.h"
#include "file_faults.h"

namespace catena {

namespace {

const std::string heading = "# telai: i file scritti in questa cartella dall'ultima elaborazione della catena\n";

std::string read_all(int fd) {
    std::string text;
    char buffer[8192];
    for (ssize_t n; (n = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(text.size()))) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

// A plain name of a folder: no folder in it, not the folder itself nor its parent.
bool plain_name(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// The names of a list: plain names of the folder, or of one of its subfolders of
// the chain ("rigidezze/...", "progetto/..."), so that no list, however written,
// makes the chain remove a file elsewhere, nor the list itself (whose lock holds
// the folder).
std::vector<std::string> names_of(const std::string& text) {
    std::vector<std::string> names;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#' || line == Manifest::file_name) continue;
        const std::size_t slash = line.find('/');
        const bool in_subfolder =
            slash != std::string::npos &&
            std::find(std::begin(Manifest::subfolders), std::end(Manifest::subfolders), line.substr(0, slash)) !=
                std::end(Manifest::subfolders) &&
            plain_name(line.substr(slash + 1));
        if (!plain_name(line) && !in_subfolder) continue;
        names.push_back(line);
    }
    return names;
}

// A subfolder of the chain that is a real folder, not a link that leads elsewhere.
bool real_subfolder(const std::string& folder, const std::string& name) {
    const std::size_t slash = name.find('/');
    if (slash == std::string::npos) return true;
    struct stat st{};
    return ::lstat((folder + "/" + name.substr(0, slash)).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool is_list(const std::string& text) { return text.empty() || text.rfind(heading, 0) == 0; }

}  // namespace

Manifest::Manifest(const std::string& folder) : folder_(folder), path_(folder + "/" + file_name) {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (!std::filesystem::is_directory(folder_))
        throw StepStopped("la cartella dei risultati " + folder_ + " non si pu\u00f2 creare", {}, {}, 2);
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) {
        const int error = errno;
        throw StepStopped("l'elenco dei file " + path_ + " non si pu\u00f2 aprire (" +
                              (error == ELOOP ? std::string("\u00e8 un collegamento simbolico") : write_fault(error)) +
                              "): la cartella dei risultati non si pu\u00f2 usare",
                          {}, {}, 2);
    }
    struct stat st{};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))
        throw StepStopped("l'elenco dei file " + path_ + " non \u00e8 un file: la cartella dei risultati non si pu\u00f2 usare",
                          {}, {}, 2);
    // Held by another chain: this one stops before it writes anything. A file
    // system without locks: the folder is used unheld.
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        throw StepStopped("la cartella dei risultati " + folder_ +
                              " \u00e8 in uso da un'altra elaborazione di telai (che tiene il suo elenco dei file " +
                              file_name + "): questa si ferma senza scrivervi nulla",
                          {}, {}, 2);
    const std::string text = read_all(fd_);
    if (!is_list(text))
        throw StepStopped("il file " + path_ + " non \u00e8 l'elenco dei file di telai: la catena non lo riscrive "
                          "(si dia un'altra cartella con --output, o si sposti il file)",
                          {}, {}, 2);
    earlier_ = names_of(text);
}

Manifest::~Manifest() {
    if (fd_ >= 0) ::close(fd_);
}

void Manifest::clear_earlier_run(const std::vector<telai::FileIdentity>& inputs) {
    for (const std::string& name : earlier_) {
        const std::string path = folder_ + "/" + name;
        struct stat st{};
        if (!real_subfolder(folder_, name) || ::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        const telai::FileIdentity entry = telai::identity_of(st);
        if (std::any_of(inputs.begin(), inputs.end(), [&](const telai::FileIdentity& i) { return i.same_as(entry); }))
            continue;
        ::unlink(path.c_str());
    }
    // Emptied only once the files it named are gone: a run stopped meanwhile
    // leaves them listed for the next.
    if (::ftruncate(fd_, 0) != 0 || ::pwrite(fd_, heading.data(), heading.size(), 0) != static_cast<ssize_t>(heading.size()))
        throw StepStopped("l'elenco dei file " + path_ + " non si pu\u00f2 scrivere: " + write_fault(errno), {}, {}, 2);
    ::lseek(fd_, static_cast<off_t>(heading.size()), SEEK_SET);
    earlier_.clear();
}

void Manifest::add(const std::string& name) {
    if (!listed_.insert(name).second) return;
    const std::string line = name + "\n";
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(fd_, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            throw StepStopped("l'elenco dei file " + path_ + " non si pu\u00f2 scrivere: " + write_fault(n < 0 ? errno : EIO),
                              {}, {}, 2);
        written += static_cast<std::size_t>(n);
    }
}

std::vector<std::string> listed_in(const std::string& folder) {
    const int fd = ::open((folder + "/" + Manifest::file_name).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return {};
    const std::string text = read_all(fd);
    ::close(fd);
    return is_list(text) ? names_of(text) : std::vector<std::string>{};
}

}  // namespace catena
