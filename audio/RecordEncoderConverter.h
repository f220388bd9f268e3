#pragma once

#include "audio/SURecordDataConvertProtocol.h"

#include <memory>
#include <mutex>
#include <string>

namespace kovaline {

class Mp3Encoder;
class SoundFileEncoder;

// A converter for the recording service that encodes the captured PCM on the thread that
// pushes it: MP3 through LAME, streamed piece by piece, or WAV, FLAC and Ogg Vorbis through
// libsndfile, whole when the recording ends.
//
//   service->setConvert(RecordEncoderConverter::forFilePath(service->recordInfo()->filePath()));
class RecordEncoderConverter : public SURecordDataConvertProtocol {
public:
    enum class Format { Mp3, Wav, Flac, OggVorbis };

    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kMp3KilobitsPerSecond = 128;
    static constexpr const char* kErrorDomain = "SharedUtilsErrorDomain";
    static constexpr int64_t kEncoderFailed = -3;

    explicit RecordEncoderConverter(Format format);
    ~RecordEncoderConverter() override;
    // The format the file's extension names (".wav", ".flac", ".ogg"); MP3 for any other.
    static std::shared_ptr<RecordEncoderConverter> forFilePath(const std::string& path);

    void setDelegate(std::weak_ptr<SURecordDataConverterDelegate> delegate) override;
    void reset() override;
    void pushPCMData(const std::string& data) override;
    void stopConvert() override;

private:
    void report(const std::string& bytes);
    void fail(const std::string& reason);

    const Format format_;
    std::mutex mutex_;
    std::weak_ptr<SURecordDataConverterDelegate> delegate_;
    std::unique_ptr<Mp3Encoder> mp3_;
    std::unique_ptr<SoundFileEncoder> soundFile_;
};

}
