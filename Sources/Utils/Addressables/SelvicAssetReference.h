#pragma once

#include "Engine/Assets/Fields.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Ostrel {

namespace detail {
// What a reference keeps of its loaded object: engine objects (templates) by
// weak handle, since something else may destroy them; assets by pointer, as
// the database keeps them for its life.
template <typename T>
using LoadedHandle = std::conditional_t<std::is_base_of_v<engine::Object, T>, engine::Ref<T>, T*>;

template <typename T>
T* Resolve(T* pointer) {
    return pointer;
}
template <typename T>
T* Resolve(const engine::Ref<T>& ref) {
    return ref.Get();
}
} // namespace detail

// Where references of one kind load from: the asset database for assets, the
// scene manager for templates (see AssetSources.h).
template <typename T>
class IAssetSource {
public:
    virtual ~IAssetSource() = default;
    // Starts loading `id`; `onCompleted` runs later, or at once where the
    // source has no wait, with the object or with null. A failure is
    // reported by the source, naming `holder` (what asked for the object).
    virtual void LoadAsync(const std::string& id, const std::string& holder,
                           std::function<void(T*)> onCompleted) = 0;
};

// A reference to an object loaded on demand, by id. Each reference loads its
// object once: callbacks of calls made while the load runs wait for it, and
// calls made after it are answered at once. Releasing (or destroying) the
// reference drops what it loaded and every callback still waiting, so a
// callback never reaches a holder that let the reference go. A copy names the
// same id but has loaded nothing.
template <typename T>
class SelvicAssetReference : public engine::AddressableRef<T> {
public:
    using AssetType = T;
    using OnLoad = std::function<void(T*)>;

    SelvicAssetReference() = default;
    explicit SelvicAssetReference(std::string guid)
        : engine::AddressableRef<T>(std::move(guid)) {}
    SelvicAssetReference(const SelvicAssetReference& other)
        : engine::AddressableRef<T>(other)
        , _origin(other._origin) {}
    SelvicAssetReference& operator=(const SelvicAssetReference& other) {
        if (this != &other) {
            engine::AddressableRef<T>::operator=(other);
            _origin = other._origin;
            _load.reset();
        }
        return *this;
    }
    SelvicAssetReference(SelvicAssetReference&& other) noexcept
        : SelvicAssetReference(static_cast<const SelvicAssetReference&>(other)) {}
    SelvicAssetReference& operator=(SelvicAssetReference&& other) noexcept {
        return *this = static_cast<const SelvicAssetReference&>(other);
    }
    virtual ~SelvicAssetReference() = default;

    // Hands the object to `onLoad` once it is loaded (null when the load
    // failed and this call came after it). The source reports a failed load
    // once, with the file and field the reference was read from.
    void GetAsset(IAssetSource<T>& source, OnLoad onLoad) {
        if (_load && _load->done && _load->succeeded && Asset() == nullptr)
            _load.reset(); // the object it loaded is gone: load it again
        if (!_load) {
            auto load = std::make_shared<Load>();
            _load = load;
            if (onLoad)
                load->waiting.push_back(std::move(onLoad));
            std::weak_ptr<Load> weak = load;
            source.LoadAsync(this->id(), Describe(), [weak](T* result) {
                std::shared_ptr<Load> state = weak.lock();
                if (!state)
                    return; // released while loading
                state->done = true;
                state->succeeded = result != nullptr;
                state->result = result;
                std::vector<OnLoad> waiting;
                waiting.swap(state->waiting);
                if (!result)
                    return;
                for (auto& callback : waiting) {
                    if (weak.expired())
                        return; // a callback released the reference
                    callback(result);
                }
            });
            return;
        }
        if (!_load->done) {
            if (onLoad)
                _load->waiting.push_back(std::move(onLoad));
            return;
        }
        if (onLoad)
            onLoad(Asset());
    }

    bool IsLoading() const { return _load && !_load->done; }
    bool IsLoaded() const { return Asset() != nullptr; }
    // The loaded object, or null.
    T* Asset() const { return _load && _load->done ? detail::Resolve(_load->result) : nullptr; }
    // Lets go of the object and of callbacks still waiting; the next
    // GetAsset loads again.
    void ReleaseAsset() { _load.reset(); }

    // Where the data set the reference ("file: /pointer"), for messages.
    const std::string& origin() const { return _origin; }
    void SetOrigin(std::string origin) { _origin = std::move(origin); }

private:
    struct Load {
        bool done = false;
        bool succeeded = false;
        detail::LoadedHandle<T> result{};
        std::vector<OnLoad> waiting;
    };

    std::string Describe() const {
        std::string text = _origin.empty() ? std::string() : _origin + ": ";
        return text + "the reference to \"" + this->id() + "\"";
    }

    std::string _origin;
    std::shared_ptr<Load> _load;
};

template <typename R>
concept AssetReferenceType = std::derived_from<R, SelvicAssetReference<typename R::AssetType>>;

} // namespace Ostrel

namespace engine {

// An id naming an existing file, or null; the reference keeps the place it was
// read from, so that a load failing later names it.
template <Ostrel::AssetReferenceType R>
struct FieldCodec<R> {
    static constexpr FieldKind kKind = FieldKind::AssetReference;
    static void Read(R& out, const nlohmann::json& value, ReadContext& context) {
        AddressableRef<typename R::AssetType> id;
        FieldCodec<AddressableRef<typename R::AssetType>>::Read(id, value, context);
        R read(id.id());
        if (id)
            read.SetOrigin(context.file() + ": " + context.pointer());
        out = std::move(read);
    }
    static nlohmann::json Write(const R& ref) {
        return ref ? nlohmann::json(ref.id()) : nlohmann::json(nullptr);
    }
};

} // namespace engine
