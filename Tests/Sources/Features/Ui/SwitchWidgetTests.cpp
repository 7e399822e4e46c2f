/*
 * Tests a switch that steps through a list of texts, the row of dots that goes with it, the
 * language switch built on both, and the text of the credits label. The fixture wires the label
 * and the dots by hand and records each index the switch raises as a change, so a test can tell a
 * move from a mere selection. The language tests add a widget that ties the switch and the dots to
 * the localization service. The credits tests need no engine objects and compare plain strings.
 */
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"
#include "Sources/Features/Ui/Settings/CreditsLabel.h"
#include "Sources/Features/Ui/Settings/LanguageSwitchWidget.h"
#include "Sources/Features/Ui/Widgets/SwitchWidget.h"
#include "Tests/_OstrelCommon/Localization/LocalizationFixture.h"
#include "_OstrelCommon/Scripts/Ui/UiTextLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Ostrel {
namespace {

using Common::Language;

// A switch with its label and a row of dots, on one engine instance.
class SwitchWidgetTest : public ::testing::Test {
protected:
    // The label and the localization service are in place before a test calls Setup, because Setup
    // writes the label. Changed is registered here, so changes_ covers everything a test does.
    SwitchWidgetTest() {
        runtime_.log().AddSink(logSink_);
        engine::GameObject& root = runtime_.CreateGameObject("Switch");
        root.AddComponent<engine::RectTransform>();
        engine::GameObject& labelObject = runtime_.CreateGameObject("Label");
        labelObject.transform().SetParent(&root.transform());
        labelObject.AddComponent<engine::RectTransform>();
        label_ = &labelObject.AddComponent<Common::UiTextLabel>();
        widget_ = &root.AddComponent<SwitchWidget>();
        widget_->label = label_;
        widget_->Init(localization_.Service());
        widget_->onChange.Add({this, &SwitchWidgetTest::Changed});

        engine::GameObject& dotsObject = runtime_.CreateGameObject("Dots");
        dotsObject.AddComponent<engine::RectTransform>();
        engine::GameObject& dotTemplate = runtime_.CreateGameObject("Dot");
        dotTemplate.transform().SetParent(&dotsObject.transform());
        dotTemplate.AddComponent<engine::RectTransform>();
        dots_ = &dotsObject.AddComponent<ListDotsWidget>();
        dots_->dotTemplate = &dotTemplate.AddComponent<engine::Image>();
    }

    void Changed(int index) { changes_.push_back(index); }
    int Errors(std::string_view source) const {
        // Counts errors only, and only those of the given source, so other messages in the same
        // log don't disturb the expected number.
        return static_cast<int>(std::count_if(logSink_->records().begin(), logSink_->records().end(),
                                              [source](const engine::LogRecord& record) {
                                                  return record.level == engine::LogLevel::Error &&
                                                         record.source == source;
                                              }));
    }

