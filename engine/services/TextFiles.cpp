/*
 * Loads whole files, replaces them by way of a temporary sibling, and counts lines in text. The
 * functions share no state; the two that touch the disk signal failure by their return value and
 * set `error` only then.
 */
#include "engine/services/TextFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace engine {

std::optional<std::string> readTextFile(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream buffer;
    // An empty file yields an empty string, not nullopt: only `bad()` is checked here.
    buffer << in.rdbuf();
    if (in.bad()) {
        error = "read failed";
        return std::nullopt;
    }
    return buffer.str();
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view content, std::string& error) {
    // The sibling name keeps both files in one directory, as rename() cannot cross file systems.
    const std::filesystem::path temp = path.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::string("cannot create ") + temp.string() + ": " + std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    // write() may take fewer bytes than asked: if 4 of 10 are taken, the next call sends the
    // remaining 6 from offset 4.
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The message is built before close() and unlink(), which may change errno.
            error = std::string("cannot write ") + temp.string() + ": " + std::strerror(errno);
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // Data must reach the disk before the rename exposes it under the real name.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        error = std::string("cannot flush ") + temp.string() + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = std::string("cannot rename over ") + path.string() + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself is durable only once the directory entry is on disk.
    const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

std::size_t lineAtOffset(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<std::size_t>(
                   std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

} // namespace engine
