#pragma once

#include "Sources/Utils/Addressables/SelvicAssetReference.h"

#include <functional>
#include <utility>

namespace Ostrel {

// A reference together with the object it loaded. The reference (and with it
// every pending load) belongs to the wrapper, so a load never completes into
// a wrapper that is gone; a copy has loaded nothing.
template <typename T, typename TReference = SelvicAssetReference<T>>
requires std::derived_from<TReference, SelvicAssetReference<T>>
class AssetWrapper {
public:
    AssetWrapper() = default;
    explicit AssetWrapper(TReference reference)
        : assetReference(std::move(reference)) {}
    AssetWrapper(const AssetWrapper& other)
        : assetReference(other.assetReference) {}
    AssetWrapper& operator=(const AssetWrapper& other) {
        if (this != &other) {
            assetReference = other.assetReference;
            loadedObject = nullptr;
        }
        return *this;
    }
    ~AssetWrapper() = default;

    // Loads through the reference, keeps the object in `loadedObject` and
    // hands it on; a failed load hands nothing (the source reports it).
    void Load(IAssetSource<T>& source, std::function<void(T*)> onObjectLoaded) {
        assetReference.GetAsset(source, [this, onObjectLoaded = std::move(onObjectLoaded)](T* loaded) {
            loadedObject = loaded;
            if (loaded && onObjectLoaded)
                onObjectLoaded(loaded);
        });
    }
    static void DescribeFields(engine::FieldTable<AssetWrapper>& fields) {
        fields.Add("assetReference", &AssetWrapper::assetReference, "The object to load on demand");
    }

    // Lets go of the object and of a load still running.
    void Release() {
        assetReference.ReleaseAsset();
        loadedObject = nullptr;
    }

    TReference assetReference;
    T* loadedObject = nullptr;
};

} // namespace Ostrel
