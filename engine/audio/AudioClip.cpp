/*
 * Works out a sound's rate, channel count and length from its WAV or Ogg Vorbis headers without
 * decoding a sample. A clip is built either from the whole file, which it then keeps, or from the
 * first bytes of a WAV plus the file's size, which leaves it empty. An empty clip fetches its
 * bytes through a stored callback when they are first asked for. The parsers fill the new clip's
 * fields directly, and a clip whose parse fails is discarded before it gets an id.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstring>

namespace Engine {

namespace {

// Little-endian read; the caller must make sure that at + 3 is inside b. The step through unsigned
// char stops a byte of 0x80 or more from being sign-extended over the higher ones.
uint32_t U32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}
uint64_t U64(const std::string& b, size_t at) { return U32(b, at) | static_cast<uint64_t>(U32(b, at + 4)) << 32; }

/// b holds the file's first bytes and total is the whole file's size (b.size() when b is all of it). A header
/// that goes on past b sets cut and gives false: only the whole file can say more.
bool ReadWav(const std::string& b, uint64_t total, int& rate, int& channels, double& length, std::string& error,
             bool& cut) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    uint16_t format = 0, blockAlign = 0;
    bool haveFormat = false;
    // Offsets are 64-bit, so a chunk size near 4 GB cannot wrap the position back into the file;
    // it only ends the loop.
    for (uint64_t at = 12; at + 8 <= total;) {
        if (at + 8 > b.size()) {
            cut = true;
            return false;
        }
        const uint32_t size = U32(b, at + 4);
        const uint64_t body = at + 8;
        // A "fmt " chunk too short for its 16 basic bytes is stepped over like an unknown chunk.
        if (b.compare(at, 4, "fmt ") == 0 && size >= 16 && body + 16 <= total) {
            if (body + 16 > b.size()) {
                cut = true;
                return false;
            }
            format = U16(b, body);
            channels = U16(b, body + 2);
            rate = static_cast<int>(U32(b, body + 4));
            blockAlign = U16(b, body + 12);
            haveFormat = true;
        } else if (b.compare(at, 4, "data") == 0) {
            // The samples can only be measured with a format already read, so a data chunk that
            // comes first ends in the error below.
            if (!haveFormat) break;
            if (format != 1 && format != 3 && format != 0xFFFE) {
                error = "WAV sample format " + std::to_string(format) + " is not PCM";
                return false;
            }
            if (rate <= 0 || channels <= 0 || blockAlign == 0) break;
            // A writer that was cut short may claim more data than the file holds.
            const uint64_t available = std::min<uint64_t>(size, total - body);
            // Integer division counts whole sample frames and drops a partial last one: 176400
            // bytes at 4 bytes a frame are 44100 frames, which at 44100 Hz last 1 second. Only the
            // chunk's header has to be inside b; the samples may lie beyond it.
            length = static_cast<double>(available / blockAlign) / rate;
            return true;
        }
        // A chunk of 5 bytes with its body at 20 puts the next header at 26, not 25.
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    error = "WAV file without a usable fmt and data chunk";
    return false;
}

// Ogg Vorbis: the rate is in the identification header of the first page, the length is the granule
// position (samples per channel) of the last page.
bool ReadOgg(const std::string& b, int& rate, int& channels, double& length, std::string& error) {
    // 58 is the least a first page can take: a 27-byte page header, one segment table entry and
    // the 30-byte identification packet. It also makes the read of b[26] valid.
    if (b.size() < 58 || b.compare(0, 4, "OggS") != 0) {
        error = "not an Ogg file";
        return false;
    }
    const size_t segments = static_cast<unsigned char>(b[26]);
    // The segment table has one byte per segment, so its length decides where the packet starts:
    // with 1 segment, at 28.
    const size_t packet = 27 + segments;
    if (packet + 16 > b.size() || b[packet] != 1 || b.compare(packet + 1, 6, "vorbis") != 0) {
        error = "Ogg file without a Vorbis stream";
        return false;
    }
    channels = static_cast<unsigned char>(b[packet + 11]);
    rate = static_cast<int>(U32(b, packet + 12));
    // Searching from the end finds the last page, whose position covers the whole stream: 96000 at
    // 48000 Hz is 2 seconds. This is why an Ogg file needs all its bytes.
    const size_t last = b.rfind("OggS");
    if (rate <= 0 || last == std::string::npos || last + 14 > b.size()) {
        error = "Ogg Vorbis file without a length";
        return false;
    }
    length = static_cast<double>(U64(b, last + 6)) / rate;
    return true;
}

// Starts at 1, so no finished clip shares the 0 of a default-constructed one. A plain counter is
// enough on the main thread.
uint64_t nextId = 1;

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string path, std::string bytes, std::string& error) {
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    bool cut = false;
    // Anything that does not begin with "OggS", empty input included, goes to the WAV reader and
    // gets its error text. With the full size as total, cut cannot be set.
    const bool ok = bytes.compare(0, 4, "OggS") == 0
                        ? ReadOgg(bytes, clip->frequency, clip->channels, clip->length, error)
                        : ReadWav(bytes, bytes.size(), clip->frequency, clip->channels, clip->length, error, cut);
    if (!ok) return nullptr;
    const size_t slash = path.rfind('/');
    // The name is taken from path before path is moved away.
    clip->name = slash == std::string::npos ? path : path.substr(slash + 1);
    clip->path = std::move(path);
    clip->bytes = std::move(bytes);
    clip->id = nextId++;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromStart(std::string path, const std::string& start, uint64_t totalSize) {
    if (start.compare(0, 4, "RIFF") != 0 || totalSize < start.size()) return nullptr;
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    std::string error;
    bool cut = false;
    // The reason is dropped here, because the caller can go on to FromBytes, which reports its
    // own.
    if (!ReadWav(start, totalSize, clip->frequency, clip->channels, clip->length, error, cut)) return nullptr;
    const size_t slash = path.rfind('/');
    clip->name = slash == std::string::npos ? path : path.substr(slash + 1);
    clip->path = std::move(path);
    // The clip holds no bytes and no way to get them until DropBytes supplies one; before that,
    // Bytes() returns an empty string.
    clip->id = nextId++;
    return clip;
}

const std::string& AudioClip::Bytes() const {
    if (bytes.empty() && reread) {
        if (auto again = reread()) bytes = std::move(*again);
        // Cleared after one try, successful or not: a failed read is not repeated, and whatever
        // the callback captured is released.
        reread = nullptr;
    }
    return bytes;
}

void AudioClip::DropBytes(std::function<std::optional<std::string>()> again) {
    reread = std::move(again);
    // Swapping with a temporary frees the memory, where clear() could keep the capacity.
    std::string().swap(bytes);
}

}  // namespace Engine
