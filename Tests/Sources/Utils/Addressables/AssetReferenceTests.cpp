/*
 * Checks how asset references held in configuration data are read, loaded on demand, shared
 * between callers and released. The fixture opens an asset database on the fixtures directory and
 * makes two sources, one for audio clips and one for templates, which are passed to the references
 * when an asset is wanted. A test loads a Holder, asks its fields through a source, steps the
 * runtime so that pending loads can finish, and then looks at the callbacks, the state of the
 * reference and the log.
 */
#include "Engine/Assets/AssetDatabase.h"
#include "Engine/Assets/AssetError.h"
#include "Engine/Assets/Fields.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/SceneManager.h"
#include "Sources/Utils/Addressables/AssetSources.h"
#include "Sources/Utils/Addressables/AssetWrapper.h"
#include "Sources/Utils/Addressables/AudioClipAssetReference.h"
#include "Sources/Utils/Addressables/TemplateAssetReference.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ostrel {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::string ContentDir() {
    return std::string(OSTREL_FIXTURES_DIR) + "/AssetReferences";
}

// An asset type without fields, registered so that an asset can exist and load and still not be an
// AudioClip.
struct Plain : engine::Asset {};

// Configuration data holding references of each kind.
struct Holder : engine::Asset {
    AudioClipAssetReference clip;
    AudioClipAssetReference wrongClip;
    AudioClipAssetReference none;
    TemplateAssetReference prefab;
    TemplateAssetReference wrongPrefab;
    AssetWrapper<engine::AudioClip, AudioClipAssetReference> wrapped;

    // The names given here are the keys under /fields in the data. They also come back in error
    // pointers such as /fields/wrongClip, so renaming one breaks both the fixtures and the
    // expected messages.
    static void DescribeFields(engine::FieldTable<Holder>& fields) {
        fields.Add("clip", &Holder::clip);
        fields.Add("wrongClip", &Holder::wrongClip);
        fields.Add("none", &Holder::none);
        fields.Add("prefab", &Holder::prefab);
        fields.Add("wrongPrefab", &Holder::wrongPrefab);
        fields.Add("wrapped", &Holder::wrapped);
    }
};

// Built once on first use and shared by the fixtures of this process. The names registered here
// are the ones that appear in type errors, such as "found Plain".
engine::TypeRegistry& Types() {
    static engine::TypeRegistry types = [] {
        engine::TypeRegistry made;
        made.Register<engine::AudioClip>("AudioClip");
        made.Register<Plain>("Plain");
        made.Register<Holder>("Holder");
        return made;
    }();
    return types;
}

std::shared_ptr<engine::DiContainer> BuiltContainer() {
    auto container = engine::DiContainer::Create("project");
    container->Build();
    return container;
}

class AssetReferenceTest : public ::testing::Test {
protected:
    // The body runs after the default member initialisers, so log_ already points at a sink here
    // although it is declared further down.
    AssetReferenceTest() { runtime_.log().AddSink(log_); }

    Holder& LoadHolder() { return assets_.Load<Holder>("Configs/Holder"); }

    // Declaration order matters: the scene manager is built from the runtime, the assets and the
    // components, and the two sources from the assets, the scenes and the runtime's log.
    // Destruction runs the other way, so the sources go before what they refer to.
    engine::Runtime runtime_;
    std::shared_ptr<engine::RecordingLogSink> log_ = std::make_shared<engine::RecordingLogSink>();
    engine::AssetDatabase assets_{ContentDir(), Types()};
    engine::ComponentRegistry components_;
    engine::SceneManager scenes_{runtime_, assets_, components_, BuiltContainer()};
    AssetDatabaseSource<engine::AudioClip> clips_{assets_, runtime_.log()};
    TemplateAssetSource templates_{scenes_, runtime_.log()};
};

