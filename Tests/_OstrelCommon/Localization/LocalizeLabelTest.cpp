/*
 * Checks that a localizer component writes the service's text into the label on the same object
 * and rewrites it when the language changes. A localizer needs its code, then the service through
 * Init, then one frame of the runtime before the label shows a text; Make runs these steps for the
 * in-memory FakeLabel. Two tests use the toolkit's canvas label instead, to check that the label
 * interface maps onto it.
 */
#include "_OstrelCommon/Scripts/Localization/LocalizeLabel.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Ui/RectTransform.h"
#include "Tests/_OstrelCommon/Localization/LocalizationFixture.h"
#include "_OstrelCommon/Scripts/Ui/UiTextLabel.h"

#include <gtest/gtest.h>

#include <string>

namespace Ostrel::Common {
namespace {

// Draws nothing: its setters just store, so a test reads back exactly what the localizer wrote.
class FakeLabel final : public engine::Cloneable<FakeLabel>, public ITextLabel {
public:
    FakeLabel() = default;
    FakeLabel(Kind kind, std::string text, TextAlignment alignment)
        : kind_(kind)
        , text_(std::move(text))
        , alignment_(alignment) {}

    Kind LabelKind() const override { return kind_; }
    std::string Text() const override { return text_; }
    void SetText(std::string text) override { text_ = std::move(text); }
    TextAlignment Alignment() const override { return alignment_; }
    void SetAlignment(TextAlignment alignment) override { alignment_ = alignment; }
    bool IsRightToLeft() const override { return rightToLeft_; }
    void SetRightToLeft(bool value) override { rightToLeft_ = value; }

private:
    Kind kind_ = Kind::PlainUi;
    std::string text_;
    TextAlignment alignment_ = TextAlignment::TopLeft;
    bool rightToLeft_ = false;
};

class LocalizeLabelTest : public ::testing::Test, protected test::LocalizationFixture {
protected:
    // Make and the tests reach through serviceSlot, which is empty until a service has been built.
    LocalizeLabelTest() { Service(); }

    // A label object with a localizer, started by one frame.
    std::pair<FakeLabel*, LocalizeLabel*> Make(ITextLabel::Kind kind, std::string text, std::string code,
                                               TextAlignment alignment = TextAlignment::Left) {
        engine::GameObject& object = runtime_.CreateGameObject("Label");
        auto& label = object.AddComponent<FakeLabel>(kind, std::move(text), alignment);
        auto& localizer = object.AddComponent<LocalizeLabel>();
        // The code and the service must be in place before the step, because that frame starts the
        // component and fills the label.
        localizer._localizeCode = std::move(code);
        localizer.Init(*serviceSlot);
        runtime_.Step(0.016f);
        // Both pointers belong to the runtime's object and are valid until that object is
        // destroyed.
        return {&label, &localizer};
    }

