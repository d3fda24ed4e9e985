#pragma once
/// AudioClip: one sound loaded from assets/Audio (WAV or OGG Vorbis), by resource path without extension
/// ("Audio/ui_btn_click"). It keeps the file's bytes for the mixer to decode and knows its own length, which the
/// silent mixer uses to tell when a sound would have finished.
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class AudioClip {
public:
    /// Reads the header of a WAV or OGG Vorbis file. Nothing (with the reason in error) when it is neither.
    static std::shared_ptr<AudioClip> FromBytes(std::string path, std::string bytes, std::string& error);

    /// The clip's name: the last part of its path ("ui_btn_click").
    const std::string& Name() const { return name; }
    const std::string& Path() const { return path; }
    /// Seconds of sound.
    double Length() const { return length; }
    int Frequency() const { return frequency; }
    int Channels() const { return channels; }
    const std::string& Bytes() const { return bytes; }
    /// Unique per loaded clip in this process (mixers key their decoded data by it).
    uint64_t Id() const { return id; }

private:
    AudioClip() = default;
    std::string name, path, bytes;
    double length = 0;
    int frequency = 0, channels = 0;
    uint64_t id = 0;
};

}  // namespace Engine
