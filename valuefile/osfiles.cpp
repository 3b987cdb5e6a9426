/*
 * Carries out the file operations with POSIX calls and returns errno values instead of throwing.
 * Open, Read and Write start again when a signal interrupts them, so callers do not see EINTR from
 * those calls. Partial reads and writes are passed on as they are; repeating them is left to the
 * caller.
 */
#include "osfiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

namespace korvanti {

namespace {

int Flags(OpenMode mode) {
    switch (mode) {
        case OpenMode::Read:
            return O_RDONLY;
        case OpenMode::WriteExisting:
            return O_WRONLY;
        case OpenMode::Truncate:
            return O_WRONLY | O_TRUNC;
        case OpenMode::CreateNew:
            return O_WRONLY | O_CREAT | O_EXCL;
    }
    return O_RDONLY;
}

// For calls that return 0 or set errno. It must take the result directly, before another call can
// overwrite errno.
int Result(int returned) {
    return returned == 0 ? 0 : errno;
}

}  // namespace

int PosixFiles::Open(const std::string& path, OpenMode mode, unsigned permissions, int& fd) {
    // Without O_NONBLOCK, opening a named pipe waits for its other end and the window freezes;
    // with it, a pipe nobody writes reads as empty and one nobody reads fails with ENXIO.
    // Reads and writes then block as usual again.
    do {
        // O_CLOEXEC keeps the descriptor from being inherited by programs this process starts.
        fd = ::open(path.c_str(), Flags(mode) | O_CLOEXEC | O_NONBLOCK, mode_t(permissions));
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return errno;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        // Saved first, because close may change errno.
        const int error = errno;
        ::close(fd);
        fd = -1;
        return error;
    }
    return 0;
}

int PosixFiles::Read(int fd, void* buffer, std::size_t size, std::size_t& done) {
    ssize_t n;
    do {
        n = ::read(fd, buffer, size);
    } while (n < 0 && errno == EINTR);
    // A return of 0 with `done` at 0 means the end of the file; on an error `done` is 0 as well.
    done = n < 0 ? 0 : std::size_t(n);
    return n < 0 ? errno : 0;
}

int PosixFiles::Write(int fd, const void* buffer, std::size_t size, std::size_t& done) {
    ssize_t n;
    do {
        n = ::write(fd, buffer, size);
    } while (n < 0 && errno == EINTR);
    done = n < 0 ? 0 : std::size_t(n);
    return n < 0 ? errno : 0;
}

int PosixFiles::Sync(int fd) {
    return Result(::fsync(fd));
}

int PosixFiles::SetPermissions(int fd, unsigned permissions) {
    return Result(::fchmod(fd, mode_t(permissions)));
}

// Not retried on EINTR: on Linux the descriptor is gone either way.
int PosixFiles::Close(int fd) {
    return Result(::close(fd));
}

int PosixFiles::Rename(const std::string& from, const std::string& to) {
    return Result(::rename(from.c_str(), to.c_str()));
}

int PosixFiles::Remove(const std::string& path) {
    return Result(::unlink(path.c_str()));
}

int PosixFiles::Status(const std::string& path, FileStatus& status) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return errno;
    status.directory = S_ISDIR(info.st_mode);
    status.regular = S_ISREG(info.st_mode);
    // Drops the file type and keeps the permission, set-id and sticky bits: 0100644 becomes 0644.
    status.permissions = unsigned(info.st_mode) & 07777u;
    return 0;
}

int PosixFiles::ReadLink(const std::string& path, std::string& target) {
    std::vector<char> buffer(PATH_MAX);
    for (;;) {
        const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (n < 0) return errno;
        // readlink cuts a long target without an error and adds no terminating zero. A completely
        // filled buffer may therefore hold a cut target, and the call is repeated with twice the
        // room.
        if (std::size_t(n) < buffer.size()) {
            target.assign(buffer.data(), std::size_t(n));
            return 0;
        }
        buffer.resize(buffer.size() * 2);
    }
}

OsFiles& SystemFiles() {
    // Built on the first call and shared by all callers afterwards.
    static PosixFiles files;
    return files;
}

}  // namespace korvanti
