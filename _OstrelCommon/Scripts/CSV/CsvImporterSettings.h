/*
 * Describes as data how spreadsheet exports map onto assets. One settings asset selects its kind
 * of target and holds a list of entries, each pairing a file and sheet with a property and a
 * layout. The tables at the end give the enumerators their text names, found through EnumEntries
 * by enum type.
 */
#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Assets/Fields.h"
#include "Engine/Core/EnumNames.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ostrel::Common {

// How exported spreadsheet sheets fill configuration assets. The importer
// that reads these settings is an editor tool; the game only keeps them.
struct CsvImporterSettings : engine::Asset {
    // The numbers are written out, so reordering the enumerators does not change their values.
    enum class TargetType { One = 0, Many = 1, CreateAssets = 2 };
    enum class ConfigPropertyType {
        VerticalList = 0,
        HorizontalList = 1,
        VerticalProperty = 2,
        HorizontalProperty = 3,
        HorizontalPropertyToAsset = 4,
        CreateObjectsListFromHorizontalList = 5,
        CreateAssetsFromHorizontalList = 6,
    };

    // One rule of the import; IsMatch ties it to a file by xlsFileName alone.
    struct Entry {
        std::string xlsFileName;
        std::string sheetName;
        // An entry that sets no layout keeps VerticalList, the enumerator with value 0.
        ConfigPropertyType propertyType = ConfigPropertyType::VerticalList;
        std::string propertyName;
        std::string propertyRelative;
        bool ignoreMissingProperties = false;

        static void DescribeFields(engine::FieldTable<Entry>& fields);
        // Whether the file part of the path is "export_" + xlsFileName +
        // ".csv", letter case included.
        bool IsMatch(std::string_view filePath) const;
    };

    // Starts as One, so settings that leave it out do not create assets.
    TargetType targetType = TargetType::One;
    engine::AssetRef<engine::Asset> target;
    std::string targetsPath;
    std::string idColumnName;
    std::string createdAssetsType;
    std::string createdAssetsName;
    // Kept in list order; nothing here rejects duplicates or an empty list.
    std::vector<Entry> entries;

    static void DescribeFields(engine::FieldTable<CsvImporterSettings>& fields);
};

// Nothing makes the compiler compare this table with the enum, so a new enumerator needs its own
// row here.
inline constexpr std::pair<std::string_view, CsvImporterSettings::TargetType> kCsvTargetTypes[] = {
    {"One", CsvImporterSettings::TargetType::One},
    {"Many", CsvImporterSettings::TargetType::Many},
    {"CreateAssets", CsvImporterSettings::TargetType::CreateAssets}};
// The argument is unnamed because its type alone selects the table. Returning a reference to the
// array keeps its length known to the caller, and the array has static storage, so the reference
// stays valid.
constexpr const auto& EnumEntries(CsvImporterSettings::TargetType) {
    return kCsvTargetTypes;
}
// Must be kept in step with ConfigPropertyType in the same way: seven enumerators, seven rows.
inline constexpr std::pair<std::string_view, CsvImporterSettings::ConfigPropertyType> kCsvPropertyTypes[] = {
    {"VerticalList", CsvImporterSettings::ConfigPropertyType::VerticalList},
    {"HorizontalList", CsvImporterSettings::ConfigPropertyType::HorizontalList},
    {"VerticalProperty", CsvImporterSettings::ConfigPropertyType::VerticalProperty},
    {"HorizontalProperty", CsvImporterSettings::ConfigPropertyType::HorizontalProperty},
    {"HorizontalPropertyToAsset", CsvImporterSettings::ConfigPropertyType::HorizontalPropertyToAsset},
    {"CreateObjectsListFromHorizontalList",
     CsvImporterSettings::ConfigPropertyType::CreateObjectsListFromHorizontalList},
    {"CreateAssetsFromHorizontalList",
     CsvImporterSettings::ConfigPropertyType::CreateAssetsFromHorizontalList}};
constexpr const auto& EnumEntries(CsvImporterSettings::ConfigPropertyType) {
    return kCsvPropertyTypes;
}

} // namespace Ostrel::Common
