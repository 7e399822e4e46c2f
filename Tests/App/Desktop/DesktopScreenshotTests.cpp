// Runs the built runner in its window under a virtual X display and checks
// what the frame shows.
#include "Tests/App/Runner/RunnerProcess.h"
#include "Tests/Engine/Storage/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stb_image.h>

namespace ostrel_app::test {
namespace {

namespace fs = std::filesystem;

// A title banner over the title screen: an orange band along the bottom of
// the screen and a label in the middle, laid out for 1080x1920.
constexpr const char* kBannerScene = R"({
  "objects": [{
    "name": "BannerCanvas",
    "components": [
      { "type": "RectTransform" },
      { "type": "Canvas", "fields": { "renderMode": "ScreenSpaceOverlay" } },
      { "type": "CanvasScaler", "fields": { "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920] } }
    ],
    "children": [
      { "name": "Band",
        "components": [
          { "type": "RectTransform",
            "fields": { "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 300] } },
          { "type": "Image", "fields": { "color": [1, 0.5, 0, 1] } }
        ] },
      { "name": "Title",
        "components": [
          { "type": "RectTransform",
            "fields": { "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [800, 200] } },
          { "type": "TextLabel", "fields": { "text": "OSTREL", "style": { "fontSize": 160, "alignment": "Center" } } }
        ] }
    ]
  }]
})";

// Sanitizer builds: the window's run does not check leaks, because the
// display and GL libraries that SDL and Mesa load and unload at run time
// leave allocations whose stacks cannot be read back, let alone told apart
// from ours; the headless runs and unit tests keep the runner's code checked.
constexpr const char* kLeakOptions = "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 ";

bool HaveXvfbRun() {
    return std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
}

// The built-in content with the banner scene loaded after the core scene.
fs::path MakeBannerContent(const fs::path& folder) {
    fs::path content = folder / "content";
    fs::copy(OSTREL_CONTENT_DIR, content, fs::copy_options::recursive);
    std::ofstream(content / "Scenes" / "TitleBanner.json") << kBannerScene;
    const fs::path boot = content / "Scenes" / "Boot.json";
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(boot));
    for (auto& object : scene["objects"]) {
        for (auto& component : object["components"]) {
            if (component["type"] == "BootStrapper")
                component["fields"]["additionalScenesToLoad"] = {"TitleBanner"};
        }
    }
    std::ofstream(boot) << scene.dump(2);
    return content;
}

struct Picture {
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels{nullptr, &stbi_image_free};

    // Red, green, blue at (x, y) counted from the top-left.
    std::array<int, 3> At(int x, int y) const {
        const unsigned char* p = pixels.get() + (static_cast<std::size_t>(y) * width + x) * 4;
        return {p[0], p[1], p[2]};
    }
};

// Colours within a step of rounding.
bool Near(std::array<int, 3> a, std::array<int, 3> b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::abs(a[i] - b[i]) > 2)
            return false;
    }
    return true;
}

constexpr std::array<int, 3> kOrange{255, 128, 0};

Picture Load(const fs::path& file) {
    Picture picture;
    int channels = 0;
    picture.pixels.reset(stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 4));
    return picture;
}

TEST(DesktopScreenshot, TheTitleScreenShowsItsUserInterfaceWhereItIsLaidOut) {
    if (!HaveXvfbRun())
        GTEST_SKIP()
            << "xvfb-run is not installed (scripts/install-deps.sh installs it); the window is not tested";
    engine::test::TemporaryFolder folder;
    const fs::path content = MakeBannerContent(folder.path());
    const fs::path shot = folder.path() / "title.png";
    const RunResult run =
        RunRunner("--fast --frames 200 --screenshot " + shot.string() + " --content " + content.string(),
                  std::string("env ") + kLeakOptions + "xvfb-run -a -s '-screen 0 1280x1024x24' ");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("GameState: None -> TitleScreen"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("frame 200 written to"), std::string::npos) << run.output;

    const Picture picture = Load(shot);
    ASSERT_TRUE(picture.pixels) << "no PNG at " << shot;
    // The default window, with the 1080x1920 screen drawn at half its size.
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);
    // The band covers the bottom 300 of 1920 screen pixels: 150 rows here.
    EXPECT_TRUE(Near(picture.At(270, 960 - 75), kOrange));
    EXPECT_TRUE(Near(picture.At(10, 959), kOrange));
    EXPECT_FALSE(Near(picture.At(270, 960 - 152), kOrange));
    // Above it the sea shows: the frame is not one colour.
    const std::array<int, 3> sea = picture.At(270, 100);
    EXPECT_FALSE(Near(sea, kOrange));
    EXPECT_EQ(picture.At(270, 960 - 160), sea);
    // The label draws light glyphs in the middle and nothing far from it.
    int light = 0;
    for (int y = 430; y < 530; ++y) {
        for (int x = 70; x < 470; ++x) {
            const std::array<int, 3> c = picture.At(x, y);
            light += c[0] > 200 && c[1] > 200 && c[2] > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(light, 500);
    EXPECT_EQ(picture.At(20, 300), sea);
}

TEST(DesktopScreenshot, WithoutADisplayTheRunnerSuggestsHeadless) {
    const RunResult run = RunRunner(
        "--frames 1", std::string("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ") + kLeakOptions);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("run with --headless"), std::string::npos) << run.output;
    // One line, before anything starts.
    EXPECT_EQ(run.output.find("BootStrapper"), std::string::npos) << run.output;
}

} // namespace
} // namespace ostrel_app::test
