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

}  // namespace telai
