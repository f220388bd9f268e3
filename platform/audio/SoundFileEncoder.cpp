/*
 * Points libsndfile at an in-memory file through its virtual I/O hooks: length, seek, read, write
 * and tell all work on one Memory buffer with a cursor. The encoder owns that buffer and the open
 * file. encode writes frames through libsndfile, and finish closes the file, letting libsndfile
 * complete its header through seek and write, then moves the bytes out. After finish, encode
 * returns false and isValid reports false.
 */
#include "platform/audio/SoundFileEncoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>

namespace kovaline {

struct SoundFileEncoder::Memory {
    std::string bytes;
    sf_count_t position = 0;
};

namespace {

int formatCode(SoundFileEncoder::Format format)
{
    switch (format) {
    case SoundFileEncoder::Format::Wav:
        return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    case SoundFileEncoder::Format::Flac:
        return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    case SoundFileEncoder::Format::OggVorbis:
        return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    }
    return 0;
}

sf_count_t length(void* data)
{
    return static_cast<sf_count_t>(static_cast<SoundFileEncoder::Memory*>(data)->bytes.size());
}

sf_count_t seek(sf_count_t offset, int whence, void* data)
{
    auto& memory = *static_cast<SoundFileEncoder::Memory*>(data);
    // SEEK_END counts from the current size; a negative result is clamped to 0, so seeking -10
    // from position 4 lands at 0.
    const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? memory.position : length(data);
    memory.position = std::max<sf_count_t>(0, base + offset);
    return memory.position;
}

sf_count_t read(void* out, sf_count_t count, void* data)
{
    auto& memory = *static_cast<SoundFileEncoder::Memory*>(data);
    // A read past the end returns 0 bytes rather than a negative count.
    const sf_count_t available = std::max<sf_count_t>(0, length(data) - memory.position);
    const sf_count_t taken = std::min(count, available);
    std::memcpy(out, memory.bytes.data() + memory.position, static_cast<std::size_t>(taken));
    memory.position += taken;
    return taken;
}

sf_count_t write(const void* in, sf_count_t count, void* data)
{
    auto& memory = *static_cast<SoundFileEncoder::Memory*>(data);
    // A write after a seek past the end grows the buffer and zero-fills the gap; a write inside it
    // overwrites, as header rewrites do.
    const auto end = static_cast<std::size_t>(memory.position + count);
    if (memory.bytes.size() < end)
        memory.bytes.resize(end);
    std::memcpy(memory.bytes.data() + memory.position, in, static_cast<std::size_t>(count));
    memory.position += count;
    return count;
}

sf_count_t tell(void* data)
{
    return static_cast<SoundFileEncoder::Memory*>(data)->position;
}

// The order of the hooks follows SF_VIRTUAL_IO: length, seek, read, write, tell.
SF_VIRTUAL_IO virtualIo = { length, seek, read, write, tell };

}

SoundFileEncoder::SoundFileEncoder(Format format, int sampleRate, int channels)
    : memory_(std::make_unique<Memory>())
{
    SF_INFO info {};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = formatCode(format);
    // memory_ must outlive file_; the destructor body closes file_ before the members, including
    // memory_, are destroyed.
    file_ = sf_open_virtual(&virtualIo, SFM_WRITE, &info, memory_.get());
}

SoundFileEncoder::~SoundFileEncoder()
{
    if (file_)
        sf_close(static_cast<SNDFILE*>(file_));
}

bool SoundFileEncoder::isValid() const
{
    return file_ != nullptr;
}

bool SoundFileEncoder::encode(const int16_t* interleaved, std::size_t frames)
{
    if (!file_)
        return false;
    // Success means every frame was taken; a partial write counts as failure.
    return sf_writef_short(static_cast<SNDFILE*>(file_), interleaved, static_cast<sf_count_t>(frames))
        == static_cast<sf_count_t>(frames);
}

std::string SoundFileEncoder::finish()
{
    if (!file_)
        return {};
    sf_close(static_cast<SNDFILE*>(file_));
    file_ = nullptr;
    // Leaves memory_ emptied, and with file_ cleared a second finish returns empty.
    return std::move(memory_->bytes);
}

}
