/*
 * Gives the localization tests their shared setup: a log with a recording sink, a key-value store
 * in memory and a small table with deliberately awkward entries. The constructor fills the table
 * but builds no service, so a test calls Service before it uses serviceSlot.
 */
#pragma once

#include "Engine/Core/Log.h"
#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Engine/Storage/MemoryStorageFileSystem.h"
#include "_OstrelCommon/Scripts/Localization/LocalizationService.h"

#include <memory>
#include <optional>
#include <vector>

namespace Ostrel::Common::test {

// A service over a small table and a device store in memory.
class LocalizationFixture {
public:
    LocalizationFixture() {
        log.AddSink(logSink);
        Add("LEVEL_NUM", "Level {0}", "Poziom {0}");
        Add("TWO", "{0} and {1}", "{1} i {0}");
        // This holds a backslash and an n, not a line break; a look-up is expected to turn the two
        // into one.
        Add("LINES", "A\\nB", "A\\nB");
        Add("DUP", "first", "pierwszy");
        Add("DUP", "second", "drugi");
        Add("", "no code", "bez kodu");
        // The two texts fail differently when formatted with one argument: English asks for index
        // 1 where just 0 exists, and Polish has an unclosed brace.
        Add("BROKEN", "Level {1}", "Poziom {");
    }

    void Add(std::string code, std::string english, std::string polish) {
        LocalizationElement element;
        element.code = std::move(code);
        element.textEN_US = std::move(english);
        element.textPL = std::move(polish);
        element.textAR = "عربى {0}";
        table.localizations.push_back(std::move(element));
    }

    LocalizationService& Service(Language defaultLanguage = Language::en_US,
                                 std::vector<Language> supported = {Language::en_US, Language::PL,
                                                                    Language::AR},
                                 engine::SystemLocale locale = {}) {
        // Replaces any earlier service, so references from a previous call are no longer valid.
        // The store is kept, and a language stored before still counts.
        serviceSlot.emplace(store, table, defaultLanguage, std::move(supported), std::move(locale), log);
        return *serviceSlot;
    }

    engine::Log log;
    std::shared_ptr<engine::RecordingLogSink> logSink = std::make_shared<engine::RecordingLogSink>();
    engine::DeviceKeyValueStore store{
        "memory", {.fileSystem = std::make_shared<engine::MemoryStorageFileSystem>(), .lockFolder = false}};
    LocalizationStorage table;
    // Declared last, so the service is destroyed before the log, store and table it was built
    // from.
    std::optional<LocalizationService> serviceSlot;
};

} // namespace Ostrel::Common::test