TEST_F(AssetReferenceTest, DataGivesTheIdAndTheAssetLoadsOnceOnDemandForEveryCaller) {
    Holder& holder = LoadHolder();
    EXPECT_EQ(holder.clip.id(), "Sounds/Click");
    EXPECT_FALSE(holder.none);
    EXPECT_EQ(assets_.Find("Sounds/Click"), nullptr) << "loaded with its holder, not on demand";

    std::vector<const engine::AudioClip*> heard;
    holder.clip.GetAsset(clips_, [&](engine::AudioClip* clip) { heard.push_back(clip); });
    holder.clip.GetAsset(clips_, [&](engine::AudioClip* clip) { heard.push_back(clip); });
    // Both requests are made before a frame has run. The empty list shows that GetAsset does not
    // call back from inside itself while the load is still pending.
    EXPECT_TRUE(holder.clip.IsLoading());
    EXPECT_TRUE(heard.empty());
    runtime_.Step(kFrame);
    runtime_.Step(kFrame);

    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], heard[1]);
    ASSERT_NE(heard[0], nullptr);
    EXPECT_FLOAT_EQ(heard[0]->length, 0.5f);
    EXPECT_EQ(holder.clip.Asset(), heard[0]);
    // Loaded: a later call is answered at once.
    holder.clip.GetAsset(clips_, [&](engine::AudioClip* clip) { heard.push_back(clip); });
    EXPECT_EQ(heard.size(), 3u);
    // Read after the third call, so it also shows that answering from the loaded asset left no new
    // request behind.
    EXPECT_EQ(assets_.pendingCount(), 0u);
}

// One broken fixture: the asset to load, the JSON pointer of the field at fault and a part of the
// expected problem text.
struct BadData {
    const char* asset;
    const char* pointer;
    const char* problem;
};

TEST_F(AssetReferenceTest, AMissingOrMalformedIdFailsTheReadNamingFileAndField) {
    // The third row points one level deeper, at /fields/wrapped/assetReference, because a wrapper
    // holds its reference as a nested field.
    const BadData cases[] = {
        {"Configs/MissingClip", "/fields/clip", "no asset \"Sounds/Missing\" exists"},
        {"Configs/NumberPrefab", "/fields/prefab", "expected an asset id or null, found the number 5"},
        {"Configs/EmptyWrapped", "/fields/wrapped/assetReference", "expected an asset id or null"},
    };
    for (const BadData& c : cases) {
        SCOPED_TRACE(c.asset);
        try {
            assets_.Load(c.asset);
            // Reached when Load did not throw. Without it, a row that loads by mistake would pass
            // with nothing checked.
            ADD_FAILURE() << "loaded";
        } catch (const engine::AssetError& error) {
            EXPECT_EQ(error.file(), ContentDir() + "/" + c.asset + ".json");
            EXPECT_EQ(error.pointer(), c.pointer);
            // A substring is enough, which lets a row give the fixed part of a message and leave
            // out what was found.
            EXPECT_NE(error.problem().find(c.problem), std::string::npos) << error.problem();
        }
    }
}

TEST_F(AssetReferenceTest, AnAssetOfAnotherTypeIsLoggedWithTheFieldAndHandsOverNothing) {
    Holder& holder = LoadHolder();
    int called = 0;
    holder.wrongClip.GetAsset(clips_, [&](engine::AudioClip* /*clip*/) { ++called; });
    holder.wrongPrefab.GetAsset(templates_, [&](engine::GameObject* /*prototype*/) { ++called; });
    runtime_.Step(kFrame);
    runtime_.Step(kFrame);

    EXPECT_EQ(called, 0);
    const std::string file = ContentDir() + "/Configs/Holder.json";
    // The message starts with the file and the field pointer, so that a wrong asset can be traced
    // back to the data that names it.
    EXPECT_TRUE(log_->ContainsFrom("AssetDatabaseSource", file + ": /fields/wrongClip"));
    EXPECT_TRUE(log_->Contains("expected an asset of type AudioClip, found Plain", engine::LogLevel::Error));
    EXPECT_TRUE(log_->ContainsFrom("TemplateAssetSource", file + ": /fields/wrongPrefab"));
    EXPECT_TRUE(log_->Contains("expected a template", engine::LogLevel::Error));
    // The failed load is not retried; a later caller gets null at once.
    engine::AudioClip* late = &assets_.Load<engine::AudioClip>("Sounds/Click");
    holder.wrongClip.GetAsset(clips_, [&](engine::AudioClip* clip) { late = clip; });
    EXPECT_EQ(late, nullptr);
    EXPECT_EQ(templates_.Instantiate(holder.wrongPrefab), nullptr);
}

