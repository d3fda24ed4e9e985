#pragma once
/// The interfaces of the tab-separated table facility: a record with a key, a manager with a table name.
#include <string>

namespace Korvane::UIFrameWork {

class ITableItem {
public:
    virtual ~ITableItem() = default;
    virtual int Key() const = 0;
};

class ITableManager {
public:
    virtual ~ITableManager() = default;
    /// Resource name of the table ("table/deviceInfo").
    virtual std::string TableName() const = 0;
};

}  // namespace Korvane::UIFrameWork
