#pragma once

#include <string>

namespace engine {

class AssetDatabase;

// Base of every configuration asset. An asset is identified by its id (its
// path under the content folder without ".json", e.g. "Configs/Ship"); the
// database makes one object per id, so two references to the same id are
// the same object. Its name is the last part of the id ("Ship").
class Asset {
public:
    virtual ~Asset() = default;

    const std::string& id() const { return id_; }
    const std::string& name() const { return name_; }
    // The registered type name ("ShipConfig").
    const std::string& typeName() const { return typeName_; }

    // Checks what a field table cannot (one field against another) once the
    // fields are read; the problem it returns fails the load, naming the file.
    virtual std::string Validate() const { return {}; }

private:
    friend class AssetDatabase;
    std::string id_;
    std::string name_;
    std::string typeName_;
};

// A reference to an asset by id, loaded together with the data that holds
// it. Empty (no id) reads as null in the data.
template <typename T>
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(T* asset)
        : asset_(asset)
        , id_(asset ? asset->id() : std::string()) {}

    T* get() const { return asset_; }
    T* operator->() const { return asset_; }
    T& operator*() const { return *asset_; }
    explicit operator bool() const { return asset_ != nullptr; }
    const std::string& id() const { return id_; }

    // Identity: equal when both name the same asset object (or both are empty).
    friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.asset_ == b.asset_; }

private:
    T* asset_ = nullptr;
    std::string id_;
};

// A reference to an asset by id that is not loaded with the data holding it:
// the asset is fetched on demand with `AssetDatabase::LoadAsync`. Reading the
// data checks only that the id names an asset file.
template <typename T>
class AddressableRef {
public:
    AddressableRef() = default;
    explicit AddressableRef(std::string id)
        : id_(std::move(id)) {}

    const std::string& id() const { return id_; }
    explicit operator bool() const { return !id_.empty(); }
    friend bool operator==(const AddressableRef&, const AddressableRef&) = default;

private:
    std::string id_;
};

} // namespace engine
