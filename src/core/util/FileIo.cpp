/*
 * Reads and writes whole files, with system calls on POSIX and standard streams on Windows.
 * writeFileAtomically first goes through replaceThroughTemporary, which writes a hidden, randomly
 * named file beside the target, syncs it and renames it over the target. Only when that route
 * failed because the folder refused it does it rewrite the resolved target in place with
 * writeFileInPlace. replaceFileViaTemporary offers the temporary route alone and returns its
 * error. readWholeFile and readFileHead fill a caller's string and tell a missing or unreadable
 * file apart from an empty one.
 */
#include "core/util/FileIo.h"

#include <cerrno>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orvex {

bool readWholeFile(const std::filesystem::path& path, std::string& content, bool* existed) {
    content.clear();
    std::error_code ec;
    // The error_code overloads do not throw; a failed check gives false with ec set, so an absent
    // file returns true only when the check itself succeeded.
    bool exists = std::filesystem::exists(path, ec);
    if (existed)
        *existed = exists;
    if (!exists)
        return !ec;
    // A folder is not readable content, so it gives false rather than an empty string.
    if (std::filesystem::is_directory(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    // Reaching the end of input sets only eof or fail; bad marks a real read error.
    if (in.bad())
        return false;
    content = ss.str();
    return true;
}

namespace {
// The folder does not let us create or replace a file in it.
[[maybe_unused]] bool folderRefused([[maybe_unused]] int error) {
#ifndef _WIN32
    // Only permission and read-only-filesystem errors count as a refusal, so a full disk, for
    // example, fails without the in-place fallback; on Windows every failure counts.
    return error == EACCES || error == EPERM || error == EROFS;
#else
    return true;
#endif
}
} // namespace

bool writeFileInPlace(const std::filesystem::path& path, std::string_view content) {
#ifndef _WIN32
    // There is no O_TRUNC, so the file keeps its old bytes until they are overwritten and its
    // length is cut afterwards. O_NONBLOCK keeps open from waiting on a FIFO, which fstat then
    // rejects.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    std::size_t done = 0;
    while (ok && done < content.size()) {
        // pwrite at offset done resumes a short write exactly where it stopped, and EINTR retries
        // the call.
        const ssize_t n = ::pwrite(fd, content.data() + done, content.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += static_cast<std::size_t>(n);
    }
    // Cutting after the write removes a longer old tail: with 100 old bytes and 40 new ones, bytes
    // 40 to 99 go.
    ok = ok && ::ftruncate(fd, static_cast<off_t>(content.size())) == 0;
    ok = ok && ::fsync(fd) == 0;
    // close runs even after a failure, so the descriptor is released either way.
    ok = (::close(fd) == 0) && ok;
    return ok;
#else
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec))
        return false;
    {
        // Opening for read and write first avoids truncating an existing file; the output-only
        // open creates a missing one.
        std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
        if (!out.is_open())
            out.open(path, std::ios::binary | std::ios::out);
        if (!out)
            return false;
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.flush();
        if (!out)
            return false;
    }
    // The stream was closed at the end of the block above, before the length is cut here.
    std::filesystem::resize_file(path, content.size(), ec);
    return !ec;
#endif
}

namespace {
// How a replacement through a temporary file ended.
struct Replacement {
    std::error_code error;
    bool folderRefused = false; // the folder refused the temporary file or its rename
};

// This must run right after the failing call, before anything else changes errno.
std::error_code lastError() {
    return {errno, std::generic_category()};
}

Replacement replaceThroughTemporary(const std::filesystem::path& path, std::string_view content) {
    namespace fs = std::filesystem;
    Replacement result;
    std::error_code ec;
    fs::path target = path;
    // A link is replaced through its final target, so the rename swaps the real file and the link
    // stays a link.
    if (fs::is_symlink(target, ec)) {
        target = fs::weakly_canonical(target, ec);
        if (ec) {
            result.error = ec;
            return result;
        }
    }
    fs::path folder = target.parent_path();
    // A bare file name has an empty parent, so '.' keeps the temporary file in the current folder.
    if (folder.empty())
        folder = ".";
    std::mt19937_64 random(std::random_device{}());
    std::ostringstream name;
    // For a target named settings.ini this gives .settings.ini.tmp followed by hex digits; O_EXCL
    // below fails rather than reuse an existing name.
    name << "." << target.filename().string() << ".tmp" << std::hex << random();
    fs::path temp = folder / name.str();

#ifndef _WIN32
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        result.error = lastError();
        result.folderRefused = folderRefused(errno);
        return result;
    }
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes sets errno to EIO, so lastError has a reason to report.
        ok = n > 0;
        if (ok)
            done += static_cast<std::size_t>(n);
        else if (n == 0)
            errno = EIO;
    }
    struct stat st {};
    // The target's permission bits, setuid and sticky included, are copied onto the temporary
    // file; a new target keeps the umask-based mode.
    if (ok && ::stat(target.c_str(), &st) == 0)
        ok = ::fchmod(fd, st.st_mode & 07777) == 0;
    ok = ok && ::fsync(fd) == 0;
    if (!ok)
        result.error = lastError();
    // A close error is recorded only when nothing failed before it, so the first error is the one
    // kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        result.error = lastError();
    }
    // The rename within the same folder swaps the file in one step; on failure the temporary file
    // is removed below.
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        result.error = lastError();
        result.folderRefused = folderRefused(errno);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return result;
    }
    // Make the rename itself durable.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Syncing the folder is best effort, and its failure does not change the result.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return result;
#else
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // Here any failure to create the temporary file counts as a folder refusal.
        if (!out.is_open()) {
            result.error = lastError();
            result.folderRefused = true;
            return result;
        }
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.flush();
        if (!out) {
            result.error = lastError();
            out.close();
            fs::remove(temp, ec);
            return result;
        }
    }
    // fs::rename writes its error straight into the result; when it fails, the temporary file is
    // removed.
    fs::rename(temp, target, result.error);
    if (result.error)
        fs::remove(temp, ec);
    return result;
#endif
}
} // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::string_view content) {
    const Replacement r = replaceThroughTemporary(path, content);
    if (!r.error)
        return true;
    // A folder that lets us make files but not replace this one (a sticky folder, a file of
    // another owner), or none at all: the file itself may still be writable.
    if (!r.folderRefused)
        return false;
    // The link is resolved as in the temporary route; a resolution error gives false with nothing
    // written.
    std::error_code ec;
    std::filesystem::path target = path;
    if (std::filesystem::is_symlink(target, ec))
        target = std::filesystem::weakly_canonical(target, ec);
    return !ec && writeFileInPlace(target, content);
}

std::error_code replaceFileViaTemporary(const std::filesystem::path& path, std::string_view content) {
    return replaceThroughTemporary(path, content).error;
}

std::error_code readFileHead(const std::filesystem::path& path, std::size_t limit, std::string& content) {
    content.clear();
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return std::make_error_code(std::errc::is_a_directory);
    std::ifstream in;
    // errno is cleared first, so a failed open that sets no errno is reported as io_error.
    errno = 0;
    in.open(path, std::ios::binary);
    if (!in)
        return errno != 0 ? lastError() : std::make_error_code(std::errc::io_error);
    // The buffer is sized to limit and then cut to what was read: a limit of 4096 on a 100-byte
    // file leaves 100 bytes, and a short read is not an error.
    content.resize(limit);
    in.read(content.data(), static_cast<std::streamsize>(limit));
    if (in.bad())
        return std::make_error_code(std::errc::io_error);
    content.resize(static_cast<std::size_t>(in.gcount()));
    return {};
}

} // namespace orvex
