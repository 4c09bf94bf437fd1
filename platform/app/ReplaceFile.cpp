#include "platform/app/ReplaceFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace rw {

namespace {

// Hidden, and unique to this process and call, so two writers of the same file never share one.
std::string temporaryNameFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path p(path);
    const std::string name = "." + p.filename().string() + "." + std::to_string(::getpid()) + "." +
                             std::to_string(counter++) + ".part";
    return (p.parent_path() / name).string();
}

std::string reason(int err) { return std::strerror(err); }

// Messages from the writer name the temporary file; the reader wants the file asked for.
std::string naming(std::string text, const std::string& temporary, const std::string& path) {
    for (std::size_t at = text.find(temporary); at != std::string::npos; at = text.find(temporary, at + path.size()))
        text.replace(at, temporary.size(), path);
    return text;
}

} // namespace

bool replaceFile(const std::string& path, const std::function<bool(const std::string& file, std::string& error)>& write,
                 std::string& error) {
    if (path.empty() || std::filesystem::path(path).filename().empty()) {
        error = "cannot write '" + path + "': it names no file";
        return false;
    }
    const std::string temporary = temporaryNameFor(path);
    // Made here first, so a folder that is missing or closed is reported in plain words.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = "cannot write " + path + ": " + reason(errno);
        return false;
    }
    ::close(fd);
    std::string why;
    if (!write(temporary, why)) {
        std::remove(temporary.c_str());
        error = why.empty() ? "cannot write " + path : naming(why, temporary, path);
        return false;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + reason(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace rw
