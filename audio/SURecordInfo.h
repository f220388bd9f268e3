#pragma once

#include <optional>
#include <string>

// The file and bookkeeping of one recording: "<Documents>/record/<name>" ("<name>.mp3" when the
// name has no dot), named after the start time unless the caller names it. The file lives as
// long as this object: destroying it deletes the file, so a caller that keeps a recording
// moves or copies it first.
class SURecordInfo {
public:
    static constexpr const char* kFolder = "record";

    SURecordInfo() = default;
    ~SURecordInfo();
    SURecordInfo(const SURecordInfo&) = delete;
    SURecordInfo& operator=(const SURecordInfo&) = delete;

    const std::optional<std::string>& fileName() const { return fileName_; }
    // Only the last part of a name that holds folders is kept, so the file stays in "record".
    void setFileName(const std::string& name);
    // Names the file after the current time ("yyyy-MMdd-HHmmssSSS") when no path is set yet.
    std::string filePath();
    void setFilePath(const std::string& path) { filePath_ = path; }
    void removeMp3File();

    float duration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    bool isRecording() const { return isRecording_; }
    void setIsRecording(bool recording) { isRecording_ = recording; }
    const std::optional<std::string>& pTitle() const { return pTitle_; }
    void setPTitle(std::optional<std::string> title) { pTitle_ = std::move(title); }

private:
    std::optional<std::string> fileName_;
    std::optional<std::string> filePath_;
    float duration_ = 0;
    bool isRecording_ = false;
    std::optional<std::string> pTitle_;
};