TEST_F(AssetReferenceTest, ReleasingDropsTheAssetAndEveryWaitingCallback) {
    Holder& holder = LoadHolder();
    int called = 0;
    holder.clip.GetAsset(clips_, [&](engine::AudioClip* /*clip*/) { ++called; });
    // Released while the load is pending: the waiting callback is dropped, not answered with null.
    holder.clip.ReleaseAsset();
    // The copy is asked and then destroyed while it waits, so its destruction has to cancel the
    // callback. Otherwise the count would rise in the frames below.
    auto gone = std::make_unique<AudioClipAssetReference>(holder.clip);
    gone->GetAsset(clips_, [&](engine::AudioClip* /*clip*/) { ++called; });
    gone.reset();
    runtime_.Step(kFrame);
    runtime_.Step(kFrame);
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(holder.clip.IsLoading());
    EXPECT_EQ(holder.clip.Asset(), nullptr);

    // A released reference can be asked again. The count goes from 0 to 1, so the callback dropped
    // earlier does not come back with the new load.
    holder.clip.GetAsset(clips_, [&](engine::AudioClip* /*clip*/) { ++called; });
    runtime_.Step(kFrame);
    runtime_.Step(kFrame);
    EXPECT_EQ(called, 1);
    holder.clip.ReleaseAsset();
    EXPECT_FALSE(holder.clip.IsLoaded());
    EXPECT_EQ(holder.clip.Asset(), nullptr);
}

TEST_F(AssetReferenceTest, AWrapperKeepsWhatItLoadedAndItsCopyStartsEmpty) {
    Holder& holder = LoadHolder();
    engine::AudioClip* handed = nullptr;
    holder.wrapped.Load(clips_, [&](engine::AudioClip* clip) { handed = clip; });
    // Copied while the original is still loading. The copy makes a request of its own and is
    // destroyed before a frame runs, which must silence its callback and leave the original's
    // request alone.
    auto dropped = std::make_unique<AssetWrapper<engine::AudioClip, AudioClipAssetReference>>(holder.wrapped);
    bool droppedCalled = false;
    dropped->Load(clips_, [&](engine::AudioClip* /*clip*/) { droppedCalled = true; });
    dropped.reset();
    runtime_.Step(kFrame);
    runtime_.Step(kFrame);

    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(holder.wrapped.loadedObject, handed);
    EXPECT_FALSE(droppedCalled);
    // The original holds a loaded object by now, yet copying carries over the id alone.
    AssetWrapper<engine::AudioClip, AudioClipAssetReference> copy = holder.wrapped;
    EXPECT_EQ(copy.assetReference.id(), "Sounds/Click");
    EXPECT_EQ(copy.loadedObject, nullptr);
    holder.wrapped.Release();
    EXPECT_EQ(holder.wrapped.loadedObject, nullptr);
}

TEST_F(AssetReferenceTest, ATemplateReferenceIsMadeIntoObjectsOfItsTemplate) {
    Holder& holder = LoadHolder();
    engine::GameObject& parent = runtime_.CreateGameObject("Parent");

    // No frame is stepped before the results are checked, so Instantiate has to load the template
    // within the call. It also leaves the prototype in the reference, as IsLoaded shows below.
    engine::GameObject* first = templates_.Instantiate(holder.prefab);
    engine::GameObject* second = templates_.Instantiate(holder.prefab, &parent.transform());

    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(first, holder.prefab.Asset()) << "a copy, not the prototype";
    EXPECT_EQ(first->name(), "Crate");
    EXPECT_TRUE(first->activeInHierarchy());
    ASSERT_EQ(first->transform().childCount(), 1u);
    EXPECT_EQ(first->transform().GetChild(0).gameObject().name(), "Lid");
    EXPECT_EQ(second->transform().parent(), &parent.transform());
    EXPECT_TRUE(holder.prefab.IsLoaded());
    EXPECT_FALSE(log_->Contains("did not load"));
}

} // namespace
} // namespace Ostrel
