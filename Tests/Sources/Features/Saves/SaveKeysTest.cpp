/*
 * Pins the exact key strings, because values already stored under a key are found only while its
 * text stays the same.
 */
#include "Sources/Features/Saves/SaveKeys.h"

#include <gtest/gtest.h>

namespace Ostrel {
namespace {

TEST(SaveKeys, BuildersWriteTheTypeNameAndIndices) {
    EXPECT_EQ(SaveKeys::GetMaxUnlockedLevelKey(ZoneListType::Default),
              "osl.zoneList.Default.maxUnlockedLevel");
    EXPECT_EQ(SaveKeys::GetMaxUnlockedZoneKey(ZoneListType::Default), "osl.zoneList.Default.maxUnlockedZone");
    EXPECT_EQ(SaveKeys::GetMaxUnlockedZoneKey(ZoneListType::Undefined),
              "osl.zoneList.Undefined.maxUnlockedZone");
    // Zone and level are written as given, counted from 0 and without padding.
    EXPECT_EQ(SaveKeys::GetStarsKey(ZoneListType::Default, 0, 3), "osl.level.Default.zone-0.level-3.stars");
    EXPECT_EQ(SaveKeys::GetStarsKey(ZoneListType::Undefined, 12, 105),
              "osl.level.Undefined.zone-12.level-105.stars");
}

} // namespace
} // namespace Ostrel
