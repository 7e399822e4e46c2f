// A list that keeps rows only for the elements in view and recycles them as
// the player scrolls.
#pragma once

#include "Engine/Core/Math.h"
#include "Engine/Ui/ScrollRect.h"
#include "Sources/Features/ObjectPool/Services/PersistentObjectPoolService.h"
#include "Sources/Features/Ui/ScrollLists/ScrolledList.h"

#include <algorithm>
#include <cmath>

namespace Ostrel {

// Rows all have the template's height h; row i sits at local y = -h x i and
// the container's anchored y is the distance scrolled from the top. The rows
// of elements first .. last - 1 exist, in order: one row above the first
// fully visible one and as many as fit into the viewport below it.
template <typename T>
class ScrollListPooled : public ScrolledList<T, ScrolledListElement<T>> {
    using Base = ScrolledList<T, ScrolledListElement<T>>;

public:
    void Inject(engine::InjectContext& context) override {
        Base::Inject(context);
        // The pool service is optional: when none is found the pointer is null and Init skips the
        // prewarm.
        _objectPoolService = context.container().template TryResolve<PersistentObjectPoolService>();
    }
    // Has to come before Init to have an effect, as Init is where the service is used.
    void SetObjectPoolService(PersistentObjectPoolService* service) { _objectPoolService = service; }

    void Init() override {
        if (this->_isInitialized)
            return;
        Base::Init();
        // Base::Init may leave the list uninitialised; this stops the set-up, and a later call can
        // try again.
        if (!this->_isInitialized)
            return;
        // Elements added before Init are dropped.
        _elements.clear();
        ScrolledListElement<T>* rowTemplate = this->_listElementCache.Get();
        const engine::RectTransform* templateRect =
            rowTemplate->gameObject().template GetComponent<engine::RectTransform>();
        const engine::Rect rect = templateRect != nullptr ? templateRect->rect() : engine::Rect{};
        _childWidth = rect.width;
        _childHeigth = rect.height;
        if (_childHeigth <= 0.0f) {
            // Rows could not be placed nor counted: the list stays empty.
            this->runtime().log().Error(Base::kLogSource, "list '{}': its row height {} is not positive",
                                        this->gameObject().name(), _childHeigth);
        } else if (this->transform().childCount() > 0) {
            const auto* viewport =
                this->transform().GetChild(0).gameObject().template GetComponent<engine::RectTransform>();
            if (viewport != nullptr) {
                _height = viewport->rect().height;
                // Rounded up so that a partly visible row counts: a viewport 450 high with rows of
                // 100 gives 5. Without a viewport to measure, _count stays 10 and _height 0.
                _count = engine::math::CeilToInt(_height / _childHeigth);
            }
        }
        // The event's value is ignored; the scroll distance is read from the container instead.
        if (auto* scrollRect = this->gameObject().template GetComponent<engine::ScrollRect>())
            scrollRect->onValueChanged().Connect(*this, [this](glm::vec2 /*value*/) { UpdateChildren(); });
        if (_objectPoolService != nullptr)
            _objectPoolService->Prewarm(rowTemplate->gameObject(), this->_prewarmCount);
    }

    // Only the data: rows follow from UpdateChildren.
    void AddElement(const T& element) override { _elements.push_back(element); }

    void UpdateList(std::span<const T> elements) override {
        Base::UpdateList(elements);
        UpdateContainerSize();
    }

    // Rows must go along with the data. UpdateChildren compares indices only, so rows left in
    // place would keep showing old elements when the new range is the same.
    void CacheAndClearPanel() override {
        RemoveAllChildren();
        _elements.clear();
    }

    // Sized for all elements, not just the rows that exist: 20 rows of 100 give 2000. The rows are
    // then matched to the new count.
    void UpdateContainerSize() {
        if (engine::RectTransform* container = this->_containerTransform.Get())
            container->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical,
                                                 _childHeigth * static_cast<float>(_elements.size()));
        UpdateChildren();
    }

    void UpdateChildren() {
        if (const engine::RectTransform* container = this->_containerTransform.Get())
            UpdateChildren(container->anchoredPosition().y);
    }

