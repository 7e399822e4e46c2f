/*
 * Tests two lookups used for spreadsheet import: whether a settings entry belongs to an exported
 * file, and which strategy resolves a reference for a given type name. The first depends on the
 * path's final file name alone. The second takes the first pair registered for the type, falls
 * back to the default, and yields null when there is neither.
 */
#include "_OstrelCommon/Scripts/CSV/CsvImporterSettings.h"

#include "_OstrelCommon/Scripts/CSV/ReferenceDeserializer.h"

#include <gtest/gtest.h>

namespace Ostrel::Common {
namespace {

TEST(CsvImporterSettings, AnEntryMatchesItsExportFileByExactName) {
    CsvImporterSettings::Entry entry;
    entry.xlsFileName = "Units";
    EXPECT_TRUE(entry.IsMatch("/sheets/out/export_Units.csv"));
    EXPECT_TRUE(entry.IsMatch("export_Units.csv"));
    EXPECT_FALSE(entry.IsMatch("/sheets/out/export_units.csv"));
    EXPECT_FALSE(entry.IsMatch("/sheets/export_Units.csv.bak"));
    // The name appears here as a folder, so searching the whole path for it would wrongly match.
    EXPECT_FALSE(entry.IsMatch("/export_Units.csv/other.csv"));
}

// A strategy that tells which one was asked.
struct NamedStrategy final : ReferenceDeserializationStrategy {
    // Returning itself lets the test compare addresses to see which strategy answered.
    engine::Asset* GetReference(std::string_view, std::string_view) override { return this; }
};

TEST(ReferenceDeserializer, TheFirstPairOfTheTypeElseTheDefault) {
    NamedStrategy fallback;
    NamedStrategy units;
    NamedStrategy shadowed;
    CSV::ReferenceDeserializer deserializer;
    deserializer.defaultStrategy = engine::AssetRef<ReferenceDeserializationStrategy>(&fallback);
    deserializer.typeStrategies.push_back(
        {"UnitConfig", engine::AssetRef<ReferenceDeserializationStrategy>(&units)});
    deserializer.typeStrategies.push_back(
        {"UnitConfig", engine::AssetRef<ReferenceDeserializationStrategy>(&shadowed)});
    EXPECT_EQ(deserializer.GetReference("UnitConfig", "Knight"), &units);
    EXPECT_EQ(deserializer.GetReference("ShipConfig", "Sloop"), &fallback);
    deserializer.defaultStrategy = {};
    EXPECT_EQ(deserializer.GetReference("ShipConfig", "Sloop"), nullptr);
}

} // namespace
} // namespace Ostrel::Common
