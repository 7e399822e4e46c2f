#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Assets/AssetError.h"
#include "Engine/Assets/TypeRegistry.h"
#include "Engine/Core/Task.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

class LayerTable;

// The state of one asynchronous load, shared by its requester and the
// database. It completes during an `AssetDatabase::Update` after the frame in
// which it was requested.
class AssetLoad {
public:
    enum class Status { Pending, Succeeded, Failed };

    const std::string& id() const { return id_; }
    Status status() const { return status_; }
    bool isDone() const { return status_ != Status::Pending; }
    Asset* asset() const { return asset_; }
    const std::string& error() const { return error_; }

private:
    friend class AssetDatabase;
    std::string id_;
    Status status_ = Status::Pending;
    Asset* asset_ = nullptr;
    std::string error_;
    std::function<void(AssetLoad&)> complete_;
};

// Configuration assets over a content folder. An asset file is JSON:
//
//   { "type": "ShipConfig", "fields": { "speed": 5.5, "captain": "Units/Captain" } }
//
// Its id is its path under the folder without ".json" ("Configs/Ship").
// Loading an asset loads the assets it references; one id is one object for
// the database's life. A load that fails leaves nothing of itself behind:
// neither the asset nor any asset first loaded for it.
class AssetDatabase {
public:
    AssetDatabase(std::filesystem::path contentRoot, const TypeRegistry& types);
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    const std::filesystem::path& root() const { return root_; }
    const TypeRegistry& types() const { return types_; }

    // Whether the id names a file of the folder (ids outside it name none).
    bool Exists(std::string_view id) const;
    // The file of an id, as errors name it.
    std::string FileOf(std::string_view id) const;
    // Every id of the folder, sorted; `prefix` keeps those that start with it.
    std::vector<std::string> Ids(std::string_view prefix = {}) const;

    // Loads (or returns the loaded) asset; throws AssetError on bad data.
    // Each load that succeeds is reported to the load observer, if any.
    Asset& Load(std::string_view id);
    template <typename T>
    T& Load(std::string_view id) {
        Asset& asset = Load(id);
        if (auto* typed = dynamic_cast<T*>(&asset))
            return *typed;
        throw AssetError(FileOf(id), "/type",
                         "expected an asset of type " + types_.NameOf(typeid(T)) + ", found " +
                             asset.typeName());
    }
    // The loaded asset of an id, or null when it is not loaded.
    Asset* Find(std::string_view id) const;
    std::size_t loadedCount() const { return loaded_.size(); }
    // The ids a loaded asset's fields refer to, in the order first read.
    const std::vector<std::string>& DependenciesOf(std::string_view id) const;
    // Forgets a loaded asset: a later load reads its file again. Whoever
    // releases an asset answers for nothing still pointing at it; false when
    // the id is not loaded.
    bool Release(std::string_view id);

    // Told of every top-level load that succeeded: the id asked for, and the
    // ids the load first made (it first, when it was made; none when it was
    // loaded already). One observer at a time, set and cleared by its owner.
    using LoadObserver = std::function<void(const std::string& id, const std::vector<std::string>& made)>;
    void SetLoadObserver(const void* owner, LoadObserver observer);
    void ClearLoadObserver(const void* owner);

    // Requests an asset; `onCompleted` runs in a later `Update` with the asset,
    // or with null and the error text when the load failed. Returns the load's
    // state, which the caller may keep or drop.
    template <typename T>
    std::shared_ptr<AssetLoad> LoadAsync(std::string id,
                                         std::function<void(T*, const std::string&)> onCompleted) {
        auto load = std::make_shared<AssetLoad>();
        load->id_ = std::move(id);
        load->complete_ = [this, onCompleted = std::move(onCompleted)](AssetLoad& state) {
            if (state.status_ == AssetLoad::Status::Succeeded && !dynamic_cast<T*>(state.asset_)) {
                state.status_ = AssetLoad::Status::Failed;
                state.error_ = FileOf(state.id_) + ": /type: expected an asset of type " +
                               types_.NameOf(typeid(T)) + ", found " + state.asset_->typeName();
                state.asset_ = nullptr;
            }
            if (onCompleted)
                onCompleted(dynamic_cast<T*>(state.asset_), state.error_);
        };
        pending_.push_back(load);
        return load;
    }
    template <typename T>
    std::shared_ptr<AssetLoad>
    LoadAsync(const AddressableRef<T>& ref,
              std::type_identity_t<std::function<void(T*, const std::string&)>> onCompleted) {
        return LoadAsync<T>(ref.id(), std::move(onCompleted));
    }
    // The same as a task of the engine, to be awaited by coroutines: done with
    // the asset, or failed with the error text.
    template <typename T>
    Task<T*> LoadTask(std::string id) {
        auto source = std::make_shared<TaskSource<T*>>();
        Task<T*> task = source->task();
        LoadAsync<T>(std::move(id), [source](T* asset, const std::string& error) {
            if (asset)
                source->SetResult(asset);
            else
                source->SetFailed(error);
        });
        return task;
    }

    // Completes the loads requested before this call (the frame driver calls
    // it once per frame). Loads requested by their callbacks wait for the next.
    void Update();
    std::size_t pendingCount() const { return pending_.size(); }

    // Where failures of completion callbacks are reported (they never escape
    // `Update`). Defaults to standard error.
    void SetErrorReporter(std::function<void(const std::string&)> reporter) {
        reportError_ = std::move(reporter);
    }

    // The layer names that fields naming layers are read against (the
    // engine's table, once the project settings named its layers).
    void SetLayers(const LayerTable* layers) { layers_ = layers; }
    const LayerTable* layers() const { return layers_; }

    // Reads and parses a JSON file of the folder (scenes, templates): a
    // missing file or bad JSON throws AssetError naming the file. Documents
    // nest arrays and objects at most `kMaxDocumentDepth` levels deep.
    nlohmann::json ReadDocument(std::string_view id) const;
    static constexpr std::size_t kMaxDocumentDepth = 256;

private:
    struct Transaction;
    class Reader;

    // The asset of an id within a load: made and type-checked, its fields
    // left for `Load` to read once the referring asset is done.
    Asset& LoadWithin(Transaction& transaction, const std::string& id, const ReadContext* referrer);
    static bool IsSafeId(std::string_view id);

    std::filesystem::path root_;
    const TypeRegistry& types_;
    std::unordered_map<std::string, std::unique_ptr<Asset>> loaded_;
    std::unordered_map<std::string, std::vector<std::string>> dependencies_;
    const void* loadObserverOwner_ = nullptr;
    LoadObserver loadObserver_;
    std::vector<std::shared_ptr<AssetLoad>> pending_;
    std::function<void(const std::string&)> reportError_;
    const LayerTable* layers_ = nullptr;
};

} // namespace engine
