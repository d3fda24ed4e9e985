/*
 * Binds three columns to a record by header name and supplies the table name from which the
 * singleton manager loads its rows, keyed by Id.
 */
#pragma once
/// A row of "table/deviceInfo" and the manager of that table.
#include <string>

#include "framework/table/TableManager.h"

namespace Korvane::UIFrameWork {

struct DeviceInfoTableItem : ITableItem {
    int Id = 0;
    std::string tag;
    std::string name;

    // A row whose Id cell is empty keeps the default and is stored under key 0.
    int Key() const override { return Id; }
    static const TableFieldsOf<DeviceInfoTableItem>& TableFields() {
        static const auto fields = TableFieldsOf<DeviceInfoTableItem>{}
                                       .Field("Id", &DeviceInfoTableItem::Id)
                                       .Field("tag", &DeviceInfoTableItem::tag)
                                       .Field("name", &DeviceInfoTableItem::name);
        return fields;
    }
};

class DeviceInfoTableManager : public TableManager<DeviceInfoTableItem, DeviceInfoTableManager> {
public:
    static std::string StaticTableName() { return "table/deviceInfo"; }
};

}  // namespace Korvane::UIFrameWork
