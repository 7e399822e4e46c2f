#pragma once

#include <string>

namespace engine {

// What the platform tells about the running application.
struct ApplicationInfo {
    std::string version;  // MAJOR.MINOR.PATCH
    std::string platform; // "Linux"
    std::string productName;
    std::string companyName;
    bool isDebugBuild = false;
    bool isEditor = false; // running inside an editor; never for this program
};

// The values this program was built with.
const ApplicationInfo& BuiltApplicationInfo();

} // namespace engine
