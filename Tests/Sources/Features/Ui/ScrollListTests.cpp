/*
 * Exercises scroll lists that show integer rows, the factory that supplies the rows, its
 * installer, and the helper that scrolls an item into view. The fixture builds a list object,
 * viewport, content and row template, runs one frame and returns the list. A test then loads data,
 * moves the window through the list's own calls or the scroll rect's event, and reads the row
 * values back in child order. The list and the tests share one factory and the content's rect, so
 * row reuse and the content's height and offset can be checked from outside.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Di/DiContainer.h"
#include "Engine/Tween/TweenRunner.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/ScrollRect.h"
#include "Sources/Features/Ui/ScrollLists/ScrollListPooled.h"
#include "Sources/Features/Ui/ScrollLists/ScrollViewUtils.h"
#include "Sources/Features/Ui/ScrollLists/ScrolledList.h"
#include "Sources/Features/Ui/ScrollLists/ScrolledListItemFactory.h"
#include "Sources/Features/Ui/ScrolledListInstaller.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

namespace Ostrel {
namespace {

// Seconds per simulated frame.
constexpr float kFrame = 0.02f;

// A row that remembers whether the factory initialised it before its first data.
class IntRow final : public engine::Cloneable<IntRow, ScrolledListElement<int>> {
public:
    void Init() override {
        // The base set-up runs first, so the flag is raised only once it has returned.
        ScrolledListElement<int>::Init();
        initialised = true;
    }
    void SetData(const int& data, engine::Transform& parent) override {
        // A snapshot taken before the base call. The live flag could still turn true later, so
        // only this copy tells that Init came before the data.
        initialisedBeforeData = initialised;
        ScrolledListElement<int>::SetData(data, parent);
    }
    bool initialised = false;
    bool initialisedBeforeData = false;
};

// The plain list names its row type as a template argument, while the pooled one names only the
// data type. In both cases the rows come from the template object that MakeList places under the
// content.
class IntList final : public engine::Cloneable<IntList, ScrolledList<int, IntRow>> {};
class PooledIntList final : public engine::Cloneable<PooledIntList, ScrollListPooled<int>> {};

engine::RectTransform& Rect(engine::GameObject& object, glm::vec2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    return rect;
}

// A list object whose first child is a 450-high viewport holding the row
// container, with an inactive-to-be row template of the given height.
class ScrollListTest : public ::testing::Test {
protected:
    // Leaves the list ready for LoadView. The row height is the parameter because the window size
    // and content height in the tests follow from it: 450 / 100 gives five rows, and 0 gives no
    // usable count.
    template <typename List>
    List& MakeList(float rowHeight) {
        engine::GameObject& listObject = runtime_.CreateGameObject("List");
        Rect(listObject, {300.0f, 450.0f});
        listObject.AddComponent<engine::ScrollRect>();
        engine::GameObject& viewport = runtime_.CreateGameObject("Viewport");
        viewport.transform().SetParent(&listObject.transform(), false);
        Rect(viewport, {300.0f, 450.0f});
        engine::GameObject& content = runtime_.CreateGameObject("Content");
        content.transform().SetParent(&viewport.transform(), false);
        // The content starts with no height, so any height a test reads later was set by the list.
        content_ = &Rect(content, {300.0f, 0.0f});
        content.AddComponent<ScrolledPanel>();
        engine::GameObject& row = runtime_.CreateGameObject("Row");
        row.transform().SetParent(&content.transform(), false);
        Rect(row, {300.0f, rowHeight});
        // The odd x and z let a test see that placed rows keep the template's values and that only
        // y changes.
        row.transform().SetLocalPosition({7.0f, 0.0f, 3.0f});
        row.AddComponent<IntRow>();
        auto& list = listObject.AddComponent<List>();
        // The factory is handed over before the first frame runs, so the list has it when that
        // frame reaches it.
        list.SetItemFactory(factory_);
        runtime_.Step(kFrame);
        return list;
    }

    // Reads the values in the order of the list's children, so comparisons check order as well as
    // content. Each child must be alive and carry an IntRow, since neither is tested before use.
    static std::vector<int> Shown(const std::vector<engine::Ref<engine::GameObject>>& children) {
        std::vector<int> shown;
        shown.reserve(children.size());
        for (const auto& child : children)
            shown.push_back(child.Get()->GetComponent<IntRow>()->DataCache());
        return shown;
    }
    // Half-open: Range(2, 8) yields 2 to 7. The last value must not be below the first, because a
    // negative difference cast to size_t becomes a huge size.
    static std::vector<int> Range(int first, int last) {
        std::vector<int> values(static_cast<std::size_t>(last - first));
        std::iota(values.begin(), values.end(), first);
        return values;
    }

    engine::Runtime runtime_;
    std::shared_ptr<engine::DiContainer> container_ = engine::DiContainer::Create("lists");
    // Built from container_, so it has to stay declared after it; members are initialised in
    // declaration order.
    std::shared_ptr<ScrolledListItemFactory> factory_ = std::make_shared<ScrolledListItemFactory>(container_);
    engine::RectTransform* content_ = nullptr;
    std::vector<int> twenty_ = Range(0, 20);
};

TEST_F(ScrollListTest, APooledListKeepsRowsOnlyForTheWindowInView) {
    auto& list = MakeList<PooledIntList>(100.0f);
    list.LoadView(twenty_);
    EXPECT_EQ(list.count(), 5) << "450 / 100, rounded up";
    // 20 rows of 100 each: the height covers all the data, not just the five rows that exist.
    EXPECT_FLOAT_EQ(content_->rect().height, 2000.0f);
    EXPECT_EQ(Shown(list.Children()), Range(0, 5));
    for (std::size_t i = 0; i < list.Children().size(); ++i) {
        const glm::vec3 position = list.Children()[i].Get()->transform().localPosition();
        EXPECT_EQ(position, glm::vec3(7.0f, -100.0f * static_cast<float>(i), 3.0f)) << i;
    }

    // The expected windows fit one rule: the first row is ceil(offset / height) - 1, six rows are
    // taken, and both ends are clipped to the data. An offset of 250 gives ceil(2.5) - 1 = 2 up to
    // 8, end excluded. An offset of 0 gives -1 up to 5, clipped to 0 up to 5.
    list.UpdateChildren(250.0f);
    EXPECT_EQ(Shown(list.Children()), Range(2, 8));
    EXPECT_EQ(list.first(), 2);
    EXPECT_EQ(list.last(), 8);
    // Kept by address, so that the check after scrolling back tells a reused row from a new one
    // with the same value.
    const engine::GameObject* rowTwo = list.Children().front().Get();

    list.UpdateChildren(0.0f);
    EXPECT_EQ(Shown(list.Children()), Range(0, 5));
    EXPECT_EQ(list.Children()[2].Get(), rowTwo) << "rows 1 and 0 came in front of the rows kept";

    // A jump past the window replaces every row.
    list.UpdateChildren(1200.0f);
    // 1200 is exactly the top of row 12, yet the window starts one row earlier: ceil(12) - 1 = 11.
    // It shares no row with the 0 to 4 shown before.
    EXPECT_EQ(Shown(list.Children()), Range(11, 17));
    EXPECT_TRUE(list.IsInitialized());
}

TEST_F(ScrollListTest, ScrollToPutsARowAtTheTopOrItsBottomAtTheViewportsBottom) {
    auto& list = MakeList<PooledIntList>(100.0f);
    list.LoadView(twenty_);
    // Rows count from 1 in this call. An alignment of 1 puts the bottom of row 20 at the
    // viewport's bottom, 20 * 100 - 450 = 1550, and an alignment of 0 puts the top of row 1 at
    // offset 0.
    list.ScrollTo(20, 1.0f);
    EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 1550.0f);
    // Six rows from 15 would run to 21, so the end is clipped to the 20 values and five rows
    // remain.
    EXPECT_EQ(Shown(list.Children()), Range(15, 20));
    list.ScrollTo(1, 0.0f);
    EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 0.0f);
    EXPECT_EQ(Shown(list.Children()), Range(0, 5));
    list.ScrollTo(4, 7.0f); // the alignment is clamped to 1
    EXPECT_FLOAT_EQ(content_->anchoredPosition().y, 0.0f) << "400 - 450 is kept at the top";
}

TEST_F(ScrollListTest, AnEmptyListAndOutOfRangeRowsShowNothing) {
    auto& list = MakeList<PooledIntList>(100.0f);
    list.LoadView({});
    list.UpdateChildren(300.0f);
    EXPECT_TRUE(list.Children().empty());
    list.LoadView(twenty_);
    // 20 is one past the last index and -1 one before the first; neither may add a child or
    // disturb the rows shown.
    list.AddChild(20, -1);
    list.AddChild(-1, 0);
    EXPECT_EQ(Shown(list.Children()), Range(0, 5));
    // Fewer values than fit in the window: the five rows shrink to two.
    list.UpdateList(std::vector<int>{1, 2});
    EXPECT_EQ(Shown(list.Children()), (std::vector<int>{1, 2}));
}

TEST_F(ScrollListTest, ARowHeightThatIsNotPositiveIsReportedAndDrawsNothing) {
    auto log = std::make_shared<engine::RecordingLogSink>();
    // Added before the list exists, so a report is caught whether it comes from the first frame or
    // from loading.
    runtime_.log().AddSink(log);
    auto& list = MakeList<PooledIntList>(0.0f);
    list.LoadView(twenty_);
    // Scrolling must also get through a height that cannot divide the viewport.
    list.ScrollTo(20, 1.0f);
    EXPECT_TRUE(list.Children().empty());
    EXPECT_TRUE(log->ContainsFrom("ScrolledList", "row height 0 is not positive"));
}

TEST_F(ScrollListTest, TheScrollRectsChangesMoveTheWindow) {
    auto& list = MakeList<PooledIntList>(100.0f);
    list.LoadView(twenty_);
    content_->SetAnchoredPosition({0.0f, 250.0f});
    // The emitted value does not match the offset: half of the 1550 scrollable units would be 775,
    // which starts at row 7. Expecting rows 2 to 7 shows that the window follows the content's
    // position and that the event only triggers the update.
    list.gameObject().GetComponent<engine::ScrollRect>()->onValueChanged().Emit({0.0f, 0.5f});
    EXPECT_EQ(Shown(list.Children()), Range(2, 8));
}

TEST_F(ScrollListTest, APlainListGivesItsRowsBackAndListsOnlyTheShownOnes) {
    auto& list = MakeList<IntList>(100.0f);
    // Two prewarmed rows and three shown values may leave only three rows beside the template. The
    // child count below would be higher if prewarmed or returned rows were not used again.
    list.SetPrewarmCount(2);
    list.LoadView(std::vector<int>{4, 5, 6});
    EXPECT_EQ(Shown(list.Children()), (std::vector<int>{4, 5, 6}));
    list.UpdateList(std::vector<int>{8});
    EXPECT_EQ(Shown(list.Children()), (std::vector<int>{8})) << "the rows given back are no longer listed";
    EXPECT_EQ(content_->transform().childCount(), 4u) << "the template and three rows, reused";
    for (const auto& child : list.Children()) {
        const IntRow* row = child.Get()->GetComponent<IntRow>();
        EXPECT_TRUE(row->initialisedBeforeData);
        EXPECT_EQ(child.Get()->transform().parent(), &content_->transform());
    }
    list.CacheAndClearPanel();
    EXPECT_TRUE(list.Children().empty());
}

TEST_F(ScrollListTest, AListWithoutARowTemplateIsReportedAndStaysInert) {
    auto log = std::make_shared<engine::RecordingLogSink>();
    runtime_.log().AddSink(log);
    // It has no viewport child and no content, so the list finds nowhere to put rows. Loading must
    // then report this and return without creating any.
    engine::GameObject& object = runtime_.CreateGameObject("Bare");
    auto& list = object.AddComponent<PooledIntList>();
    list.SetItemFactory(factory_);
    list.LoadView(twenty_);
    EXPECT_FALSE(list.IsInitialized());
    EXPECT_TRUE(list.Children().empty());
    EXPECT_TRUE(log->ContainsFrom("ScrolledList", "list 'Bare' has no row container"));
}

TEST_F(ScrollListTest, PrewarmedRowsAreHandedOutOldestFirstBeforeNewOnes) {
    engine::GameObject& parent = runtime_.CreateGameObject("Parent");
    engine::GameObject& row = runtime_.CreateGameObject("Row");
    row.transform().SetParent(&parent.transform(), false);
    row.AddComponent<IntRow>();
    row.SetActive(false);
    factory_->SetTemplate(row);
    // Prewarming nothing leaves the template as the only child.
    factory_->Prewarm(0);
    EXPECT_EQ(factory_->IdleCount(), 0u);
    EXPECT_EQ(parent.transform().childCount(), 1u);
    factory_->Prewarm(3);
    ASSERT_EQ(parent.transform().childCount(), 4u);
    // The addresses are collected up front because handing out a row changes the sibling order.
    std::vector<engine::GameObject*> prewarmed;
    for (std::size_t i = 1; i < 4; ++i)
        prewarmed.push_back(&parent.transform().GetChild(i).gameObject());
    // With template T and rows a, b, c, the children go from T a b c to T b c a, then T c a b,
    // then T a b c. The row just handed out is therefore at index 3 each time, and the template
    // stays at 0.
    for (engine::GameObject* expected : prewarmed) {
        engine::GameObject* handed = factory_->GetOrCreate();
        EXPECT_EQ(handed, expected);
        EXPECT_TRUE(handed->activeSelf());
        EXPECT_EQ(&parent.transform().GetChild(3).gameObject(), handed) << "moved to the last place";
    }
    // The three idle rows are used up, so this call clones the template, and the child count rises
    // from 4 to 5.
    engine::GameObject* fourth = factory_->GetOrCreate();
    EXPECT_EQ(parent.transform().childCount(), 5u);
    EXPECT_TRUE(fourth->GetComponent<IntRow>()->initialised);
}

TEST(ScrolledListInstallerTest, EveryListGetsItsOwnFactory) {
    auto container = engine::DiContainer::Create("core");
    container->Install<ScrolledListInstaller>();
    container->Build();
    // Resolving twice must give two objects. A factory holds one template and one set of idle
    // rows, so lists sharing it would mix their rows.
    const auto first = container->ResolveShared<ScrolledListItemFactory>();
    const auto second = container->ResolveShared<ScrolledListItemFactory>();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetOrCreate(), nullptr) << "no template yet";
}

TEST(ScrollViewUtilsTest, TheContentMovesUntilTheItemShowsAndStaysWhenItDoes) {
    struct Case {
        const char* name;
        float itemY; // the item's centre in the content; the item is 100 high, the viewport 400
        glm::vec4 offset;
        float moved; // of the content, in y
    };
    // The viewport spans -200 to 200 around its centre. An item centred at 250 reaches 300, so the
    // content goes down by 100; one at -230 reaches -280, so it goes up by 80. With the margin, an
    // item at 100 reaches 150 + 60 = 210 and the content goes down by 10.
    for (const Case& c : {Case{"inside", 0.0f, {}, 0.0f}, Case{"above", 250.0f, {}, -100.0f},
                          Case{"below", -230.0f, {}, 80.0f},
                          Case{"above with a margin", 100.0f, {0.0f, 0.0f, 0.0f, 60.0f}, -10.0f}}) {
        engine::Runtime runtime;
        engine::tween::TweenRunner tweens(runtime);
        engine::GameObject& view = runtime.CreateGameObject("View");
        Rect(view, {300.0f, 400.0f});
        auto& scrollRect = view.AddComponent<engine::ScrollRect>();
        engine::GameObject& content = runtime.CreateGameObject("Content");
        content.transform().SetParent(&view.transform(), false);
        scrollRect.content = Rect(content, {300.0f, 2000.0f});
        engine::GameObject& item = runtime.CreateGameObject("Item");
        item.transform().SetParent(&content.transform(), false);
        auto& itemRect = Rect(item, {300.0f, 100.0f});
        runtime.Step(kFrame);
        itemRect.SetAnchoredPosition({0.0f, c.itemY});
        // The helper moves the content, not the item, so the movement is measured on the content's
        // world position.
        const glm::vec3 before = content.transform().position();
        engine::tween::Tween tween = ScrollViewUtils::ScrollToIfNotVisible(
            tweens.manager(), scrollRect, itemRect, c.offset, 0.2f, engine::tween::Ease::Linear, true);
        EXPECT_TRUE(tween.IsActive()) << c.name << ": a tween runs whether or not it moves";
        // 20 frames make 0.4 s, twice the 0.2 passed to the call, so the end position is read.
        for (int i = 0; i < 20; ++i)
            runtime.Step(kFrame);
        EXPECT_NEAR(content.transform().position().y - before.y, c.moved, 1e-3f) << c.name;
        // y holds the lower edge and w the upper one, so their difference is the item's height,
        // unchanged by scrolling.
        const glm::vec4 bounds = ScrollViewUtils::GetRectTransformWorldBounds(itemRect);
        EXPECT_NEAR(bounds.w - bounds.y, 100.0f, 1e-3f) << c.name;
    }
}

} // namespace
} // namespace Ostrel
