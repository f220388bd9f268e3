/*
 * Turns interleaved 16-bit PCM from the recording service into encoded audio, one encoder per
 * recording. `forFilePath` picks the format, `reset` makes a fresh encoder, `pushPCMData` feeds it
 * chunks and `stopConvert` flushes and drops it. Encoded bytes and failures go to a weakly held
 * delegate. `mutex_` guards the encoders and the delegate, and every delegate call is made after
 * the lock is released.
 */
#include "audio/RecordEncoderConverter.h"

#include "platform/audio/Mp3Encoder.h"
#include "platform/audio/SoundFileEncoder.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace kovaline {
namespace {

// Two bytes per 16-bit sample, once for each channel: 4 bytes per stereo frame.
constexpr std::size_t kBytesPerFrame = 2 * RecordEncoderConverter::kChannels;

std::string lowercaseExtension(const std::string& path)
{
    const auto dot = path.find_last_of('.');
    const auto slash = path.find_last_of('/');
    // A dot before the last slash belongs to a folder. "/a.b/file" has no extension; "x.MP3" gives
    // "mp3".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension;
}

SoundFileEncoder::Format soundFileFormat(RecordEncoderConverter::Format format)
{
    if (format == RecordEncoderConverter::Format::Flac)
        return SoundFileEncoder::Format::Flac;
    if (format == RecordEncoderConverter::Format::OggVorbis)
        return SoundFileEncoder::Format::OggVorbis;
    // Wav is also the answer for Mp3, but `reset` sends Mp3 to its own encoder and never calls
    // this for it.
    return SoundFileEncoder::Format::Wav;
}

}

RecordEncoderConverter::RecordEncoderConverter(Format format)
    : format_(format)
{
}

RecordEncoderConverter::~RecordEncoderConverter() = default;

std::shared_ptr<RecordEncoderConverter> RecordEncoderConverter::forFilePath(const std::string& path)
{
    const std::string extension = lowercaseExtension(path);
    if (extension == "wav")
        return std::make_shared<RecordEncoderConverter>(Format::Wav);
    if (extension == "flac")
        return std::make_shared<RecordEncoderConverter>(Format::Flac);
    if (extension == "ogg")
        return std::make_shared<RecordEncoderConverter>(Format::OggVorbis);
    // An unknown or missing extension gives MP3.
    return std::make_shared<RecordEncoderConverter>(Format::Mp3);
}

void RecordEncoderConverter::setDelegate(std::weak_ptr<SURecordDataConverterDelegate> delegate)
{
    std::lock_guard lock(mutex_);
    delegate_ = std::move(delegate);
}

void RecordEncoderConverter::reset()
{
    std::lock_guard lock(mutex_);
    // Any earlier encoder is discarded, so each recording starts from a fresh one. Until `reset`
    // is called, pushes find no encoder and report nothing.
    mp3_.reset();
    soundFile_.reset();
    if (format_ == Format::Mp3)
        mp3_ = std::make_unique<Mp3Encoder>(kSampleRate, kChannels, kMp3KilobitsPerSecond);
    else
        soundFile_ = std::make_unique<SoundFileEncoder>(soundFileFormat(format_), kSampleRate, kChannels);
}

void RecordEncoderConverter::pushPCMData(const std::string& data)
{
    // Bytes past the last whole frame are not encoded. Example: 10 bytes make 2 frames and leave 2
    // bytes out.
    const std::size_t frames = data.size() / kBytesPerFrame;
    std::vector<int16_t> samples(frames * kChannels);
    // Copied into an `int16_t` buffer so the encoder gets aligned samples whatever the string's
    // storage.
    std::copy_n(data.data(), frames * kBytesPerFrame, reinterpret_cast<char*>(samples.data()));
    std::string encoded;
    bool refused = false;
    {
        std::lock_guard lock(mutex_);
        if (mp3_) {
            encoded = mp3_->encode(samples.data(), frames);
            // The MP3 path returns bytes with each push, while the sound-file path returns nothing
            // until `finish`.
            refused = !mp3_->isValid() || mp3_->failed();
        } else if (soundFile_) {
            refused = !soundFile_->encode(samples.data(), frames);
        }
        // A broken encoder is dropped: it reports its failure once.
        if (refused) {
            mp3_.reset();
            soundFile_.reset();
        }
    }
    // The delegate is called outside the lock, so it may call back into this converter.
    if (refused)
        fail("the encoder refused the audio");
    else
        report(encoded);
}

void RecordEncoderConverter::stopConvert()
{
    // After this, pushes do nothing until the next `reset`.
    std::string rest;
    {
        std::lock_guard lock(mutex_);
        if (mp3_)
            rest = mp3_->finish();
        else if (soundFile_)
            rest = soundFile_->finish();
        mp3_.reset();
        soundFile_.reset();
    }
    report(rest);
}

void RecordEncoderConverter::report(const std::string& bytes)
{
    // Empty output is not reported, so the delegate never gets an empty chunk.
    if (bytes.empty())
        return;
    std::shared_ptr<SURecordDataConverterDelegate> delegate;
    {
        std::lock_guard lock(mutex_);
        delegate = delegate_.lock();
    }
    if (delegate)
        delegate->didGetConvertData(bytes);
}

void RecordEncoderConverter::fail(const std::string& reason)
{
    std::shared_ptr<SURecordDataConverterDelegate> delegate;
    {
        std::lock_guard lock(mutex_);
        delegate = delegate_.lock();
    }
    if (delegate)
        delegate->didGetConvertError(NSError(kErrorDomain, kEncoderFailed, reason));
}

}
