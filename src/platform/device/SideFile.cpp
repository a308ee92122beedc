/*
 * Reads a whole file under a size limit and replaces one through a temporary neighbour. A read
 * first judges what lies under the name, then its size, and only then loads the bytes. Links and
 * oversized files are refused and moved aside, while files that cannot be examined or read stay
 * where they are. A write fills and syncs the temporary file before renaming it over the target;
 * an empty string means success, other text is the reason for failure.
 */
#include "platform/device/SideFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/core/RegularFile.h"
#include "platform/prefs/MoveAside.h"

namespace engine {
namespace {

std::string ErrnoText(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// Writes all of `text` to a file that did not exist, refusing to follow a link made meanwhile.
std::string WriteFresh(const std::filesystem::path& file, const std::string& text) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return ErrnoText("cannot create " + file.string());
    size_t done = 0;
    while (done < text.size()) {
        // One call may take fewer bytes than asked, so the loop resumes at `done`: 10 bytes with 4
        // taken leaves 6 from offset 4.
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            // The reason is built before close, which may overwrite errno.
            const std::string why = ErrnoText("cannot write " + file.string());
            ::close(fd);
            return why;
        }
        done += static_cast<size_t>(wrote);
    }
    // On disk before the rename, so a crash leaves the old file or the new one, never an empty one.
    if (::fsync(fd) != 0 && errno != EINVAL) {
        // EINVAL does not lead here: a file that cannot be synced still counts as written.
        const std::string why = ErrnoText("cannot save " + file.string());
        ::close(fd);
        return why;
    }
    if (::close(fd) != 0) return ErrnoText("cannot save " + file.string());
    return "";
}

}  // namespace

std::filesystem::path SetAside(const std::filesystem::path& file) {
    // When the move fails the path is empty, so a refused read can carry an empty asidePath.
    const MoveAsideResult aside = MoveAside(file, std::chrono::system_clock::now());
    return aside.moved ? aside.newPath : std::filesystem::path();
}

SideFileRead ReadSideFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    SideFileRead read;
    std::error_code error;
    // symlink_status does not follow a link, so the link itself is seen here.
    const std::filesystem::file_status link = std::filesystem::symlink_status(file, error);
    if (link.type() == std::filesystem::file_type::not_found) return read;
    auto refuse = [&](std::string why) {
        read.outcome = SideFileRead::Outcome::Refused;
        read.why = std::move(why);
        read.asidePath = SetAside(file);
        return read;
    };
    if (link.type() == std::filesystem::file_type::symlink) return refuse("it is a link to another file");
    if (std::string why = WhyNotARegularFile(file); !why.empty()) {
        read.outcome = SideFileRead::Outcome::Unusable;
        read.why = why;
        return read;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        read.outcome = SideFileRead::Outcome::Unusable;
        read.why = "cannot look at the file: " + error.message();
        return read;
    }
    // Checked before the buffer is allocated; exactly maxBytes is still accepted.
    if (size > maxBytes) {
        return refuse("it holds " + std::to_string(size) + " bytes, more than the " +
                      std::to_string(maxBytes) + " it may");
    }
    std::ifstream in(file, std::ios::binary);
    read.text.assign(static_cast<size_t>(size), '\0');
    in.read(read.text.data(), static_cast<std::streamsize>(size));
    // A file that shrank since it was measured ends here, and its partial text is cleared.
    if (!in || in.gcount() != static_cast<std::streamsize>(size)) {
        read.outcome = SideFileRead::Outcome::Unusable;
        read.why = "cannot read the file";
        read.text.clear();
        return read;
    }
    read.outcome = SideFileRead::Outcome::Read;
    return read;
}

std::string WriteSideFile(const std::filesystem::path& file, const std::string& text) {
    // The same folder keeps the rename within one directory.
    std::filesystem::path temporary = file;
    temporary += ".new";
    std::error_code error;
    std::filesystem::remove(temporary, error);  // a left-over one, or a link: the link itself goes
    // The removal above matters because WriteFresh fails if the name exists.
    if (std::string why = WriteFresh(temporary, text); !why.empty()) {
        std::filesystem::remove(temporary, error);
        return why;
    }
    // Replaces whatever is under the name, a link included, without touching what a link points to.
    std::filesystem::rename(temporary, file, error);
    if (!error) return "";
    const std::string why = "cannot replace " + file.string() + ": " + error.message();
    std::filesystem::remove(temporary, error);
    return why;
}

}  // namespace engine
