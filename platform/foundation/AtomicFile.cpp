/*
 * Replaces or creates whole files by writing a flushed temporary beside the target, then renaming
 * or hard-linking it into place, and flushes the folder so that the new name survives a power
 * loss. The temporary's name is the target's name plus ".tmp-" and six characters from mkstemp.
 * removeLeftovers matches that name when it clears the temporaries a killed write left behind.
 */
#include "platform/foundation/AtomicFile.h"

#include "platform/foundation/PrivateFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kovaline {
namespace {

// Temporary files are named "<file>.tmp-XXXXXX" so that a later open can find those of killed
// writes.
constexpr const char* kTemporaryMark = ".tmp-";
constexpr const char* kTemporaryPattern = ".tmp-XXXXXX";
constexpr std::size_t kTemporaryRandomLength = 6;

// A path with no folder part lives in the working folder, which is taken as it is.
bool preparePrivateFolder(const std::filesystem::path& path)
{
    const auto parent = path.parent_path();
    if (parent.empty())
        return true;
    return PrivateFiles::makeOwnFolder(parent.string());
}

// Makes the rename or link itself last through a power loss.
void flushFolder(const std::filesystem::path& path)
{
    const auto parent = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
    const int fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// A flushed temporary file beside the target holding the contents; its path, or none.
std::optional<std::string> writeTemporary(const std::string& path, const std::string& contents)
{
    if (!preparePrivateFolder(path))
        return std::nullopt;
    std::string temporary = path + kTemporaryPattern;
    // mkstemp replaces the six X's in place and creates the file exclusively, so two writers never
    // share a temporary.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return std::nullopt;
    const bool written = ::fchmod(fd, PrivateFiles::kFileMode) == 0 && PrivateFiles::writeAll(fd, contents)
        && ::fsync(fd) == 0;
    // A failing close can mean the data never reached the file, so it counts as a failed write.
    // The temporary is removed whenever any step failed.
    if (::close(fd) == 0 && written)
        return temporary;
    ::unlink(temporary.c_str());
    return std::nullopt;
}

bool isLeftoverOf(const std::string& name, const std::string& fileName)
{
    const std::string prefix = fileName + kTemporaryMark;
    // For "defaults.json", "defaults.json.tmp-a1B2c3" matches, but "defaults.json.tmp-old" does
    // not, since its tail is not six characters long.
    return name.size() == prefix.size() + kTemporaryRandomLength && name.starts_with(prefix);
}

}

bool AtomicFile::write(const std::string& path, const std::string& contents)
{
    const auto temporary = writeTemporary(path, contents);
    if (!temporary)
        return false;
    // rename replaces the target in one step, so readers see either the old file or the new one.
    if (std::rename(temporary->c_str(), path.c_str()) != 0) {
        ::unlink(temporary->c_str());
        return false;
    }
    flushFolder(path);
    return true;
}

bool AtomicFile::create(const std::string& path, const std::string& contents)
{
    const auto temporary = writeTemporary(path, contents);
    if (!temporary)
        return false;
    // Unlike a rename, a link never replaces what is there.
    const bool linked = ::link(temporary->c_str(), path.c_str()) == 0;
    ::unlink(temporary->c_str());
    if (linked)
        flushFolder(path);
    return linked;
}

std::optional<std::string> AtomicFile::read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream contents;
    contents << in.rdbuf();
    // An empty file gives an empty text; only a read error gives none.
    if (in.bad())
        return std::nullopt;
    return contents.str();
}

void AtomicFile::removeLeftovers(const std::string& path)
{
    const std::filesystem::path target(path);
    const std::string fileName = target.filename().string();
    std::error_code error;
    // The error_code forms keep a missing or unreadable folder from throwing; in that case nothing
    // is removed.
    std::filesystem::directory_iterator folder(target.parent_path(), error);
    for (; !error && folder != std::filesystem::directory_iterator(); folder.increment(error)) {
        std::error_code ignored;
        if (isLeftoverOf(folder->path().filename().string(), fileName))
            std::filesystem::remove(folder->path(), ignored);
    }
}

}
