/*
 * Builds the figures a run reports about its device from a JSON profile laid over a fixed headless
 * default. LoadDeviceProfile reads the file's bytes and hands them to ParseDeviceProfile, which
 * starts from HeadlessDefault and replaces the fields the document holds. A malformed field makes
 * the parser throw DeviceProfileError; the loader catches it, logs it and returns the plain
 * default, so a profile file is taken whole or not at all. Keys the parser does not look up are
 * ignored.
 */
#include "Engine/Device/DeviceInfo.h"

#include "Engine/Core/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>

namespace engine {
namespace {

constexpr std::string_view kLogSource = "DeviceInfo";

// The spellings a profile's "platform" may use, matched exactly, case included. ParseDeviceProfile
// lists them by hand in its refusal message, so a new entry has to be added there too.
constexpr std::pair<std::string_view, DevicePlatform> kPlatformNames[] = {
    {"Other", DevicePlatform::Other},
    {"MacPlayer", DevicePlatform::MacPlayer},
    {"IosPlayer", DevicePlatform::IosPlayer},
    {"TvosPlayer", DevicePlatform::TvosPlayer},
};

// Puts a slash before the field, so a bad dpi reads "/dpi: expected dots per inch, 0 or more". As
// it never returns, callers can use the value right after their check without an else.
[[noreturn]] void Refuse(std::string_view field, std::string_view expected) {
    throw DeviceProfileError(std::string("/") + std::string(field) + ": expected " + std::string(expected));
}

// A whole number within [0, int max]; a negative figure is no report a device makes.
int ReadCount(const nlohmann::json& document, std::string_view field, int fallback) {
    const auto found = document.find(field);
    if (found == document.end())
        return fallback;
    // The type test comes first because get would throw the JSON library's own error on a string
    // or null. The range is tested as long long before narrowing, so 3000000000 is refused instead
    // of wrapping. A figure written 8.0 is a floating-point number in JSON and is refused as well.
    if (!found->is_number_integer() || found->get<long long>() < 0 ||
        found->get<long long>() > std::numeric_limits<int>::max())
        Refuse(field, "a whole number of 0 or more");
    return found->get<int>();
}

// Like ReadCount, but 0 is refused too, which keeps a parsed denominator from being zero. The
// upper limit is still int's, although the result is unsigned.
unsigned ReadPositive(const nlohmann::json& document, std::string_view field, unsigned fallback) {
    const auto found = document.find(field);
    if (found == document.end())
        return fallback;
    if (!found->is_number_integer() || found->get<long long>() < 1 ||
        found->get<long long>() > std::numeric_limits<int>::max())
        Refuse(field, "a whole number of 1 or more");
    return found->get<unsigned>();
}

} // namespace

double RefreshRate::Hertz() const {
    // Both parts become double before the division, so 60000/1001 gives about 59.94 where integer
    // division would give 59.
    return denominator == 0 ? 0.0 : static_cast<double>(numerator) / static_cast<double>(denominator);
}

DeviceInfo DeviceInfo::HeadlessDefault() {
    DeviceInfo info;
    info.model = "Headless";
    info.processorCount = 8;
    info.processorFrequency = 2800;
    info.systemMemorySize = 8000;
    info.graphicsShaderLevel = 45;
    info.screenWidth = 1080;
    info.screenHeight = 1920;
    info.dpi = 400.0f;
    info.refreshRate = {60, 1};
    return info;
}

DeviceInfo ParseDeviceProfile(std::string_view text) {
    nlohmann::json document;
    // Syntax errors are rethrown as DeviceProfileError, the one type LoadDeviceProfile catches.
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& failure) {
        throw DeviceProfileError(std::string("not JSON: ") + failure.what());
    }
    if (!document.is_object())
        throw DeviceProfileError("/: expected an object of device figures");
    // Each read below passes the current value as its fallback, so an absent key leaves the
    // default standing: a profile with only "dpi" still reports 8 cores and 1080 x 1920.
    DeviceInfo info = DeviceInfo::HeadlessDefault();
    if (const auto model = document.find("model"); model != document.end()) {
        if (!model->is_string())
            Refuse("model", "a string");
        info.model = model->get<std::string>();
    }
    if (const auto platform = document.find("platform"); platform != document.end()) {
        // get_ptr gives null when the value is not a string, so a number here ends in the same
        // refusal as an unknown name.
        const auto* name = platform->get_ptr<const std::string*>();
        bool known = false;
        for (const auto& [platformName, value] : kPlatformNames) {
            if (name != nullptr && *name == platformName) {
                info.platform = value;
                known = true;
            }
        }
        if (!known)
            Refuse("platform", "one of Other, MacPlayer, IosPlayer, TvosPlayer");
    }
    if (const auto editor = document.find("isEditor"); editor != document.end()) {
        if (!editor->is_boolean())
            Refuse("isEditor", "true or false");
        info.isEditor = editor->get<bool>();
    }
    info.processorCount = ReadCount(document, "processorCount", info.processorCount);
    info.processorFrequency = ReadCount(document, "processorFrequency", info.processorFrequency);
    info.systemMemorySize = ReadCount(document, "systemMemorySize", info.systemMemorySize);
    info.graphicsShaderLevel = ReadCount(document, "graphicsShaderLevel", info.graphicsShaderLevel);
    info.screenWidth = ReadCount(document, "screenWidth", info.screenWidth);
    info.screenHeight = ReadCount(document, "screenHeight", info.screenHeight);
    if (const auto dpi = document.find("dpi"); dpi != document.end()) {
        // The upper limit matters because the value is stored as float: 1e39 is finite as a double
        // but does not fit. is_number has to stay first, since get throws on other types.
        if (!dpi->is_number() || !std::isfinite(dpi->get<double>()) || dpi->get<double>() < 0.0 ||
            dpi->get<double>() > std::numeric_limits<float>::max())
            Refuse("dpi", "dots per inch, 0 or more");
        info.dpi = dpi->get<float>();
    }
    if (const auto rate = document.find("refreshRate"); rate != document.end()) {
        if (!rate->is_object())
            Refuse("refreshRate", "an object with numerator and denominator");
        // Inside a given refreshRate the fallbacks are 60 and 1, so {"numerator": 120} means 120
        // Hz and {"denominator": 2} means 30 Hz. A numerator of 0 is accepted and gives 0 Hz.
        info.refreshRate.numerator = static_cast<unsigned>(ReadCount(*rate, "numerator", 60));
        info.refreshRate.denominator = ReadPositive(*rate, "denominator", 1);
    }
    return info;
}

DeviceInfo LoadDeviceProfile(const std::filesystem::path& file, Log& log) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        log.Error(kLogSource, "device profile {} cannot be read; using the default headless device",
                  file.string());
        return DeviceInfo::HeadlessDefault();
    }
    const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    try {
        DeviceInfo info = ParseDeviceProfile(text);
        log.Info(kLogSource,
                 "device {}: {} cores at {} MHz, {} MB, shader level {}, {} x {} at {} dpi, {:g} Hz",
                 info.model, info.processorCount, info.processorFrequency, info.systemMemorySize,
                 info.graphicsShaderLevel, info.screenWidth, info.screenHeight, info.dpi,
                 info.refreshRate.Hertz());
        return info;
    } catch (const DeviceProfileError& failure) {
        log.Error(kLogSource, "device profile {}: {}; using the default headless device", file.string(),
                  failure.what());
        return DeviceInfo::HeadlessDefault();
    }
}

} // namespace engine
