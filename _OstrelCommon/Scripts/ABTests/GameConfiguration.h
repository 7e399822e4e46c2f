#pragma once

#include "Engine/Assets/Fields.h"

#include <string>
#include <typeinfo>
#include <vector>

namespace Ostrel {

// The entries of a configuration set: asset references of which none may be
// empty (the set is merged and bound by each entry's type); an empty entry is
// refused when the asset is read.
struct ConfigList : std::vector<engine::AssetRef<engine::Asset>> {};

// One complete set of feature configurations.
class GameConfiguration : public engine::Asset {
public:
    ConfigList configs;

    static void DescribeFields(engine::FieldTable<GameConfiguration>& fields) {
        fields.Add("configs", &GameConfiguration::configs);
    }

    // The asset's name, or the cohort's for a merged copy.
    const std::string& Name() const { return _copyName.empty() ? name() : _copyName; }
    void SetCopyName(std::string name) { _copyName = std::move(name); }

    // The first entry that is a T (or derives from it), or null.
    template <typename T>
    T* GetConfig() const {
        for (const auto& entry : configs)
            if (auto* typed = dynamic_cast<T*>(entry.get()))
                return typed;
        return nullptr;
    }

    // Replaces the first entry that is a T, else appends `config`.
    template <typename T>
    void SetConfig(T& config) {
        for (auto& entry : configs)
            if (dynamic_cast<T*>(entry.get()) != nullptr) {
                entry = engine::AssetRef<engine::Asset>(&config);
                return;
            }
        configs.push_back(engine::AssetRef<engine::Asset>(&config));
    }

private:
    std::string _copyName;
};

} // namespace Ostrel

namespace engine {

template <>
struct FieldCodec<Ostrel::ConfigList> {
    static constexpr FieldKind kKind = FieldKind::List;
    static void Read(Ostrel::ConfigList& out, const nlohmann::json& value, ReadContext& context) {
        std::vector<AssetRef<Asset>> read;
        FieldCodec<std::vector<AssetRef<Asset>>>::Read(read, value, context);
        for (std::size_t i = 0; i < read.size(); ++i)
            if (!read[i]) {
                ReadContext::Scope scope(context, i);
                context.Fail("a configuration set holds no empty entries");
            }
        static_cast<std::vector<AssetRef<Asset>>&>(out) = std::move(read);
    }
    static nlohmann::json Write(const Ostrel::ConfigList& list) {
        return FieldCodec<std::vector<AssetRef<Asset>>>::Write(list);
    }
};

} // namespace engine