    // Turns the old range of rows into the new one, touching only the difference where they meet.
    // With rows of 100, _count 5 and 20 elements, a scroll of 250 gives scrolledRows 3, first 2
    // and last 8: rows 2 to 7 exist, the viewport from 250 to 700 covers 2 to 6, and row 7 is
    // spare. At 0 the rows are 0 to 4.
    void UpdateChildren(float scrolledY) {
        if (!this->_isInitialized || _childHeigth <= 0.0f)
            return;
        const int n = static_cast<int>(_elements.size());
        const int scrolledRows = engine::math::CeilToInt(scrolledY / _childHeigth);
        // The engine's clamp tests the minimum first: an empty list gives 0 at the top, -1 below it.
        const int first = engine::math::Clamp(scrolledRows - 1, 0, n - 1);
        const int last = engine::math::Clamp(_count + scrolledRows, 0, n);
        // The ranges do not touch, as after a long jump, so no row can be kept. RemoveAllChildren
        // resets the range, hence the new bounds are stored after it.
        if (first > _last || last < _first) {
            RemoveAllChildren();
            _first = first;
            _last = last;
            for (int i = first; i < last; ++i)
                AddChild(i, -1);
            return;
        }
        // The front is handled before the back. An empty list scrolled down leaves _first at -1;
        // when elements arrive and it goes to 0, the removal must find no rows yet, or it would
        // take the new row 0.
        if (first != _first) {
            // Counting down while inserting at index 0 keeps the rows ascending: going from 5 to 2
            // adds 4, 3, then 2.
            for (int i = _first - 1; i >= first; --i)
                AddChild(i, 0);
            for (int i = _first; i < first; ++i)
                RemoveChildFirst();
            _first = first;
        }
        if (last > _last) {
            for (int i = _last; i < last; ++i)
                AddChild(i, -1);
        } else {
            for (int i = last; i < _last; ++i)
                RemoveChildLast();
        }
        _last = last;
    }

    // Row `id` (counted from 1) at the top of the viewport for align 0, its
    // bottom at the viewport's bottom for align 1.
    void ScrollTo(int id, float align) {
        engine::RectTransform* container = this->_containerTransform.Get();
        if (container == nullptr)
            return;
        const float h = _childHeigth;
        const float a = engine::math::Clamp01(align);
        const float top = h * static_cast<float>(id - 1);
        // Blends linearly between the two alignments. For row 8 of height 100 in a viewport of
        // 450, align 0 gives 700, 1 gives 350 and 0.5 gives 525. Row 2 with align 1 gives -250,
        // which is raised to 0 below.
        const float y = top + a * (h * static_cast<float>(id) - _height - top);
        container->SetAnchoredPosition({container->anchoredPosition().x, std::max(y, 0.0f)});
        UpdateChildren();
    }

    // A childIndex of -1 appends; other values insert there, capped at the end. _children must
    // stay in data order, since RemoveChildFirst and RemoveChildLast go by position alone.
    void AddChild(int dataIndex, int childIndex) {
        engine::RectTransform* container = this->_containerTransform.Get();
        if (_templateTransform.Get() == nullptr && this->_listElementCache.Get() != nullptr)
            _templateTransform = engine::Ref<engine::GameObject>(this->_listElementCache.Get()->gameObject());
        // Also catches the index -1 that an empty list scrolled down asks for.
        if (container == nullptr || dataIndex < 0 || dataIndex >= static_cast<int>(_elements.size()))
            return;
        engine::GameObject* object = this->_itemFactory->GetOrCreate();
        auto* row = object != nullptr ? object->template GetComponent<ScrolledListElement<T>>() : nullptr;
        if (row == nullptr)
            return;
        object->SetActive(true);
        row->SetData(_elements[static_cast<std::size_t>(dataIndex)], container->transform());
        auto& children = this->_children;
        if (childIndex == -1)
            children.emplace_back(*object);
        else
            children.emplace(children.begin() + std::min<std::ptrdiff_t>(childIndex, std::ssize(children)),
                             *object);
        const engine::GameObject* templateObject = _templateTransform.Get();
        const glm::vec3 templatePosition =
            templateObject != nullptr ? templateObject->transform().localPosition() : glm::vec3(0.0f);
        // Set after SetData, which is handed the container, so that this position is the final
        // one. Row 3 of height 100 lands at -300; x and z are the template's.
        object->transform().SetLocalPosition(
            {templatePosition.x, -_childHeigth * static_cast<float>(dataIndex), templatePosition.z});
    }

    void RemoveChildFirst() {
        if (this->_children.empty())
            return;
        GiveBack(this->_children.front());
        this->_children.erase(this->_children.begin());
    }
    void RemoveChildLast() {
        if (this->_children.empty())
            return;
        GiveBack(this->_children.back());
        this->_children.pop_back();
    }
    void RemoveAllChildren() {
        for (const engine::Ref<engine::GameObject>& child : this->_children)
            GiveBack(child);
        this->_children.clear();
        _first = 0;
        _last = 0;
    }

    int first() const { return _first; }
    int last() const { return _last; }
    int count() const { return _count; }
    const std::vector<T>& elements() const { return _elements; }

protected:
    std::vector<T> _elements;
    float _childWidth = 0.0f;
    float _childHeigth = 0.0f; // NOLINT(readability-identifier-naming): the design's spelling
    int _first = 0;
    int _last = 0;
    int _count = 10;
    float _height = 0.0f;
    engine::Ref<engine::GameObject> _templateTransform; // the template's object, whose transform places rows
    PersistentObjectPoolService* _objectPoolService = nullptr;

private:
    // Counterpart of GetOrCreate in AddChild; a row whose object is already gone is skipped.
    void GiveBack(const engine::Ref<engine::GameObject>& child) {
        if (engine::GameObject* object = child.Get())
            this->_itemFactory->Destroy(*object);
    }
};

} // namespace Ostrel
