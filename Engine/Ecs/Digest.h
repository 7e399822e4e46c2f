// Content digests of contexts: a 64-bit hash of every alive entity's
// components, for checking that two runs ended in the same state.
#pragma once

#include "Engine/Ecs/Component.h"
#include "Engine/Ecs/Context.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ecs {

// FNV-1a over the bytes written; the same values in the same order give the
// same digest on every run.
class DigestWriter {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= bytes[i];
            hash_ *= kPrime;
        }
    }
    void Write(std::uint64_t value) { Bytes(&value, sizeof value); }
    void Write(std::string_view text) {
        Write(static_cast<std::uint64_t>(text.size()));
        Bytes(text.data(), text.size());
    }
    std::uint64_t value() const { return hash_; }

private:
    static constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t hash_ = 14695981039346656037ull;
};

// How a field value enters a digest. Numbers, enumerations, text, vectors,
// rotations, containers and shared objects are handled here; a class joins by
// a member `void Digest(ecs::DigestWriter&) const`, any other type by a
// specialisation of Digester. A value of a type that does neither (a callback,
// a view object) adds nothing: only its presence counts, through its row.
template <class T>
struct Digester;

template <class T>
void DigestField(DigestWriter& writer, const T& value) {
    Digester<T>::Write(writer, value);
}

template <class T>
concept HasDigestMember = requires(const T& value, DigestWriter& writer) {
    value.Digest(writer);
};

template <class T>
struct Digester {
    static void Write(DigestWriter& writer, const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            writer.Write(value ? 1u : 0u);
        } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            writer.Write(static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
        } else if constexpr (std::is_floating_point_v<T>) {
            const double number = value == 0 ? 0.0 : static_cast<double>(value); // -0 and 0 alike
            std::uint64_t bits = 0;
            std::memcpy(&bits, &number, sizeof bits);
            writer.Write(bits);
        } else if constexpr (std::is_pointer_v<T>) {
            using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
            if constexpr (requires(const Pointee& entity) { entity.creationIndex(); }) {
                writer.Write(value != nullptr ? static_cast<std::uint64_t>(value->creationIndex()) + 1u : 0u);
            } else {
                writer.Write(value != nullptr ? 1u : 0u);
            }
        } else if constexpr (HasDigestMember<T>) {
            value.Digest(writer);
        }
    }
};

template <>
struct Digester<std::string> {
    static void Write(DigestWriter& writer, const std::string& value) {
        writer.Write(std::string_view(value));
    }
};

template <glm::length_t N, class V, glm::qualifier Q>
struct Digester<glm::vec<N, V, Q>> {
    static void Write(DigestWriter& writer, const glm::vec<N, V, Q>& value) {
        for (glm::length_t i = 0; i < N; ++i)
            DigestField(writer, value[i]);
    }
};

template <class V, glm::qualifier Q>
struct Digester<glm::qua<V, Q>> {
    static void Write(DigestWriter& writer, const glm::qua<V, Q>& value) {
        for (glm::length_t i = 0; i < 4; ++i)
            DigestField(writer, value[i]);
    }
};

template <class T>
struct Digester<std::shared_ptr<T>> {
    static void Write(DigestWriter& writer, const std::shared_ptr<T>& value) {
        writer.Write(value ? 1u : 0u);
        if constexpr (requires(DigestWriter & w, const T& v) {
                          Digester<std::remove_cv_t<T>>::Write(w, v);
                      }) {
            if (value)
                DigestField(writer, *value);
        }
    }
};

template <class R>
struct Digester<std::function<R()>> {
    static void Write(DigestWriter& writer, const std::function<R()>& value) {
        writer.Write(value ? 1u : 0u);
    }
};

template <class T, class A>
struct Digester<std::vector<T, A>> {
    static void Write(DigestWriter& writer, const std::vector<T, A>& values) {
        writer.Write(static_cast<std::uint64_t>(values.size()));
        for (const T& value : values)
            DigestField(writer, value);
    }
};

namespace detail {

// Unordered containers: the elements' own digests summed, so that their
// iteration order does not count.
template <class Container, class Each>
void DigestUnordered(DigestWriter& writer, const Container& values, Each each) {
    std::uint64_t sum = 0;
    for (const auto& value : values) {
        DigestWriter element;
        each(element, value);
        sum += element.value();
    }
    writer.Write(static_cast<std::uint64_t>(values.size()));
    writer.Write(sum);
}

} // namespace detail

template <class T, class H, class E, class A>
struct Digester<std::unordered_set<T, H, E, A>> {
    static void Write(DigestWriter& writer, const std::unordered_set<T, H, E, A>& values) {
        detail::DigestUnordered(writer, values, [](DigestWriter& w, const T& v) { DigestField(w, v); });
    }
};

template <class K, class V, class H, class E, class A>
struct Digester<std::unordered_map<K, V, H, E, A>> {
    static void Write(DigestWriter& writer, const std::unordered_map<K, V, H, E, A>& values) {
        detail::DigestUnordered(writer, values, [](DigestWriter& w, const auto& entry) {
            DigestField(w, entry.first);
            DigestField(w, entry.second);
        });
    }
};

// The generated per-component part: writes one record's fields.
using ComponentDigestFn = void (*)(const IComponent& component, DigestWriter& writer);

// Writes the context's name and, entity by entity in creation order, the
// creation index and each present component's index and fields (by its
// entry of `digests`, one per component index).
template <class TEntity>
void DigestContext(DigestWriter& writer, const Context<TEntity>& context,
                   std::span<const ComponentDigestFn> digests) {
    std::vector<TEntity*> entities;
    context.GetEntities(entities);
    std::sort(entities.begin(), entities.end(),
              [](const TEntity* a, const TEntity* b) { return a->creationIndex() < b->creationIndex(); });
    writer.Write(std::string_view(context.name()));
    writer.Write(static_cast<std::uint64_t>(entities.size()));
    const int total = std::min(context.totalComponents(), static_cast<int>(digests.size()));
    for (const TEntity* entity : entities) {
        writer.Write(static_cast<std::uint64_t>(entity->creationIndex()));
        for (int index = 0; index < total; ++index) {
            if (!entity->HasComponent(index))
                continue;
            writer.Write(static_cast<std::uint64_t>(index));
            if (const ComponentDigestFn digest = digests[static_cast<std::size_t>(index)])
                digest(*entity->GetComponent(index), writer);
        }
    }
}

} // namespace ecs
