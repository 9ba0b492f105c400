/*
 * Turns the state of a path, or the errno of a failed write, into a short Italian phrase. The path
 * check narrows step by step: reachable, then a regular file, then readable; an empty string means
 * that no step found a fault.
 */
#include "file_faults.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace catena {

std::string not_a_readable_file(const std::string& path) {
    struct stat st{};
    // stat follows symbolic links, so a link is judged by its target, and one whose target is
    // missing gives ENOENT.
    if (::stat(path.c_str(), &st) != 0) {
        switch (errno) {
        case ENOENT: return "non esiste";
        case ENOTDIR: return "non esiste (una parte del percorso non \u00e8 una cartella)";
        case EACCES: return "non si pu\u00f2 raggiungere (permesso negato su una cartella del percorso)";
        case ELOOP: return "\u00e8 un collegamento simbolico che non porta a un file (un giro di collegamenti)";
        default: return std::string("non si pu\u00f2 leggere (") + std::strerror(errno) + ")";
        }
    }
    // The kind is read from the mode without opening the path: opening a FIFO to read could block
    // until a writer comes.
    if (S_ISDIR(st.st_mode)) return "\u00e8 una cartella, non un file";
    if (S_ISFIFO(st.st_mode)) return "\u00e8 una FIFO (pipe con nome), non un file";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "\u00e8 un dispositivo, non un file";
    if (S_ISSOCK(st.st_mode)) return "\u00e8 un socket, non un file";
    if (!S_ISREG(st.st_mode)) return "non \u00e8 un file";
    if (::access(path.c_str(), R_OK) != 0) return "non si pu\u00f2 leggere (permesso negato)";
    return "";
}

std::string write_fault(int error) {
    switch (error) {
    case ENOSPC: return "il disco \u00e8 pieno";
    case EDQUOT: return "la quota del disco \u00e8 esaurita";
    case EROFS: return "il disco \u00e8 di sola lettura";
    case EACCES:
    case EPERM: return "permesso negato";
    case EIO: return "errore di lettura o scrittura del disco";
    case EFBIG: return "il file supera la dimensione ammessa";
    default: return std::strerror(error);
    }
}

}  // namespace catena
