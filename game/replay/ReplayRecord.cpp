/*
 * Turns a recorded run into text and back, and looks after the files around it. A record is JSON
 * lines: HeaderToJson makes the first, which holds the settings and the data files, and Load reads
 * that line before the per-frame items and the end line. Pointer positions are stored in
 * design-width units, so Load has to follow the screen width from line to line. ReadDataFiles and
 * HashText give the file state that the end of a run is compared by. RotateKeptRecords frees the
 * newest slot among the kept records.
 */
#include "game/replay/ReplayRecord.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/Screen.h"

namespace fs = std::filesystem;

namespace Korvane::Replay {

namespace {

constexpr const char* kKeptFolder = "replays";
constexpr const char* kKeptName = "last-run";

// The first path component decides for the kept records, so everything under replays is left out
// at any depth; the log and the lock are left out only directly in the data folder.
bool IsDataFile(const fs::path& relative) {
    const std::string first = relative.begin() == relative.end() ? "" : relative.begin()->string();
    // The log and the data-folder lock belong to a process, not to the game's state.
    return first != kKeptFolder && relative != fs::path("mirelo.log") && relative != fs::path("mirelo.lock");
}

bool ValidUtf8(const std::string& s) {
    try {
        (void)Engine::Json(s).dump();
        return true;
    } catch (const Engine::Json::exception&) {
        return false;
    }
}

// Data files are JSON text; anything else goes as hex so that the record stays valid JSON.
Engine::Json BytesToJson(const std::string& bytes) {
    if (ValidUtf8(bytes)) return bytes;
    static const char* digits = "0123456789abcdef";
    std::string hex;
    // The unsigned type keeps the shift from going negative for bytes above 127: 0xC3 gives c >> 4
    // = 12 and c & 15 = 3, written as c3.
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return Engine::Json{{"hex", hex}};
}

// The reverse of BytesToJson: a string is taken as it is, an object with hex is decoded two digits
// to a byte, so c3 becomes 0xC3. An odd number of digits or another shape gives nullopt.
std::optional<std::string> BytesFromJson(const Engine::Json& j) {
    if (j.is_string()) return j.get<std::string>();
    if (!j.is_object() || !j.contains("hex") || !j["hex"].is_string()) return std::nullopt;
    const std::string hex = j["hex"].get<std::string>();
    if (hex.size() % 2) return std::nullopt;
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

fs::path KeptPath(const std::string& dataDir, int index) {
    // The newest record has no number: 0 gives last-run.jsonl and 2 gives last-run.2.jsonl.
    const std::string name = index == 0 ? std::string(kKeptName) + ".jsonl" : std::string(kKeptName) + "." + std::to_string(index) + ".jsonl";
    return fs::path(dataDir) / kKeptFolder / name;
}

}  // namespace

Engine::Json HeaderToJson(const RunHeader& h) {
    Engine::Json files = Engine::Json::object();
    for (const auto& [name, bytes] : h.files) files[name] = BytesToJson(bytes);
    // The keys have to match those Load reads; watched is stored under bot, and replay 1 is the
    // mark Load checks first.
    return Engine::Json{{"replay", 1},         {"version", h.version},   {"seed", h.seed},
                        {"fixedDt", h.fixedDt}, {"autoplay", h.autoplay}, {"bot", h.watched},
                        {"stages", h.stages},
                        {"missRate", h.missRate}, {"scene", h.scene},
                        {"screen", Engine::Json::array({h.screenWidth, h.screenHeight})}, {"files", files}};
}

// 64-bit FNV-1a as 16 hex digits. The product wraps modulo 2^64, and leading zeros are kept so
// that equal hashes are equal strings; the buffer has one more char for the terminator.
std::string HashText(const std::string& bytes) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

std::map<std::string, std::string> ReadDataFiles(const std::string& dataDir) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    if (!fs::is_directory(dataDir, ec)) return files;
    for (auto it = fs::recursive_directory_iterator(dataDir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path relative = fs::relative(it->path(), dataDir, ec);
        if (it->is_directory(ec)) {
            // Stops the walk from entering the replays folder, so kept records aren't read as data
            // files.
            if (!IsDataFile(relative)) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(ec) || !IsDataFile(relative)) continue;
        files[relative.generic_string()] = ReadAll(it->path());
    }
    return files;
}

bool WriteDataFiles(const std::string& dataDir, const std::map<std::string, std::string>& files, std::string& error) {
    std::error_code ec;
    for (const auto& [name, bytes] : files) {
        const fs::path relative(name);
        // Checked by path component, so a/../b is refused while a..b is an ordinary name. Files
        // written before a refused one stay.
        if (relative.is_absolute() || std::find(relative.begin(), relative.end(), fs::path("..")) != relative.end()) {
            error = "the record names a data file outside the data folder: " + name;
            return false;
        }
        const fs::path target = fs::path(dataDir) / relative;
        fs::create_directories(target.parent_path(), ec);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out) {
            error = "cannot write " + target.string();
            return false;
        }
    }
    return true;
}

// Stores the position as if the screen had the design width: on one twice as wide, x 200 becomes
// 100. y uses the same ratio, and the scroll delta is stored as it is. A width below 1 counts as
// 1, which avoids dividing by zero.
Engine::Json PointerToJson(const Engine::PointerInput& p, int screenWidth) {
    const double toDesign = double(Engine::Screen::DesignWidth) / double(std::max(screenWidth, 1));
    return Engine::Json::array({static_cast<int>(p.kind), p.pointerId, double(p.position.x) * toDesign,
                                double(p.position.y) * toDesign, p.touch, double(p.scrollDelta.x), double(p.scrollDelta.y)});
}

std::optional<Engine::PointerInput> PointerFromJson(const Engine::Json& j, int screenWidth) {
    // Size and types are checked before an element is converted, so a malformed sample gives
    // nullopt rather than an exception.
    if (!j.is_array() || j.size() != 7 || !j[0].is_number_integer() || !j[1].is_number_integer() || !j[2].is_number() ||
        !j[3].is_number() || !j[4].is_boolean() || !j[5].is_number() || !j[6].is_number())
        return std::nullopt;
    const int kind = j[0].get<int>();
    if (kind < 0 || kind > static_cast<int>(Engine::PointerInput::Kind::Scroll)) return std::nullopt;
    const double toScreen = double(std::max(screenWidth, 1)) / double(Engine::Screen::DesignWidth);
    Engine::PointerInput p;
    p.kind = static_cast<Engine::PointerInput::Kind>(kind);
    p.pointerId = j[1].get<int>();
    p.position = {static_cast<float>(j[2].get<double>() * toScreen), static_cast<float>(j[3].get<double>() * toScreen)};
    p.touch = j[4].get<bool>();
    p.scrollDelta = {static_cast<float>(j[5].get<double>()), static_cast<float>(j[6].get<double>())};
    return p;
}

std::optional<RunRecord> RunRecord::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    RunRecord r;
    std::string line;
    int number = 0;
    int width = Engine::Screen::DesignWidth;  // the screen in force where the samples were taken
    auto fail = [&](const std::string& what) {
        error = path + " line " + std::to_string(number) + ": " + what;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        // Blank lines count too, so errors give the real line number and the header has to be on
        // the very first line.
        ++number;
        if (line.empty()) continue;
        Engine::Json j = Engine::Json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
        // at and get throw on a missing key or a wrong type; the catch turns that into an error
        // with the line number.
        try {
            if (number == 1) {
                if (j.value("replay", 0) != 1) return fail("not a mirelo run record");
                RunHeader& h = r.header;
                h.version = j.at("version").get<std::string>();
                h.seed = j.at("seed").get<uint64_t>();
                h.fixedDt = j.at("fixedDt").get<double>();
                h.autoplay = j.at("autoplay").get<bool>();
                h.watched = j.at("bot").get<bool>();
                h.stages = j.at("stages").get<int>();
                h.missRate = j.at("missRate").get<double>();
                h.scene = j.at("scene").get<std::string>();
                h.screenWidth = j.at("screen").at(0).get<int>();
                h.screenHeight = j.at("screen").at(1).get<int>();
                width = h.screenWidth;
                for (const auto& [name, value] : j.at("files").items()) {
                    auto bytes = BytesFromJson(value);
                    if (!bytes) return fail("data file " + name + " is neither text nor hex");
                    h.files[name] = *bytes;
                }
                continue;
            }
            // An end line needs no f, so it is handled before f is required.
            if (j.contains("end")) {
                const Engine::Json& e = j["end"];
                r.ended = true;
                r.endFrame = e.at("frames").get<uint64_t>();
                r.summary = e.value("summary", "");
                for (const auto& [name, value] : e.at("files").items()) r.endHashes[name] = value.get<std::string>();
                continue;
            }
            const uint64_t f = j.at("f").get<uint64_t>();
            if (j.contains("msg")) {
                r.messages.push_back({f, j["msg"].get<std::string>(), j.at("h").get<std::string>()});
            } else if (j.contains("in")) {
                auto p = PointerFromJson(j["in"], width);
                if (!p) return fail("a pointer sample must be [kind, id, x, y, touch, scrollX, scrollY]");
                r.frames[f].pointers.push_back(*p);
            } else if (j.contains("dt")) {
                r.frames[f].dt = j["dt"].get<double>();
            } else if (j.contains("screen")) {
                // Changes the width for the samples that follow, so a screen line has to stand
                // before the samples taken at the new size.
                width = j["screen"].at(0).get<int>();
                r.frames[f].screen = std::pair{width, j["screen"].at(1).get<int>()};
            } else if (j.contains("focus")) {
                r.frames[f].notices.emplace_back("focus", j["focus"].get<bool>());
            } else if (j.contains("pause")) {
                r.frames[f].notices.emplace_back("pause", j["pause"].get<bool>());
            } else if (j.contains("answer")) {
                // Answers are kept per kind in file order, the order in which ReplayPlayer hands
                // them out.
                r.answers[j["answer"].get<std::string>()].emplace_back(f, j.value("v", Engine::Json()));
            } else {
                return fail("an item of no known kind");
            }
        } catch (const Engine::Json::exception& e) {
            return fail(e.what());
        }
    }
    if (number == 0) {
        error = path + " is empty";
        return std::nullopt;
    }
    return r;
}

std::string KeptRecordsFolder(const std::string& dataDir) { return (fs::path(dataDir) / kKeptFolder).string(); }

std::string RotateKeptRecords(const std::string& dataDir, int keep) {
    std::error_code ec;
    fs::create_directories(KeptRecordsFolder(dataDir), ec);
    // With keep 3, last-run.2 is removed, last-run.1 becomes .2 and last-run becomes .1, leaving
    // slot 0 free for the new record. Going from the oldest down means no rename lands on a file
    // still to be moved.
    fs::remove(KeptPath(dataDir, keep - 1), ec);
    for (int i = keep - 2; i >= 0; --i)
        if (fs::exists(KeptPath(dataDir, i), ec)) fs::rename(KeptPath(dataDir, i), KeptPath(dataDir, i + 1), ec);
    return KeptPath(dataDir, 0).string();
}

}  // namespace Korvane::Replay
