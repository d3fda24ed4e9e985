/*
 * Describes one table to the generic loader: the record lists its bindable columns, and the
 * manager supplies the resource name and looks rows up by Id.
 */
#pragma once
/// A row of "table/deviceType" and the manager of that table.
#include <string>

#include "framework/table/TableManager.h"

namespace Korvane::UIFrameWork {

struct DeviceTypeTableItem : ITableItem {
    int Id = 0;
    std::string type;
    std::string child;

    int Key() const override { return Id; }
    static const TableFieldsOf<DeviceTypeTableItem>& TableFields() {
        static const auto fields = TableFieldsOf<DeviceTypeTableItem>{}
                                       .Field("Id", &DeviceTypeTableItem::Id)
                                       .Field("type", &DeviceTypeTableItem::type)
                                       .Field("child", &DeviceTypeTableItem::child);
        return fields;
    }
};

class DeviceTypeTableManager : public TableManager<DeviceTypeTableItem, DeviceTypeTableManager> {
public:
    // The base constructor calls this through the class before the manager is fully built, so it
    // must stay static.
    static std::string StaticTableName() { return "table/deviceType"; }
};

}  // namespace Korvane::UIFrameWork
