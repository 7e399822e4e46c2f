#pragma once

#include "Engine/Device/ApplicationInfo.h"
#include "Engine/Device/PackagedFiles.h"

namespace engine {

class Runtime;

// The running application as the platform offers it: its information, its
// packaged files, and the request to quit. Quitting asks the frame driver to
// stop after the current frame; the runner then raises the application's
// quit notification.
class Application {
public:
    Application(Runtime& runtime, ApplicationInfo info, PackagedFiles packagedFiles)
        : runtime_(runtime)
        , info_(std::move(info))
        , packagedFiles_(std::move(packagedFiles)) {}

    const ApplicationInfo& info() const { return info_; }
    const PackagedFiles& packagedFiles() const { return packagedFiles_; }

    void Quit();
    bool quitRequested() const;

private:
    Runtime& runtime_;
    ApplicationInfo info_;
    PackagedFiles packagedFiles_;
};

} // namespace engine
