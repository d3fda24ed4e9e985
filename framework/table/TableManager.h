#pragma once
/// TableManager<T, U>: a table of records T with lookup by key, held by the plain singleton of the concrete
/// manager U. U names its table with `static std::string StaticTableName()`; the constructor reads it.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "framework/table/ITableItem.h"
#include "framework/table/TableParser.h"

namespace Korvane::UIFrameWork {

using Engine::PlainSingleton;

template <class T, class U>
class TableManager : public PlainSingleton<U>, public ITableManager {
public:
    std::string TableName() const override { return U::StaticTableName(); }

    /// Reads the table again: TableName() when file is empty, else file + "/" + TableName(). On failure the
    /// manager is left empty.
    void ReloadTableInFile(const std::string& file) {
        Load(file.empty() ? TableName() : file + "/" + TableName());
    }

    /// The record with that key (the last one in the file when several share it), or nullptr after the
    /// warning "<key> not exists".
    const T* GetItem(int key) const {
        const T* item = GetItemWithOutWarm(key);
        if (!item) Engine::Log::Warning(std::to_string(key) + " not exists");
        return item;
    }
    const T* GetItemWithOutWarm(int key) const {
        auto it = mKeyItemMap.find(key);
        return it == mKeyItemMap.end() ? nullptr : &mItemArray[it->second];
    }
    const std::vector<T>& GetAllItem() const { return mItemArray; }
    const std::vector<T>& TableData() const { return mItemArray; }

protected:
    TableManager() { Load(U::StaticTableName()); }

private:
    void Load(const std::string& name) {
        mItemArray.clear();
        mKeyItemMap.clear();
        std::optional<std::vector<T>> table;
        try {
            table = TableParser::Parse<T>(name);
        } catch (const TableParseError&) {
            // Already logged with its row and column; a bad table leaves the manager empty, not the game dead.
            return;
        }
        if (!table) return;
        mItemArray = std::move(*table);
        for (size_t i = 0; i < mItemArray.size(); ++i) mKeyItemMap[mItemArray[i].Key()] = i;
    }

    std::vector<T> mItemArray;
    std::unordered_map<int, size_t> mKeyItemMap;
};

}  // namespace Korvane::UIFrameWork
