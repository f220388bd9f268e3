/*
 * Builds and owns the path of one recording file. A name is cut to its last part, an unnamed
 * recording is named from the current time, and a name without a dot gets ".mp3". filePath makes
 * the path on demand, and the destructor removes the file.
 */
#include "audio/SURecordInfo.h"

#include "platform/foundation/NSDate.h"
#include "platform/foundation/NSDateFormatter.h"
#include "platform/foundation/NSFileManager.h"
#include "shared_utils/foundation/SUFileUtils.h"

#include <string_view>

namespace {

constexpr const char* kTimeNamePattern = "yyyy-MMdd-HHmmssSSS";
constexpr const char* kExtension = ".mp3";

// The last part of the name; "." and ".." name no file.
std::string lastComponent(const std::string& name)
{
    // For example, "a/b/take" gives "take", and "a/b/" gives an empty name, which setFileName
    // replaces with the time name.
    const auto slash = name.find_last_of('/');
    const std::string_view last = slash == std::string::npos ? std::string_view(name) : std::string_view(name).substr(slash + 1);
    if (last == "." || last == "..")
        return {};
    return std::string(last);
}

std::string timeName()
{
    NSDateFormatter formatter;
    formatter.setDateFormat(kTimeNamePattern);
    return formatter.stringFromDate(NSDate::date());
}

}

SURecordInfo::~SURecordInfo()
{
    removeMp3File();
}

void SURecordInfo::setFileName(const std::string& name)
{
    // fileName_ keeps the name as it was given, folders included; only the path uses the cut name.
    fileName_ = name;
    std::string file = lastComponent(name);
    if (file.empty())
        file = timeName();
    SUFileUtils::createFolderInDocument(kFolder);
    // Any dot counts, so "take.wav" and ".hidden" stay as they are, while "take" becomes
    // "take.mp3".
    if (file.find('.') == std::string::npos)
        file += kExtension;
    filePath_ = SUFileUtils::getDocumentPathWithFolder(kFolder, file);
}

std::string SURecordInfo::filePath()
{
    if (!filePath_)
        setFileName(timeName());
    return *filePath_;
}

void SURecordInfo::removeMp3File()
{
    if (filePath_)
        NSFileManager::defaultManager().removeItemAtPath(*filePath_);
}
