#pragma once
/// TableParser: reads a tab-separated text table into records. The first line names the columns; each
/// further line is one record whose cells fill the fields of those names (see TableField.h).
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/table/TableField.h"

namespace Korvane::UIFrameWork {

/// A cell that did not convert; the whole table is refused.
class TableParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TableParser {
public:
    /// The table's lines: the text resource at name (split on line feeds, empty pieces dropped, every line
    /// trimmed of spaces, tabs and carriage returns), else the file under the persistent "StreamFile" folder
    /// (split on "LineEnd", untrimmed). Empty when neither exists.
    static std::vector<std::string> ReadLines(const std::string& name);

    /// The lines of a table's resource text: split on line feeds, empty pieces dropped, each trimmed of
    /// spaces, tabs and carriage returns (a leading byte-order mark is dropped first).
    static std::vector<std::string> SplitResourceText(std::string text);

    /// Splits on tabs, keeping empty cells.
    static std::vector<std::string> SplitCells(const std::string& line);

    /// The records of the table, in order; nothing (with the line-count error logged) when it has fewer
    /// than two lines. A cell that does not convert logs the ParseError line and throws TableParseError.
    template <class T>
    static std::optional<std::vector<T>> Parse(const std::string& name) {
        return ParseLines<T>(name, ReadLines(name));
    }

    template <class T>
    static std::optional<std::vector<T>> ParseLines(const std::string& name, const std::vector<std::string>& lines) {
        if (lines.size() < 2) {
            Engine::Log::Error("表格文件行数错误，【1】属性名称【2】变量名称【3-...】值：" + name);
            return std::nullopt;
        }
        const TableFieldsOf<T>& fields = T::TableFields();
        // Empty header cells are dropped before numbering, so the k-th name binds column k.
        std::vector<const TableFieldBinding<T>*> columns;
        for (const auto& headerName : TableHelp::Split(lines[0], '\t')) columns.push_back(fields.Find(headerName));

        std::vector<T> records;
        records.reserve(lines.size() - 1);
        for (size_t row = 1; row < lines.size(); ++row) {
            T record{};
            const auto cells = SplitCells(lines[row]);
            for (size_t k = 0; k < columns.size() && k < cells.size(); ++k) {
                if (!columns[k] || cells[k].empty()) continue;
                if (!columns[k]->assign(record, cells[k])) {
                    const std::string message = "ParseError: Row=" + std::to_string(row + 1) +
                                                " Column=" + std::to_string(k + 1) + " Name=" + columns[k]->name +
                                                " Want=" + columns[k]->typeName + " Get=" + cells[k];
                    Engine::Log::Error(message);
                    throw TableParseError(message);
                }
            }
            records.push_back(std::move(record));
        }
        return records;
    }
};

}  // namespace Korvane::UIFrameWork
