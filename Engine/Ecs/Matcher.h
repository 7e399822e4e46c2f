// Matchers: which entities of a context belong together.
#pragma once

#include "Engine/Ecs/Entity.h"
#include "Engine/Ecs/Internal/Hot.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace ecs {

// All-of, any-of and none-of sets of component indices, each ascending and
// without repeats. An entity matches when it has every all-of component, at
// least one any-of component (when that set was given) and no none-of
// component. Equality and hash look at the three sets only; the optional names
// table (the context's component names, not owned) only serves the text form.
class MatcherBase {
public:
    MatcherBase() = default;

    ECS_HOT bool Matches(const Entity& entity) const noexcept {
        for (int index : allOf_) {
            if (!entity.HasComponent(index)) {
                return false;
            }
        }
        if (allOfOnly_) {
            return true;
        }
        if (hasAnyOf_ && !entity.HasAnyComponent(anyOf_)) {
            return false;
        }
        for (int index : noneOf_) {
            if (entity.HasComponent(index)) {
                return false;
            }
        }
        return true;
    }

    const std::vector<int>& allOfIndices() const noexcept { return allOf_; }
    const std::vector<int>& anyOfIndices() const noexcept { return anyOf_; }
    const std::vector<int>& noneOfIndices() const noexcept { return noneOf_; }
    bool hasAnyOf() const noexcept { return hasAnyOf_; }
    bool hasNoneOf() const noexcept { return hasNoneOf_; }
    // The three sets together, ascending, without repeats.
    const std::vector<int>& indices() const noexcept { return indices_; }

    const std::vector<std::string>* componentNames() const noexcept { return names_; }
    void SetComponentNames(const std::vector<std::string>* names) noexcept { names_ = names; }

    std::size_t hash() const noexcept { return hash_; }
    bool operator==(const MatcherBase& other) const noexcept;

    // "AllOf(Health, Unit).NoneOf(Dead)"; bare numbers without a names table.
    std::string ToString() const;

protected:
    void SetAllOf(std::vector<int> indices);
    void SetAnyOf(std::vector<int> indices);
    void SetNoneOf(std::vector<int> indices);
    // The one index of each matcher, which must select exactly one component.
    static std::vector<int> SingleIndices(std::span<const MatcherBase* const> matchers);
    static const std::vector<std::string>* FirstNames(std::span<const MatcherBase* const> matchers) noexcept;

private:
    void Update();

    std::vector<int> allOf_;
    std::vector<int> anyOf_;
    std::vector<int> noneOf_;
    std::vector<int> indices_;
    bool hasAnyOf_ = false;
    bool hasNoneOf_ = false;
    bool allOfOnly_ = true;
    const std::vector<std::string>* names_ = nullptr;
    std::size_t hash_ = 0;
};

struct MatcherHash {
    std::size_t operator()(const MatcherBase& matcher) const noexcept { return matcher.hash(); }
};

template <class TEntity>
class AllOfMatcher;
template <class TEntity>
class AnyOfMatcher;

// A matcher of the entities of one entity class; a context over TEntity only
// takes matchers of TEntity.
template <class TEntity>
class Matcher : public MatcherBase {
public:
    using MatcherRef = std::reference_wrapper<const Matcher<TEntity>>;

    static AllOfMatcher<TEntity> AllOf(std::initializer_list<int> indices) {
        return AllOf(std::span<const int>(indices.begin(), indices.size()));
    }
    static AllOfMatcher<TEntity> AllOf(std::span<const int> indices) {
        AllOfMatcher<TEntity> matcher;
        matcher.SetAllOf(std::vector<int>(indices.begin(), indices.end()));
        return matcher;
    }
    // Each given matcher must select exactly one component (MatcherError).
    static AllOfMatcher<TEntity> AllOf(std::initializer_list<MatcherRef> matchers) {
        auto pointers = Pointers(matchers);
        AllOfMatcher<TEntity> matcher;
        matcher.SetAllOf(SingleIndices(pointers));
        matcher.SetComponentNames(FirstNames(pointers));
        return matcher;
    }

