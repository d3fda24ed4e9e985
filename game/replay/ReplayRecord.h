#pragma once
/// ReplayRecord: the file `mirelo --record` writes and `mirelo --replay` reads, and what both need of the data
/// folder. One JSON object per line, written as the run goes, so a run that crashed still leaves its record:
///
///   {"replay":1,"version":"0.1.0","seed":7,"fixedDt":0.0166667,"autoplay":true,"bot":true,"stages":2,"missRate":0,
///    "scene":"","screen":[720,1280],"files":{"Infos/PlayerInfo.json":"...","settings.json":"..."}}
///   {"f":3,"dt":0.016712}                        real frame time (only without a fixed step)
///   {"f":3,"screen":[450,800]}                    the game's screen changed size before this frame
///   {"f":3,"focus":false} / {"f":3,"pause":true}  the window's focus or minimised state changed
///   {"f":9,"in":[0,1,360.0,310.5,true,0,0]}       a pointer sample: kind, id, x, y in design pixels, touch, scroll
///   {"f":9,"answer":"serverTime","v":"2026-12-25 09:00:00"}   an answer from outside (OutsideAnswers)
///   {"f":9,"msg":"BulletHitEvent","h":"9c1f..."}  a delivered battle message and a hash of its fields
///   {"end":{"frames":4210,"summary":"autoplay: ...","files":{"Infos/PlayerInfo.json":"<hash>",...}}}
///
/// "f" is the frame count during which the item took effect. The data files are every file of the data folder
/// but the log, the lock and the kept records.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/input/PointerInput.h"

namespace Korvane::Replay {

/// What a run started from and how it was asked to run.
struct RunHeader {
    std::string version;
    uint64_t seed = 0;
    double fixedDt = 0;  ///< 0: real time, every frame's seconds recorded
    bool autoplay = false;
    bool watched = false;  ///< a bot played or watched, and ends the replay with its summary line
    int stages = 1;
    double missRate = 0;
    std::string scene;
    int screenWidth = 0, screenHeight = 0;
    std::map<std::string, std::string> files;  ///< data-folder path ("/"-separated) -> bytes
};

struct FrameInputs {
    std::optional<double> dt;
    std::optional<std::pair<int, int>> screen;
    std::vector<std::pair<std::string, bool>> notices;  ///< ("focus" | "pause", value) in order
    std::vector<Engine::PointerInput> pointers;         ///< design pixels
};

struct RecordedMessage {
    uint64_t frame = 0;
    std::string name;
    std::string hash;
};

/// A record read back.
struct RunRecord {
    RunHeader header;
    std::map<uint64_t, FrameInputs> frames;
    std::map<std::string, std::vector<std::pair<uint64_t, Engine::Json>>> answers;  ///< by kind, in order
    std::vector<RecordedMessage> messages;
    bool ended = false;  ///< the run ended normally and wrote its end line
    uint64_t endFrame = 0;
    std::string summary;
    std::map<std::string, std::string> endHashes;  ///< data-folder path -> hash of the final bytes

    /// Reads a record; nothing with error set ("FILE line N: ...") when it cannot be read.
    static std::optional<RunRecord> Load(const std::string& path, std::string& error);
};

/// The first line of a record.
Engine::Json HeaderToJson(const RunHeader& header);

/// Every file of the data folder but the log, the lock and the kept records: "/"-separated relative path -> bytes.
std::map<std::string, std::string> ReadDataFiles(const std::string& dataDir);
/// Writes files into dataDir (making folders); a path that would leave the folder is refused.
bool WriteDataFiles(const std::string& dataDir, const std::map<std::string, std::string>& files, std::string& error);
/// FNV-1a 64 of bytes, in hex.
std::string HashText(const std::string& bytes);

/// The record line of a pointer sample and back; positions go through design pixels in double precision, so a
/// screen position of any size comes back to the same float.
Engine::Json PointerToJson(const Engine::PointerInput& input, int screenWidth);
std::optional<Engine::PointerInput> PointerFromJson(const Engine::Json& json, int screenWidth);

/// The folder of the kept records in the data folder.
std::string KeptRecordsFolder(const std::string& dataDir);
/// Shifts the kept records up by one (dropping those past keep) and gives the path for this run's record.
std::string RotateKeptRecords(const std::string& dataDir, int keep);

}  // namespace Korvane::Replay
