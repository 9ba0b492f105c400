// Which file a name or a descriptor stands for: its device and inode, so that two
// names of one file (a link, another spelling of the path) are known to be the same.
#pragma once
#include <sys/stat.h>

#include <string>

namespace telai {

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool known = false;

    bool same_as(const FileIdentity& other) const {
        return known && other.known && device == other.device && inode == other.inode;
    }
};

inline FileIdentity identity_of(const struct stat& st) { return {st.st_dev, st.st_ino, true}; }

// The file a path names (through links); not known when it does not exist.
inline FileIdentity identity_of(const std::string& path) {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0) return {};
    return identity_of(st);
}

// Where a name stands: the file it names when it exists; otherwise its folder (device
// and inode) and its last part, so that two names of a file yet to be made are known
// to be the same too.
struct FilePlace {
    FileIdentity file;     // the file named, when it exists
    FileIdentity folder;   // else the folder it would stand in
    std::string name;      // and its name there

    bool same_as(const FilePlace& other) const {
        if (file.known || other.file.known) return file.same_as(other.file);
        return folder.same_as(other.folder) && name == other.name;
    }
};

inline FilePlace place_of(const std::string& path) {
    FilePlace place;
    place.file = identity_of(path);
    if (place.file.known || path.empty()) return place;
    const std::size_t slash = path.find_last_of('/');
    place.folder = identity_of(slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/")
                                                                                           : path.substr(0, slash));
    place.name = slash == std::string::npos ? path : path.substr(slash + 1);
    return place;
}

}  // namespace telai
