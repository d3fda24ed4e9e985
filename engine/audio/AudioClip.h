#pragma once
/// AudioClip: one sound loaded from assets/Audio (WAV or OGG Vorbis), by resource path without extension
/// ("Audio/ui_btn_click"). It knows its own length, which the silent mixer uses to tell when a sound would have
/// finished, and hands the file's bytes to a mixer that decodes them. A clip loaded while the game is silent
/// keeps no bytes (the music alone is 3.4 MB) and reads them again the first time a mixer asks. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    /// Reads the header of a WAV or OGG Vorbis file. Nothing (with the reason in error) when it is neither.
    static std::shared_ptr<AudioClip> FromBytes(std::string path, std::string bytes, std::string& error);
    /// The same facts from the start of a WAV file and its total size, holding no bytes (see DropBytes). Nothing
    /// when the start does not settle them (an Ogg file, whose length is in its last page; a header longer than
    /// the start; a bad file): FromBytes on the whole file then says what it is.
    static std::shared_ptr<AudioClip> FromStart(std::string path, const std::string& start, uint64_t totalSize);

    /// The clip's name: the last part of its path ("ui_btn_click").
    const std::string& Name() const { return name; }
    const std::string& Path() const { return path; }
    /// Seconds of sound.
    double Length() const { return length; }
    int Frequency() const { return frequency; }
    int Channels() const { return channels; }
    /// The file's bytes, read again here if they were dropped (empty when that read fails).
    const std::string& Bytes() const;
    /// Forgets the bytes; reread() gives them back when they are next asked for.
    void DropBytes(std::function<std::optional<std::string>()> reread);
    bool HoldsBytes() const { return !bytes.empty(); }
    /// Unique per loaded clip in this process (mixers key their decoded data by it).
    uint64_t Id() const { return id; }

private:
    AudioClip() = default;
    std::string name, path;
    mutable std::string bytes;
    mutable std::function<std::optional<std::string>()> reread;
    double length = 0;
    int frequency = 0, channels = 0;
    uint64_t id = 0;
};

}  // namespace Engine
