// The tab-separated tables: any text through the line splitter and the cell converters of every kind a record
// field can have. A bad cell is a TableParseError, never a crash; a table that converts holds finite floats.
#include <cmath>
#include <string>
#include <vector>

#include "framework/table/DeviceInfoTableItem.h"
#include "framework/table/DeviceTypeTableItem.h"
#include "framework/table/TableField.h"
#include "framework/table/TableParser.h"
#include "fuzz/FuzzSupport.h"

using namespace Korvane::UIFrameWork;

enum class FuzzShape { Box = 0, Capsule = 1, Circle = 2 };

// Supplies the member names of FuzzShape. A specialization must be declared before the first code
// that instantiates it, hence its place above EveryKind.
template <>
struct Korvane::UIFrameWork::TableEnumNames<FuzzShape> {
    static std::vector<std::pair<std::string_view, FuzzShape>> Members() {
        return {{"Box", FuzzShape::Box}, {"Capsule", FuzzShape::Capsule}, {"Circle", FuzzShape::Circle}};
    }
};

namespace {

// One field of every kind a cell converts to.
struct EveryKind : ITableItem {
    int Id = 0;
    uint8_t Small = 0;
    SmartInt Secret;
    float Scale = 0;
    double Precise = 0;
    std::vector<int> Ids;
    std::vector<std::string> Tags;
    std::string Text;
    FuzzShape Kind = FuzzShape::Box;

    int Key() const override { return Id; }
    // Binds column names to members, once, on the first call. A member of a new kind also needs a
    // Field line here, or this record leaves its converter untried.
    static const TableFieldsOf<EveryKind>& TableFields() {
        static const auto fields = TableFieldsOf<EveryKind>{}
                                       .Field("Id", &EveryKind::Id)
                                       .Field("Small", &EveryKind::Small)
                                       .Field("Secret", &EveryKind::Secret)
                                       .Field("Scale", &EveryKind::Scale)
                                       .Field("Precise", &EveryKind::Precise)
                                       .Field("Ids", &EveryKind::Ids)
                                       .Field("Tags", &EveryKind::Tags)
                                       .Field("Text", &EveryKind::Text)
                                       .Field("Kind", &EveryKind::Kind);
        return fields;
    }
};

// Turns the one allowed refusal, a TableParseError, into an empty optional. Any other exception
// passes through and ends the process, which counts as a failure.
template <class T>
std::optional<std::vector<T>> Convert(const std::vector<std::string>& lines) {
    try {
        return TableParser::ParseLines<T>("fuzz", lines);
    } catch (const TableParseError&) {
        return std::nullopt;
    }
}

}  // namespace

// Converts the same lines to three record types; the two device types are tried for crashes only,
// as their rows are not looked at.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Init();
    const std::vector<std::string> lines =
        TableParser::SplitResourceText(std::string(reinterpret_cast<const char*>(data), size));
    // Splits each line by itself, so later lines are tried even when a conversion below stops at
    // an earlier one.
    for (const std::string& line : lines) {
        (void)TableParser::SplitCells(line);
    }
    // Scale and Precise are the floating-point fields, so they are the ones that could hold NaN or
    // infinity. An empty optional means a refused table, which is a valid outcome.
    if (auto rows = Convert<EveryKind>(lines))
        for (const EveryKind& r : *rows)
            if (!std::isfinite(r.Scale) || !std::isfinite(r.Precise)) Fuzz::Fail("a cell converted to a non-finite number");
    (void)Convert<DeviceInfoTableItem>(lines);
    (void)Convert<DeviceTypeTableItem>(lines);
    return 0;
}
