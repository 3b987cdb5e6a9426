// The operating system's file calls, each answering with the system's error number
// (0 for success). The value file reaches the disk only through this layer, so tests can
// make any call fail.
#pragma once

#include <cstddef>
#include <string>

namespace korvanti {

enum class OpenMode {
    Read,           // an existing file, for reading
    WriteExisting,  // an existing file, for writing, its content kept
    Truncate,       // an existing file, for writing, emptied
    CreateNew,      // a new file, for writing; fails when the name exists
};

struct FileStatus {
    bool directory = false;
    bool regular = false;      // a plain file, neither folder nor device nor pipe
    unsigned permissions = 0;  // the mode's permission bits
};

class OsFiles {
  public:
    virtual ~OsFiles() = default;
    // `permissions` only matter for CreateNew, and the process's umask still applies.
    virtual int Open(const std::string& path, OpenMode mode, unsigned permissions, int& fd) = 0;
    // Reads and writes may do less than asked; `done` says how much.
    virtual int Read(int fd, void* buffer, std::size_t size, std::size_t& done) = 0;
    virtual int Write(int fd, const void* buffer, std::size_t size, std::size_t& done) = 0;
    virtual int Sync(int fd) = 0;
    virtual int SetPermissions(int fd, unsigned permissions) = 0;
    virtual int Close(int fd) = 0;
    virtual int Rename(const std::string& from, const std::string& to) = 0;
    virtual int Remove(const std::string& path) = 0;
    // Follows symbolic links.
    virtual int Status(const std::string& path, FileStatus& status) = 0;
    // EINVAL when `path` is no symbolic link.
    virtual int ReadLink(const std::string& path, std::string& target) = 0;
};

// The real calls.
class PosixFiles : public OsFiles {
  public:
    int Open(const std::string& path, OpenMode mode, unsigned permissions, int& fd) override;
    int Read(int fd, void* buffer, std::size_t size, std::size_t& done) override;
    int Write(int fd, const void* buffer, std::size_t size, std::size_t& done) override;
    int Sync(int fd) override;
    int SetPermissions(int fd, unsigned permissions) override;
    int Close(int fd) override;
    int Rename(const std::string& from, const std::string& to) override;
    int Remove(const std::string& path) override;
    int Status(const std::string& path, FileStatus& status) override;
    int ReadLink(const std::string& path, std::string& target) override;
};

OsFiles& SystemFiles();

}  // namespace korvanti
