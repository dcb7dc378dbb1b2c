#include "platform/backend/posix/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform::posix {
namespace {

[[noreturn]] void throwErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

/// Closes a file descriptor on every way out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int get() const { return fd_; }
    /// Closes now; false when the close fails (a late write error can surface only here).
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

}  // namespace

ReadOutcome readRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& text) {
    // Non-blocking, so that a named pipe in place of the file cannot hang the game at start.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.isOpen()) {
        if (errno == ENOENT) return ReadOutcome::Missing;
        throwErrno("cannot open " + file.string());
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) throwErrno("cannot inspect " + file.string());
    if (!S_ISREG(info.st_mode)) return ReadOutcome::NotRegular;
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return ReadOutcome::TooLarge;

    // Room for what fstat saw and one byte more, so a file that grew since is noticed; the buffer
    // grows towards one byte past the limit, never to the limit at once: a kept sound or font
    // holds only its own size.
    text.assign(std::min(static_cast<std::size_t>(info.st_size), maxBytes) + 1, '\0');
    std::size_t got = 0;
    while (true) {
        const ssize_t n = ::read(fd.get(), text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throwErrno("cannot read " + file.string());
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
        if (got < text.size()) continue;
        if (got > maxBytes) break;
        text.resize(std::min(text.size() * 2, maxBytes + 1), '\0');
    }
    if (got > maxBytes) return ReadOutcome::TooLarge;
    text.resize(got);
    text.shrink_to_fit();
    return ReadOutcome::Read;
}

void writeNewFileDurably(const std::filesystem::path& file, const std::string& text) {
    Descriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!fd.isOpen()) throwErrno("cannot create " + file.string());
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t n = ::write(fd.get(), text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throwErrno("cannot write " + file.string());
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd.get()) != 0) throwErrno("cannot flush " + file.string());
    if (!fd.close()) throwErrno("cannot close " + file.string());
}

void syncFolder(const std::filesystem::path& folder) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.isOpen()) throwErrno("cannot open folder " + folder.string());
    if (::fsync(fd.get()) != 0) throwErrno("cannot flush folder " + folder.string());
#ifdef __EMSCRIPTEN__
    // A browser keeps the files in memory: the page writes them to its IndexedDB store now.
    MAIN_THREAD_ASYNC_EM_ASM({ Module.dtPersist(); });
#endif
}

}  // namespace platform::posix
