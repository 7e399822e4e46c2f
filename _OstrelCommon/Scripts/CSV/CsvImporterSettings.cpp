/*
 * Registers the importer settings and their entries with the field tables, and decides by file
 * name whether an entry applies to an exported file.
 */
#include "_OstrelCommon/Scripts/CSV/CsvImporterSettings.h"

#include "Engine/Assets/FieldCodecs.h"

#include <filesystem>

namespace Ostrel::Common {

void CsvImporterSettings::Entry::DescribeFields(engine::FieldTable<Entry>& fields) {
    // Registered names equal the member names; a new member has to be added here as well to become
    // a described field.
    fields.Add("xlsFileName", &Entry::xlsFileName);
    fields.Add("sheetName", &Entry::sheetName);
    fields.Add("propertyType", &Entry::propertyType);
    fields.Add("propertyName", &Entry::propertyName);
    fields.Add("propertyRelative", &Entry::propertyRelative);
    fields.Add("ignoreMissingProperties", &Entry::ignoreMissingProperties);
}

bool CsvImporterSettings::Entry::IsMatch(std::string_view filePath) const {
    // With xlsFileName "units", "data/export_units.csv" matches, but "data/Export_units.csv" and
    // "units.csv" do not. The sheet name plays no part, so several entries can match one file.
    return std::filesystem::path(filePath).filename().string() == "export_" + xlsFileName + ".csv";
}

void CsvImporterSettings::DescribeFields(engine::FieldTable<CsvImporterSettings>& fields) {
    fields.Add("targetType", &CsvImporterSettings::targetType);
    fields.Add("target", &CsvImporterSettings::target);
    fields.Add("targetsPath", &CsvImporterSettings::targetsPath);
    fields.Add("idColumnName", &CsvImporterSettings::idColumnName);
    fields.Add("createdAssetsType", &CsvImporterSettings::createdAssetsType);
    fields.Add("createdAssetsName", &CsvImporterSettings::createdAssetsName);
    fields.Add("entries", &CsvImporterSettings::entries);
}

} // namespace Ostrel::Common
