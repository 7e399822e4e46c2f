/*
 * Maps typed reads and writes onto a key-value store that it only borrows, so the store has to
 * outlive this object. Getters fall back to the caller's default when a key is missing, and also
 * when a long, double or date is stored as text that does not parse. Setters hand the converted
 * value straight to the store, and Save then flushes it and turns a failed flush into an
 * exception. There is one fixed save, so the operations that would pick, create or remove a save
 * by name throw.
 */
#include "Sources/Features/Saves/Services/DevicePrefsDeviceStorageService.h"

#include "Engine/Storage/DeviceKeyValueStore.h"
#include "Sources/Features/Saves/Data/DictionarySave.h"
#include "Sources/Features/Saves/Exceptions/NotImplementedException.h"
#include "Sources/Features/Saves/Exceptions/SaveExceptions.h"

#include <algorithm>
#include <charconv>

namespace Ostrel {
namespace {

// Accepts the text only when all of it is one number. from_chars stops at the first character that
// does not fit, so comparing its end with the text's end turns "12x" away while "12" gives 12.
// Empty text, leading spaces and values out of range for the type give nothing as well.
template <typename Number>
std::optional<Number> ParseWhole(const std::string& text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

template <typename Number>
std::string Format(Number value) {
    // The shortest text that reads back to the same value, with a point as
    // decimal separator whatever the locale.
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error; // large enough for every long and double
    // to_chars writes no terminating zero, so the length has to come from the end pointer.
    return std::string(buffer, end);
}

} // namespace

DevicePrefsDeviceStorageService::DevicePrefsDeviceStorageService(engine::DeviceKeyValueStore& store)
    : _store(store) {}

void DevicePrefsDeviceStorageService::Clear() {
    _store.DeleteAll();
}

bool DevicePrefsDeviceStorageService::HasKey(std::string_view key) {
    return _store.HasKey(key);
}

void DevicePrefsDeviceStorageService::DeleteKey(std::string_view key) {
    _store.DeleteKey(key);
}

bool DevicePrefsDeviceStorageService::GetBool(std::string_view key, bool defaultValue) {
    const auto stored = _store.FindInt(key);
    return stored.has_value() ? *stored != 0 : defaultValue;
}

void DevicePrefsDeviceStorageService::SetBool(std::string_view key, bool newValue) {
    _store.SetInt(key, newValue ? 1 : 0);
}

std::int32_t DevicePrefsDeviceStorageService::GetInt(std::string_view key, std::int32_t defaultValue) {
    return _store.FindInt(key).value_or(defaultValue);
}

void DevicePrefsDeviceStorageService::SetInt(std::string_view key, std::int32_t newValue) {
    _store.SetInt(key, newValue);
}

// Reads the decimal text that SetLong writes, so 3000000000, too large for a 32-bit int, comes
// back whole. A missing key and unreadable text look the same to the caller, since both give the
// default.
std::int64_t DevicePrefsDeviceStorageService::GetLong(std::string_view key, std::int64_t defaultValue) {
    const auto stored = _store.FindString(key);
    return stored.has_value() ? ParseWhole<std::int64_t>(*stored).value_or(defaultValue) : defaultValue;
}

void DevicePrefsDeviceStorageService::SetLong(std::string_view key, std::int64_t newValue) {
    _store.SetString(key, Format(newValue));
}

float DevicePrefsDeviceStorageService::GetFloat(std::string_view key, float defaultValue) {
    return _store.FindFloat(key).value_or(defaultValue);
}

void DevicePrefsDeviceStorageService::SetFloat(std::string_view key, float newValue) {
    _store.SetFloat(key, newValue);
}

double DevicePrefsDeviceStorageService::GetDouble(std::string_view key, double defaultValue) {
    const auto stored = _store.FindString(key);
    return stored.has_value() ? ParseWhole<double>(*stored).value_or(defaultValue) : defaultValue;
}

void DevicePrefsDeviceStorageService::SetDouble(std::string_view key, double newValue) {
    // Kept as text because the store's float would lose digits: 0.1 is written as "0.1" and read
    // back as the same double.
    _store.SetString(key, Format(newValue));
}

std::string DevicePrefsDeviceStorageService::GetString(std::string_view key, std::string_view defaultValue) {
    // Not const, so that the text can be moved into the result instead of copied.
    auto stored = _store.FindString(key);
    return stored.has_value() ? std::move(*stored) : std::string(defaultValue);
}

void DevicePrefsDeviceStorageService::SetString(std::string_view key, std::string_view newValue) {
    _store.SetString(key, newValue);
}

DateTimeOffset DevicePrefsDeviceStorageService::GetDate(std::string_view key,
                                                        const DateTimeOffset& defaultValue) {
    const auto stored = _store.FindString(key);
    if (!stored.has_value()) {
        return defaultValue;
    }
    return ParseDateTimeOffset(*stored).value_or(defaultValue);
}

void DevicePrefsDeviceStorageService::SetDate(std::string_view key, const DateTimeOffset& newValue) {
    _store.SetString(key, FormatDateTimeOffset(newValue));
}

void DevicePrefsDeviceStorageService::AddCurrentSaveChanged(CurrentSaveChangedCallback callback) {
    _currentSaveChanged.push_back(callback);
}

void DevicePrefsDeviceStorageService::RemoveCurrentSaveChanged(CurrentSaveChangedCallback callback) {
    // Takes out the first equal callback only, so one that was added twice needs two removals. An
    // unknown callback is ignored.
    const auto found = std::find(_currentSaveChanged.begin(), _currentSaveChanged.end(), callback);
    if (found != _currentSaveChanged.end()) {
        _currentSaveChanged.erase(found);
    }
}

std::shared_ptr<ISave> DevicePrefsDeviceStorageService::GetCurrentSave() {
    return std::make_shared<DictionarySave>(kSaveUser, kSaveName);
}

std::shared_ptr<ISave> DevicePrefsDeviceStorageService::GetLatestSave() {
    return GetCurrentSave();
}

void DevicePrefsDeviceStorageService::Save() {
    // Flush reports failure through its result, while callers of this interface expect an
    // exception. There is no underlying exception to pass on, hence the null cause.
    const engine::FlushResult result = _store.Flush();
    if (!result) {
        throw SaveFailedException(kSaveUser, kSaveName, result.error, nullptr);
    }
}

void DevicePrefsDeviceStorageService::Load(std::string_view) {
    throw NotImplementedException();
}

void DevicePrefsDeviceStorageService::UnloadCurrent() {
    throw NotImplementedException();
}

std::shared_ptr<ISave> DevicePrefsDeviceStorageService::CreateNew(std::string_view) {
    throw NotImplementedException();
}

void DevicePrefsDeviceStorageService::Remove(std::string_view) {
    throw NotImplementedException();
}

} // namespace Ostrel
