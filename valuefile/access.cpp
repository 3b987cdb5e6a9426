#include "access.h"

#include <cerrno>
#include <random>

#include "filefailure.h"
#include "gearing/numbers.h"

namespace korvanti {

namespace {

// Far more than any real chain of links; the system itself gives up at 40.
constexpr int kMaxLinks = 40;
constexpr int kMaxTemporaryAttempts = 100;
// Keeps the temporary name within the usual 255-byte limit of a name.
constexpr std::size_t kMaxTemporaryStem = 200;

// Reads until the buffer is full or the file ends.
int ReadAll(OsFiles& files, int fd, RecordBytes& bytes, std::size_t& got) {
    got = 0;
    while (got < bytes.size()) {
        std::size_t done = 0;
        if (const int error = files.Read(fd, bytes.data() + got, bytes.size() - got, done))
            return error;
        if (done == 0) break;
        got += done;
    }
    return 0;
}

// A write that makes no progress means the medium is full.
int WriteAll(OsFiles& files, int fd, const RecordBytes& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        std::size_t done = 0;
        if (const int error = files.Write(fd, bytes.data() + written, bytes.size() - written, done))
            return error;
        if (done == 0) return ENOSPC;
        written += done;
    }
    return 0;
}

// Writes, flushes to the medium and closes; the first failure counts, the file is closed
// either way.
int WriteSyncClose(OsFiles& files, int fd, const RecordBytes& bytes) {
    int error = WriteAll(files, fd, bytes);
    if (error == 0) {
        error = files.Sync(fd);
        if (error == EINVAL) error = 0;  // a file that cannot be synchronised
    }
    const int closeError = files.Close(fd);
    return error != 0 ? error : closeError;
}

// The file a chain of symbolic links names, so that replacing it keeps the link.
std::string ResolveLinks(std::string path, OsFiles& files) {
    for (int i = 0; i < kMaxLinks; ++i) {
        std::string target;
        if (files.ReadLink(path, target) != 0) break;
        path = target.starts_with('/') ? target : FolderOf(path) + "/" + target;
    }
    return path;
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Creates a new, hidden file beside `target`.
int CreateTemporary(const std::string& target, unsigned permissions, OsFiles& files,
                    std::string& temporary, int& fd) {
    static std::mt19937 random{std::random_device{}()};
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    const std::string stem = FolderOf(target) + "/." + NameOf(target).substr(0, kMaxTemporaryStem);
    int error = EEXIST;
    for (int attempt = 0; attempt < kMaxTemporaryAttempts && error == EEXIST; ++attempt) {
        temporary = stem + ".";
        for (int i = 0; i < 6; ++i) temporary += kLetters[random() % (sizeof kLetters - 1)];
        error = files.Open(temporary, OpenMode::CreateNew, permissions, fd);
    }
    return error;
}

}  // namespace

ValueRecord ReadValueFile(const std::string& path, OsFiles& files) {
    int fd = -1;
    if (const int error = files.Open(path, OpenMode::Read, 0, fd)) FailFile(error, path, files);
    RecordBytes bytes{};
    std::size_t got = 0;
    const int error = ReadAll(files, fd, bytes, got);
    const int closeError = files.Close(fd);
    if (error != 0) FailFile(error, path, files);
    if (got < kRecordSize) Fail(messages::kReadPastEnd);
    if (closeError != 0) FailFile(closeError, path, files);
    return DecodeRecord(bytes);
}

void WriteValueFile(const std::string& path, const ValueRecord& record, OsFiles& files) {
    const RecordBytes bytes = EncodeRecord(record);
    const std::string target = ResolveLinks(path, files);

    FileStatus status;
    int error = files.Status(target, status);
    const bool exists = error == 0;
    if (error != 0 && error != ENOENT) FailFile(error, target, files);
    if (exists) {
        // A write-protected file is refused before anything is written.
        int fd = -1;
        error = files.Open(target, OpenMode::WriteExisting, 0, fd);
        if (error != 0) FailFile(error, target, files);
        files.Close(fd);
    }

    const auto writeInPlace = [&] {
        int fd = -1;
        int failure = files.Open(target, OpenMode::Truncate, 0, fd);
        if (failure == 0) failure = WriteSyncClose(files, fd, bytes);
        if (failure != 0) FailFile(failure, target, files);
    };
    // A device or pipe is written to, never replaced by a plain file.
    if (exists && !status.regular) return writeInPlace();

    std::string temporary;
    int fd = -1;
    error = CreateTemporary(target, exists ? 0600 : 0666, files, temporary, fd);
    // The folder takes no new file, but the file itself may be written.
    if (exists && (error == EACCES || error == EPERM)) return writeInPlace();
    if (error != 0) FailFile(error, target, files);

    // The replacement keeps the old file's permissions. Where the file system cannot set
    // them, it has its own fixed ones and the save still stands.
    if (exists) files.SetPermissions(fd, status.permissions);
    error = WriteSyncClose(files, fd, bytes);
    if (error == 0) error = files.Rename(temporary, target);
    if (error != 0) {
        files.Remove(temporary);
        FailFile(error, target, files);
    }
}

}  // namespace korvanti