    // Declared first and so destroyed last among the members; the raw pointers below refer to
    // components that live in this engine instance.
    engine::Runtime runtime_;
    std::shared_ptr<engine::RecordingLogSink> logSink_ = std::make_shared<engine::RecordingLogSink>();
    Common::test::LocalizationFixture localization_;
    Common::UiTextLabel* label_ = nullptr;
    SwitchWidget* widget_ = nullptr;
    ListDotsWidget* dots_ = nullptr;
    std::vector<int> changes_;
};

TEST_F(SwitchWidgetTest, MovesWrapAroundAndRaiseOneChangeEach) {
    widget_->Setup({"OFF", "ON"}, 0);
    EXPECT_EQ(label_->Text(), "OFF");
    widget_->Move(+1);
    EXPECT_EQ(label_->Text(), "ON");
    widget_->Move(+1);
    widget_->Move(-1);
    // From 0, +1 gives 1, the next +1 gives 2 and wraps to 0, and -1 wraps back to 1. Setup adds
    // no entry of its own.
    EXPECT_EQ(changes_, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(widget_->CurrentIndex(), 1);
}

TEST_F(SwitchWidgetTest, IndicesWrapBothWays) {
    widget_->Setup({"LOW", "MEDIUM", "HIGH"}, 0);
    // With three options, -1 + 3 = 2, 3 - 3 = 0, 5 - 3 = 2 and -4 + 6 = 2. The -4 matters because
    // a plain % 3 would leave -1 in C++; the last pair is already in range.
    const std::vector<std::pair<int, int>> cases = {{-1, 2}, {3, 0}, {5, 2}, {-4, 2}, {1, 1}};
    for (const auto& [index, wrapped] : cases)
        EXPECT_EQ(widget_->ClampIndex(index), wrapped) << index;
}

TEST_F(SwitchWidgetTest, SelectWrapsAndRaisesNoChange) {
    widget_->Setup({"LOW", "MEDIUM", "HIGH"}, 0);
    widget_->Select(5, true);
    EXPECT_EQ(widget_->CurrentIndex(), 2);
    EXPECT_EQ(label_->Text(), "HIGH");
    EXPECT_TRUE(changes_.empty());
}

TEST_F(SwitchWidgetTest, SetupRaisesTheStartIndexBeforeTheLabelIsWritten) {
    std::vector<int> setups;
    struct Owner {
        SwitchWidget* widget;
        std::vector<int>* setups;
        void OnSetup(int index) {
            setups->push_back(index);
            widget->Select(2, true);
        }
    } owner{widget_, &setups};
    // The callback selects 2 while Setup is still running with start index 0. The label has to be
    // written from the index as it stands after the callback; written from Setup's own argument it
    // would read LOW. The single entry in setups also shows that Select does not raise onSetup
    // again.
    widget_->onSetup.Add({&owner, &Owner::OnSetup});
    widget_->Setup({"LOW", "MEDIUM", "HIGH"}, 0);
    EXPECT_EQ(setups, std::vector<int>{0});
    EXPECT_EQ(label_->Text(), "HIGH");
}

TEST_F(SwitchWidgetTest, ALocalizedLabelFollowsTheLanguageAndKeepsItsIndex) {
    // Set before Setup, so the options are taken as localization keys from the first label on. A
    // language change then has to write the label again without moving the index.
    widget_->localizeLabel = true;
    widget_->Setup({"DUP", "LEVEL_NUM"}, 0);
    EXPECT_EQ(label_->Text(), "first");
    localization_.serviceSlot->CurrentLanguage(Language::PL);
    EXPECT_EQ(label_->Text(), "pierwszy");
    EXPECT_EQ(widget_->CurrentIndex(), 0);
}

TEST_F(SwitchWidgetTest, WithoutOptionsNothingMovesAndOneErrorIsLogged) {
    // An empty list leaves nothing to wrap an index into, so the index stays 0 and the label
    // empty. The one expected error is the total for all four calls, not one for each.
    widget_->Setup({}, 0);
    widget_->Move(+1);
    widget_->Select(3, true);
    widget_->Move(-1);
    EXPECT_EQ(widget_->CurrentIndex(), 0);
    EXPECT_EQ(label_->Text(), "");
    EXPECT_TRUE(changes_.empty());
    EXPECT_EQ(Errors(SwitchWidget::kLogSource), 1);
}

TEST_F(SwitchWidgetTest, DotsGrowAndHideAndHighlightOne) {
    // Shrinking from 5 to 3 keeps the two spare dots and only deactivates them, so DotCount stays
    // 5 and dots 3 and 4 are hidden.
    dots_->Setup(5);
    dots_->Setup(3);
    ASSERT_EQ(dots_->DotCount(), 5);
    EXPECT_FALSE(dots_->dotTemplate->gameObject().activeSelf());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(dots_->Dot(i)->gameObject().activeSelf(), i < 3) << i;

    // The index is matched against all dots that exist, not just the three shown: 4 colours a
    // hidden dot and leaves the visible ones inactive.
    dots_->Select(4);
    EXPECT_EQ(dots_->Dot(4)->color, dots_->activeColor);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dots_->Dot(i)->color, dots_->inactiveColor) << i;

    // The two ends differ: an index below zero highlights dot 0, while one past the last dot
    // highlights none. Neither wraps as the switch does.
    dots_->Select(-1);
    EXPECT_EQ(dots_->Dot(0)->color, dots_->activeColor);
    dots_->Select(7);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(dots_->Dot(i)->color, dots_->inactiveColor) << i;
}

// Puts the language widget on an object of its own, so a test can destroy it and keep the switch
// and the dots. Init is left to each test, which first sets the language it wants to start from.
class LanguageSwitchTest : public SwitchWidgetTest {
protected:
    LanguageSwitchTest() {
        engine::GameObject& object = runtime_.CreateGameObject("Language");
        language_ = &object.AddComponent<LanguageSwitchWidget>();
        language_->switchWidget = widget_;
        language_->dots = dots_;
    }
    LanguageSwitchWidget* language_ = nullptr;
};

TEST_F(LanguageSwitchTest, ShowsTheCurrentLanguageAndStoresTheNextOne) {
    Common::LocalizationService& service = *localization_.serviceSlot;
    service.CurrentLanguage(Language::PL);
    language_->Init(service, {Language::en_US, Language::PL});
    EXPECT_EQ(label_->Text(), "POLSKI");
    EXPECT_EQ(dots_->DotCount(), 2);
    EXPECT_EQ(dots_->Dot(1)->color, dots_->activeColor);

    // PL is option 1 of 2, so the move goes to 2 and wraps to option 0, en_US. The choice must
    // reach the service, the store, the label and the dots.
    widget_->Move(+1);
    EXPECT_EQ(service.CurrentLanguage(), Language::en_US);
    // The language is stored as the integer of its enum value; the fallback -1 would show that
    // nothing was saved under the key.
    EXPECT_EQ(localization_.store.GetInt(Common::LocalizationService::saveKey, -1),
              static_cast<int>(Language::en_US));
    EXPECT_EQ(label_->Text(), "ENGLISH US");
    EXPECT_EQ(dots_->Dot(0)->color, dots_->activeColor);
}

TEST_F(LanguageSwitchTest, AnUnlistedLanguageShowsTheFirstOption) {
    Common::LocalizationService& service = *localization_.serviceSlot;
    // AR is not among the options passed to Init, so the switch falls back to index 0. That must
    // not be written to the service, or opening the settings would change the player's language.
    service.CurrentLanguage(Language::AR);
    language_->Init(service, {Language::en_US, Language::PL});
    EXPECT_EQ(widget_->CurrentIndex(), 0);
    EXPECT_EQ(label_->Text(), "ENGLISH US");
    EXPECT_EQ(service.CurrentLanguage(), Language::AR) << "showing is not choosing";
}

TEST_F(LanguageSwitchTest, ADestroyedSwitchViewHearsNoMoreLanguageChanges) {
    Common::LocalizationService& service = *localization_.serviceSlot;
    service.CurrentLanguage(Language::en_US);
    language_->Init(service, {Language::en_US, Language::PL});
    runtime_.Destroy(language_->gameObject());
    // The step lets the destruction take effect before the language changes. A widget still
    // listening would then move the switch to index 1, the place of PL.
    runtime_.Step(0.02f);
    service.CurrentLanguage(Language::PL);
    EXPECT_EQ(widget_->CurrentIndex(), 0);
    widget_->Move(+1);
    EXPECT_EQ(service.CurrentLanguage(), Language::PL) << "the switch no longer changes the language";
}

// getline drops the line ends and yields no empty line after a final one, so "A\nB\n" becomes two
// lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

TEST(CreditsLabel, APrefixAndTwoNamesAreThreeLines) {
    engine::Random random(3);
    CreditsConfig config;
    config.prefix = "Made by";
    config.people = {"A", "B"};
    EXPECT_EQ(CreditsLabel::BuildText(config, random), "Made by\nA\nB\n");
    config.suffix = "Thanks";
    // An empty prefix must leave out its whole line, not write a blank one; the text then starts
    // with the first name.
    config.prefix.clear();
    EXPECT_EQ(CreditsLabel::BuildText(config, random), "A\nB\nThanks\n");
}

TEST(CreditsLabel, RandomOrderWritesEachNameOnce) {
    CreditsConfig config;
    config.randomOrder = true;
    // Listed in sorted order on purpose: the lines are sorted before they are compared with this
    // list, so a missing or repeated name fails whatever order was drawn.
    config.people = {"A", "B", "C", "D", "E"};
    std::set<std::string> orders;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random random(seed);
        const std::string text = CreditsLabel::BuildText(config, random);
        std::vector<std::string> lines = Lines(text);
        std::sort(lines.begin(), lines.end());
        EXPECT_EQ(lines, config.people) << text;
        orders.insert(text);
    }
    // Only asks that 20 seeds give at least two different texts, so the test doesn't depend on the
    // order a certain seed draws.
    EXPECT_GT(orders.size(), 1U) << "the order changes with the seed";
}

} // namespace
} // namespace Ostrel