    static AnyOfMatcher<TEntity> AnyOf(std::initializer_list<int> indices) {
        return AnyOf(std::span<const int>(indices.begin(), indices.size()));
    }
    static AnyOfMatcher<TEntity> AnyOf(std::span<const int> indices) {
        AnyOfMatcher<TEntity> matcher;
        matcher.SetAnyOf(std::vector<int>(indices.begin(), indices.end()));
        return matcher;
    }
    static AnyOfMatcher<TEntity> AnyOf(std::initializer_list<MatcherRef> matchers) {
        auto pointers = Pointers(matchers);
        AnyOfMatcher<TEntity> matcher;
        matcher.SetAnyOf(SingleIndices(pointers));
        matcher.SetComponentNames(FirstNames(pointers));
        return matcher;
    }

    // Gives the names table; returns this matcher.
    Matcher& WithComponentNames(const std::vector<std::string>* names) & noexcept {
        SetComponentNames(names);
        return *this;
    }
    Matcher WithComponentNames(const std::vector<std::string>* names) && noexcept {
        SetComponentNames(names);
        return std::move(*this);
    }

protected:
    static std::vector<const MatcherBase*> Pointers(std::initializer_list<MatcherRef> matchers) {
        std::vector<const MatcherBase*> pointers;
        pointers.reserve(matchers.size());
        for (const auto& matcher : matchers) {
            pointers.push_back(&matcher.get());
        }
        return pointers;
    }
};

// The view returned by AnyOf: can still be narrowed by a none-of set.
template <class TEntity>
class AnyOfMatcher : public Matcher<TEntity> {
public:
    using typename Matcher<TEntity>::MatcherRef;

    AnyOfMatcher& NoneOf(std::initializer_list<int> indices) & {
        this->SetNoneOf(std::vector<int>(indices));
        return *this;
    }
    AnyOfMatcher NoneOf(std::initializer_list<int> indices) && {
        this->SetNoneOf(std::vector<int>(indices));
        return std::move(*this);
    }
    AnyOfMatcher& NoneOf(std::initializer_list<MatcherRef> matchers) & {
        SetNoneOfMatchers(matchers);
        return *this;
    }
    AnyOfMatcher NoneOf(std::initializer_list<MatcherRef> matchers) && {
        SetNoneOfMatchers(matchers);
        return std::move(*this);
    }

protected:
    void SetNoneOfMatchers(std::initializer_list<MatcherRef> matchers) {
        auto pointers = Matcher<TEntity>::Pointers(matchers);
        this->SetNoneOf(MatcherBase::SingleIndices(pointers));
        if (this->componentNames() == nullptr) {
            this->SetComponentNames(MatcherBase::FirstNames(pointers));
        }
    }
};

// The view returned by AllOf: can still take an any-of and a none-of set.
template <class TEntity>
class AllOfMatcher : public AnyOfMatcher<TEntity> {
public:
    using typename Matcher<TEntity>::MatcherRef;

    AllOfMatcher& AnyOf(std::initializer_list<int> indices) & {
        this->SetAnyOf(std::vector<int>(indices));
        return *this;
    }
    AllOfMatcher AnyOf(std::initializer_list<int> indices) && {
        this->SetAnyOf(std::vector<int>(indices));
        return std::move(*this);
    }
    AllOfMatcher& AnyOf(std::initializer_list<MatcherRef> matchers) & {
        SetAnyOfMatchers(matchers);
        return *this;
    }
    AllOfMatcher AnyOf(std::initializer_list<MatcherRef> matchers) && {
        SetAnyOfMatchers(matchers);
        return std::move(*this);
    }
    AllOfMatcher& NoneOf(std::initializer_list<int> indices) & {
        this->SetNoneOf(std::vector<int>(indices));
        return *this;
    }
    AllOfMatcher NoneOf(std::initializer_list<int> indices) && {
        this->SetNoneOf(std::vector<int>(indices));
        return std::move(*this);
    }
    AllOfMatcher& NoneOf(std::initializer_list<MatcherRef> matchers) & {
        this->SetNoneOfMatchers(matchers);
        return *this;
    }
    AllOfMatcher NoneOf(std::initializer_list<MatcherRef> matchers) && {
        this->SetNoneOfMatchers(matchers);
        return std::move(*this);
    }

private:
    void SetAnyOfMatchers(std::initializer_list<MatcherRef> matchers) {
        auto pointers = Matcher<TEntity>::Pointers(matchers);
        this->SetAnyOf(MatcherBase::SingleIndices(pointers));
        if (this->componentNames() == nullptr) {
            this->SetComponentNames(MatcherBase::FirstNames(pointers));
        }
    }
};

} // namespace ecs
