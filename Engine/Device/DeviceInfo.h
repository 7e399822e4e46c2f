#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class Log;

// The kind of player the game runs in, as the platform names it.
enum class DevicePlatform : int {
    Other = 0,
    MacPlayer = 1,
    IosPlayer = 2,
    TvosPlayer = 3,
};

// The display's current refresh rate as the platform reports it: a fraction.
struct RefreshRate {
    unsigned numerator = 60;
    unsigned denominator = 1;

    // Hertz in double precision; 0 for a zero denominator.
    double Hertz() const;
};

// What the device reports about itself. Headless it comes from a device
// profile file; 0 for a figure means the device did not report it.
struct DeviceInfo {
    std::string model;
    DevicePlatform platform = DevicePlatform::Other;
    bool isEditor = false;
    int processorCount = 0;
    int processorFrequency = 0;  // MHz
    int systemMemorySize = 0;    // MB
    int graphicsShaderLevel = 0; // shader model times ten: 45 for 4.5
    int screenWidth = 0;         // pixels
    int screenHeight = 0;
    float dpi = 0.0f;
    RefreshRate refreshRate;

    // The device the headless runner reports when no profile says otherwise.
    static DeviceInfo HeadlessDefault();
};

// A profile that does not read: the message names the file (when there is
// one) and the field.
class DeviceProfileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a profile document; fields left out keep their headless defaults.
// Throws DeviceProfileError naming the field and what it expected.
DeviceInfo ParseDeviceProfile(std::string_view text);

// Reads a profile file; one that is missing or does not read is logged as an
// error naming it, and the headless default is used instead.
DeviceInfo LoadDeviceProfile(const std::filesystem::path& file, Log& log);

} // namespace engine
