// Lists that show one row object per data element. Rows are copies of a row
// template that sits, inactive, inside the list's row container.
#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Signal.h"
#include "Engine/Core/Transform.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Di/InjectContext.h"
#include "Engine/Di/Injectable.h"
#include "Engine/Ui/RectTransform.h"
#include "Sources/Features/Ui/ScrollLists/ScrolledListItemFactory.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace Ostrel {

// Marks the object whose children are a list's rows.
class ScrolledPanel final : public engine::Cloneable<ScrolledPanel, engine::Behaviour> {};

// What the row factory needs of a row, whatever its data type.
class ScrolledListElementBase : public engine::Behaviour {
public:
    // Caches the row's own transform, which SetData moves.
    virtual void Init() { _transform = &transform(); }
    virtual void Click() {}

protected:
    engine::Transform& OwnTransform() { return _transform != nullptr ? *_transform : transform(); }

    // Its own object's transform, which lives as long as this row.
    engine::Transform* _transform = nullptr;
};

// A row showing one T.
template <typename T>
class ScrolledListElement : public ScrolledListElementBase {
public:
    // Moves the row under `parentTransform` (keeping its local values) when
    // it sits elsewhere, then keeps the data.
    virtual void SetData(const T& data, engine::Transform& parentTransform) {
        engine::Transform& own = OwnTransform();
        if (own.parent() != &parentTransform)
            own.SetParent(&parentTransform, false);
        _dataCache = data;
    }
    virtual void UpdateData(const T& data) { _dataCache = data; }

    const T& DataCache() const { return _dataCache; }
    void DataCache(const T& value) { _dataCache = value; }

protected:
    T _dataCache{};
};

// A list with one row per element. TElement is a ScrolledListElement<T>.
template <typename T, typename TElement>
class ScrolledList : public engine::Behaviour, public engine::IInjectable {
public:
    static constexpr std::string_view kLogSource = "ScrolledList";

    // Raised once a LoadView has filled the list.
    engine::Signal<> OnViewLoaded; // NOLINT(readability-identifier-naming): the design's name

    void Inject(engine::InjectContext& context) override {
        _itemFactory = context.container().ResolveShared<ScrolledListItemFactory>();
    }
    void SetItemFactory(std::shared_ptr<ScrolledListItemFactory> factory) {
        _itemFactory = std::move(factory);
    }
    void SetContainer(ScrolledPanel& container) { _container = engine::Ref<ScrolledPanel>(container); }
    void SetPrewarmCount(int count) { _prewarmCount = count; }

    virtual void LoadView(std::span<const T> elements) {
        Init();
        UpdateList(elements);
        gameObject().SetActive(true);
        OnViewLoaded.Emit();
    }

    // Once: finds the row container and its row template (deactivated), then
    // hands the template to the factory and prewarms it. A list without
    // either is reported and stays uninitialised.
    virtual void Init() {
        if (_isInitialized)
            return;
        if (_container.Get() == nullptr) {
            if (ScrolledPanel* found = gameObject().template GetComponentInChildren<ScrolledPanel>(true))
                _container = engine::Ref<ScrolledPanel>(*found);
        }
        ScrolledPanel* container = _container.Get();
        engine::RectTransform* containerRect =
            container != nullptr ? container->gameObject().GetComponent<engine::RectTransform>() : nullptr;
        TElement* rowTemplate = container != nullptr
                                    ? container->gameObject().template GetComponentInChildren<TElement>(true)
                                    : nullptr;
        if (containerRect == nullptr || rowTemplate == nullptr || _itemFactory == nullptr) {
            runtime().log().Error(kLogSource, "list '{}' has no {}", gameObject().name(),
                                  containerRect == nullptr ? "row container with a rectangle"
                                  : rowTemplate == nullptr ? "row template"
                                                           : "row factory");
            return;
        }
        _containerTransform = engine::Ref<engine::RectTransform>(*containerRect);
        rowTemplate->gameObject().SetActive(false);
        _listElementCache = engine::Ref<TElement>(*rowTemplate);
        _children.clear();
        _isInitialized = true;
        _itemFactory->SetTemplate(rowTemplate->gameObject());
        _itemFactory->Prewarm(_prewarmCount);
    }

    virtual void UpdateList(std::span<const T> elements) {
        CacheAndClearPanel();
        for (const T& element : elements)
            AddElement(element);
    }

    // Gives every active row back and forgets them, so the list holds only
    // rows that are shown.
    virtual void CacheAndClearPanel() {
        if (!_isInitialized)
            return;
        RefreshChildren();
        for (const engine::Ref<engine::GameObject>& child : _children) {
            if (engine::GameObject* object = child.Get())
                _itemFactory->Destroy(*object);
        }
        _children.clear();
    }

    virtual void AddElement(const T& element) {
        engine::RectTransform* container = _containerTransform.Get();
        if (!_isInitialized || container == nullptr)
            return;
        engine::GameObject* object = _itemFactory->GetOrCreate();
        TElement* row = object != nullptr ? object->template GetComponent<TElement>() : nullptr;
        if (row == nullptr)
            return;
        row->SetData(element, container->transform());
        _children.emplace_back(*object);
    }

    ScrolledPanel* Container() const { return _container.Get(); }
    const std::vector<engine::Ref<engine::GameObject>>& Children() const { return _children; }
    bool IsInitialized() const { return _isInitialized; }

    // The container's active direct children, in sibling order.
    void RefreshChildren() {
        _children.clear();
        engine::RectTransform* container = _containerTransform.Get();
        if (container == nullptr)
            return;
        const engine::Transform& parent = container->transform();
        for (std::size_t i = 0; i < parent.childCount(); ++i) {
            engine::GameObject& child = parent.GetChild(i).gameObject();
            if (child.activeSelf())
                _children.emplace_back(child);
        }
    }

protected:
    int _prewarmCount = 5;
    engine::Ref<ScrolledPanel> _container;
    engine::Ref<engine::RectTransform> _containerTransform;
    engine::Ref<TElement> _listElementCache;
    std::vector<engine::Ref<engine::GameObject>> _children;
    std::shared_ptr<ScrolledListItemFactory> _itemFactory;
    bool _isInitialized = false;
};

} // namespace Ostrel
