/*
 * Fetches a table's text and cuts it into lines and cells for the parsing templates. A text
 * resource takes precedence, and the file folder is consulted only when the resource gives no
 * text.
 */
#include "framework/table/TableParser.h"

#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "framework/utils/FileUtils.h"
#include "framework/utils/LIBStringUtil.h"

namespace Korvane::UIFrameWork {

std::vector<std::string> TableParser::ReadLines(const std::string& name) {
    std::optional<std::string> text;
    if (Engine::World::HasCurrent()) text = Engine::World::Current().GetResources().LoadText(name);
    if (text) return SplitResourceText(std::move(*text));
    // Without a current world the file folder is not tried either, and ParseLines reports the
    // empty result as too few lines.
    if (!Engine::World::HasCurrent()) return {};
    auto pieces = FileUtils::Instance().LoadFile(name);
    return pieces ? std::move(*pieces) : std::vector<std::string>{};
}

std::vector<std::string> TableParser::SplitResourceText(std::string text) {
    // A byte-order mark would glue itself to the first column name and unbind it.
    const std::string body = Engine::Resources::StripBom(std::move(text));
    std::vector<std::string> lines;
    for (const auto& piece : TableHelp::Split(body, '\n')) lines.emplace_back(LIBStringUtil::Trim(piece));
    return lines;
}

std::vector<std::string> TableParser::SplitCells(const std::string& line) {
    // Empty cells hold their place so that later cells stay under their own columns.
    const auto cells = LIBStringUtil::SplitKeepEmpty(line, '\t');
    return {cells.begin(), cells.end()};
}

}  // namespace Korvane::UIFrameWork
