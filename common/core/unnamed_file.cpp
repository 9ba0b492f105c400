/*
 * Makes scratch files without a name, writes to them in full and picks a folder for them. The
 * descriptor is the only hold on such a file, so closing it frees the space.
 */
#include "core/unnamed_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace telai {

// Without O_TMPFILE (an older kernel, a file system without it), a hidden name
// removed at once.
int open_unnamed_file(const std::string& folder) {
    const std::string where = folder.empty() ? "." : folder;
#ifdef O_TMPFILE
    const int fd = ::open(where.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
#endif
    // mkostemp puts the real name over the X's in place, and unlink then needs that name.
    std::string name = where + "/.telai.XXXXXX";
    const int named = ::mkostemp(name.data(), O_CLOEXEC);
    if (named >= 0) ::unlink(name.c_str());
    return named;
}

bool write_all_bytes(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string folder_beside(const std::string& path) {
    struct stat st{};
    // A path that does not exist yet fails stat and goes on to its own folder below.
    if (path == "-" || (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))) {
        const char* temporary = std::getenv("TMPDIR");
        return temporary && *temporary ? temporary : "/tmp";
    }
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // "/a.csv" gives "/", "out/a.csv" gives "out".
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace telai