    // As a member of the derived class it is destroyed before the fixture base, so the labels'
    // runtime ends while the service still exists.
    engine::Runtime runtime_;
};

TEST_F(LocalizeLabelTest, CodeStringsJoinCodesAndQuotedLiterals) {
    auto [label, localizer] = Make(ITextLabel::Kind::PlainUi, "", R"(DUP + " " + LINES+"""x y""")");
    // DUP gives "first", the quoted blank is kept, LINES gives "A", a line break and "B", and the
    // last literal adds "x y". Blanks around the plus signs are dropped, and the tripled quotes
    // leave no quote in the result.
    EXPECT_EQ(label->Text(), "first A\nBx y");
    localizer->SetLocalizedText("MISSING");
    EXPECT_EQ(label->Text(), "[no code]MISSING");
}

TEST_F(LocalizeLabelTest, AnEmptyCodeStringTakesTheLabelsTextAsTheCode) {
    auto [label, localizer] = Make(ITextLabel::Kind::PlainUi, "LEVEL_NUM", "");
    EXPECT_EQ(label->Text(), "Level {0}");
    serviceSlot->CurrentLanguage(Language::PL);
    EXPECT_EQ(label->Text(), "Poziom {0}") << "the code was remembered and the label follows the language";
    EXPECT_EQ(localizer->_localizeCode, "LEVEL_NUM");
}

TEST_F(LocalizeLabelTest, AnEmptyTextKeepsTheLabelsPreviousText) {
    auto [label, localizer] = Make(ITextLabel::Kind::PlainUi, "kept", "LEVEL_NUM");
    // The code string is a pair of quotes, an empty literal, so the joined text is empty. The
    // label keeps "Level {0}", which had replaced "kept" when the localizer started.
    localizer->SetLocalizedText(R"("")");
    EXPECT_EQ(label->Text(), "Level {0}");
}

TEST_F(LocalizeLabelTest, RichLabelsMirrorTheirAlignmentUnderArabic) {
    // The three labels follow one service, so a single language change tests them together: a rich
    // label to be mirrored, a centred one with no side to swap, and a plain one.
    auto [left, leftLocalizer] = Make(ITextLabel::Kind::RichUi, "", "LEVEL_NUM", TextAlignment::Left);
    auto [centred, centredLocalizer] = Make(ITextLabel::Kind::Rich3D, "", "LEVEL_NUM", TextAlignment::Center);
    auto [plain, plainLocalizer] = Make(ITextLabel::Kind::PlainUi, "", "LEVEL_NUM", TextAlignment::Left);

    serviceSlot->CurrentLanguage(Language::AR);
    EXPECT_EQ(left->Alignment(), TextAlignment::Right);
    EXPECT_TRUE(left->IsRightToLeft());
    EXPECT_EQ(centred->Alignment(), TextAlignment::Center);
    EXPECT_TRUE(centred->IsRightToLeft());
    EXPECT_EQ(plain->Alignment(), TextAlignment::Left) << "plain labels keep their alignment";
    EXPECT_EQ(left->Text(), "عربى {0}");

    serviceSlot->CurrentLanguage(Language::en_US);
    // Leaving Arabic brings back the alignment the label started with, so the mirroring must not
    // be lasting.
    EXPECT_EQ(left->Alignment(), TextAlignment::Left);
    EXPECT_FALSE(left->IsRightToLeft());
}

TEST_F(LocalizeLabelTest, TheToolkitsCanvasLabelIsLocalizedThroughTheInterface) {
    struct Case {
        bool richText;
        ITextLabel::Kind kind;
        engine::TextAlignment underArabic;
    };
    for (const Case& c : {Case{true, ITextLabel::Kind::RichUi, engine::TextAlignment::BottomRight},
                          Case{false, ITextLabel::Kind::PlainUi, engine::TextAlignment::BottomLeft}}) {
        engine::GameObject& object = runtime_.CreateGameObject("Label");
        object.AddComponent<engine::RectTransform>();
        auto& label = object.AddComponent<UiTextLabel>();
        engine::TextStyle style = label.style();
        // This flag decides which kind the label reports, and with it whether Arabic mirrors the
        // label.
        style.richText = c.richText;
        style.alignment = engine::TextAlignment::BottomLeft;
        label.SetStyle(style);
        auto& localizer = object.AddComponent<LocalizeLabel>();
        localizer._localizeCode = "LEVEL_NUM";
        localizer.Init(*serviceSlot);
        runtime_.Step(0.016f);

        EXPECT_EQ(label.LabelKind(), c.kind);
        EXPECT_EQ(label.text(), "Level {0}") << "the toolkit label holds the localized text";
        serviceSlot->CurrentLanguage(Language::AR);
        EXPECT_EQ(label.text(), "عربى {0}");
        EXPECT_EQ(label.alignment(), c.underArabic);
        EXPECT_EQ(label.rightToLeft(), c.richText) << "only rich labels turn right to left";
        serviceSlot->CurrentLanguage(Language::en_US);
        EXPECT_EQ(label.alignment(), engine::TextAlignment::BottomLeft);
        EXPECT_FALSE(label.rightToLeft());
        // The label goes before the next case runs, so it no longer follows the language changes
        // made there.
        runtime_.DestroyImmediate(object);
    }
}

TEST_F(LocalizeLabelTest, TheToolkitsCanvasLabelKeepsAJustifiedAlignmentItCannotDraw) {
    engine::GameObject& object = runtime_.CreateGameObject("Label");
    object.AddComponent<engine::RectTransform>();
    auto& label = object.AddComponent<UiTextLabel>();
    // The alignment is set through the interface and read both there and from the toolkit label,
    // because the two may differ.
    ITextLabel& asText = label;
    asText.SetAlignment(TextAlignment::Justified);
    EXPECT_EQ(asText.Alignment(), TextAlignment::Justified);
    // The toolkit label falls back to TopLeft for drawing while the interface still reports
    // Justified, so a caller reads back what it set.
    EXPECT_EQ(label.alignment(), engine::TextAlignment::TopLeft);
    asText.SetAlignment(TextAlignment::MidlineRight);
    // Setting an alignment the toolkit can draw must also replace the remembered Justified, after
    // which both sides agree again.
    EXPECT_EQ(asText.Alignment(), TextAlignment::MidlineRight);
    EXPECT_EQ(label.alignment(), engine::TextAlignment::MidlineRight);
}

TEST_F(LocalizeLabelTest, ADestroyedOrRestartedLabelNoLongerFollowsTheLanguage) {
    auto [label, localizer] = Make(ITextLabel::Kind::PlainUi, "", "LEVEL_NUM");
    // A restart ends the subscription but leaves the text, so the label still shows English after
    // the switch to Polish.
    localizer->OnGameRestart();
    serviceSlot->CurrentLanguage(Language::PL);
    EXPECT_EQ(label->Text(), "Level {0}");

    auto [other, otherLocalizer] = Make(ITextLabel::Kind::PlainUi, "", "LEVEL_NUM");
    runtime_.DestroyImmediate(otherLocalizer->gameObject());
    // The count covers both labels: the first left the list at the restart, the second when its
    // object was destroyed. A listener left behind would be called on a destroyed component by the
    // next line.
    EXPECT_EQ(serviceSlot->OnLanguageChange.ListenersCount(), 0u);
    EXPECT_NO_THROW(serviceSlot->CurrentLanguage(Language::en_US));
}

// The swap goes one way. Left variants become their Right counterparts within the same row, but
// Right stays Right, so a second mirroring cannot bring Left back.
TEST_F(LocalizeLabelTest, MirroringSwapsOnlyLeftToRight) {
    EXPECT_EQ(MirrorAlignment(TextAlignment::TopLeft), TextAlignment::TopRight);
    EXPECT_EQ(MirrorAlignment(TextAlignment::BaselineLeft), TextAlignment::BaselineRight);
    EXPECT_EQ(MirrorAlignment(TextAlignment::CaplineLeft), TextAlignment::CaplineRight);
    EXPECT_EQ(MirrorAlignment(TextAlignment::Right), TextAlignment::Right);
    EXPECT_EQ(MirrorAlignment(TextAlignment::Justified), TextAlignment::Justified);
}

} // namespace
} // namespace Ostrel::Common
