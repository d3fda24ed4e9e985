#include "framework/table/TableParser.h"

#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "framework/utils/FileUtils.h"

namespace Korvane::UIFrameWork {

namespace {
std::string TrimLine(const std::string& line) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    size_t b = 0, e = line.size();
    while (b < e && space(line[b])) ++b;
    while (e > b && space(line[e - 1])) --e;
    return line.substr(b, e - b);
}
}  // namespace

std::vector<std::string> TableParser::ReadLines(const std::string& name) {
    std::optional<std::string> text;
    if (Engine::World::HasCurrent()) text = Engine::World::Current().GetResources().LoadText(name);
    if (text) return SplitResourceText(std::move(*text));
    if (!Engine::World::HasCurrent()) return {};
    auto pieces = FileUtils::Instance().LoadFile(name);
    return pieces ? std::move(*pieces) : std::vector<std::string>{};
}

std::vector<std::string> TableParser::SplitResourceText(std::string text) {
    // A byte-order mark would glue itself to the first column name and unbind it.
    const std::string body = Engine::Resources::StripBom(std::move(text));
    std::vector<std::string> lines;
    for (const auto& piece : TableHelp::Split(body, '\n')) lines.push_back(TrimLine(piece));
    return lines;
}

std::vector<std::string> TableParser::SplitCells(const std::string& line) {
    std::vector<std::string> cells;
    size_t start = 0;
    while (true) {
        const size_t at = line.find('\t', start);
        if (at == std::string::npos) {
            cells.push_back(line.substr(start));
            break;
        }
        cells.push_back(line.substr(start, at - start));
        start = at + 1;
    }
    return cells;
}

}  // namespace Korvane::UIFrameWork
