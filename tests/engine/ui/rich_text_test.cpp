/*
 * Follows marked-up text from parsing to drawing: tags become styled characters, those are
 * measured, wrapped and aligned, and a UiText finally turns them into quads. The fixture's helpers
 * parse and measure with one shared atlas and one base style, so results from different calls can
 * be compared directly. Expected positions and box sizes are mostly derived from measured widths,
 * which keeps the tests free of exact font metrics. The last test goes through a canvas instead,
 * because it counts what the UI module builds.
 */
#include <gtest/gtest.h>

#include "engine/ui/rich_text.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/ui_text.h"

namespace eng::test {
namespace {

class RichText : public ::testing::Test {
protected:
    // A function-local static is built on the first call and then shared by all tests in this
    // binary, so a test must not rely on an atlas nobody has used yet.
    static GlyphAtlas& atlas() {
        static GlyphAtlas a;
        return a;
    }
    static std::vector<RichChar> Parse(std::string_view text) { return ParseRichText(text, style, atlas()); }
    static float Width(std::string_view text) { return MeasureTextWidth(text, style, atlas()); }
    // Keeps only the code points, so a test can compare what is shown without regard to colour,
    // size or font.
    static std::u32string Codes(std::string_view text) {
        std::u32string out;
        for (const RichChar& c : Parse(text))
            out += c.code;
        return out;
    }
    // Base style at size 40 in opaque white. Text outside any tag must come back to exactly these
    // values.
    static inline TextStyle style{40, Color{1, 1, 1, 1}, false};
};

TEST_F(RichText, FontsAreInstalled) {
    ASSERT_TRUE(atlas().HasFont(FontStyle::Regular));
    ASSERT_TRUE(atlas().HasFont(FontStyle::Bold));
    ASSERT_TRUE(atlas().HasFont(FontStyle::Icons));
    // Index 0 means "no such icon", so a real icon must never be given it.
    EXPECT_NE(atlas().IconIndex("play"), 0u);
    EXPECT_EQ(atlas().IconIndex("no-such-icon"), 0u);
}

TEST_F(RichText, TagsSetColourSizeAndBoldAndAreNotCharacters) {
    // The letters a to e are characters 0 to 4. The d sits inside all three tags, so it is both
    // bold and 80 high; the e follows the last closing tag and must be back at the base style.
    auto chars = Parse("a<b>b<color=#FF000080>c<size=80>d</size></color></b>e");
    ASSERT_EQ(chars.size(), 5u);
    EXPECT_EQ(chars[0].font, FontStyle::Regular);
    EXPECT_EQ(chars[1].font, FontStyle::Bold);
    // Hex 80 is 128, hence an alpha of 128/255.
    EXPECT_EQ(chars[2].color, (Color{1, 0, 0, 128.0f / 255}));
    EXPECT_EQ(chars[3].size, 80);
    EXPECT_EQ(chars[3].font, FontStyle::Bold);
    EXPECT_EQ(chars[4].size, 40);
    EXPECT_EQ(chars[4].font, FontStyle::Regular);
    EXPECT_EQ(chars[4].color, style.color);
}

TEST_F(RichText, BadInputIsShownHarmlessly) {
    struct Case {
        std::string_view text;
        std::u32string shown;
    };
    // Undecodable input gives one U+FFFD for each bad byte, so the three bytes ED A0 80 show
    // three. In the last case the tab and the 01 byte become spaces, the carriage return
    // disappears and the newline stays.
    const Case cases[] = {
        {"<b", U"<b"},                      // a tag never closed is text
        {"<b>open", U"open"},               // an element never closed runs to the end
        {"</color>x", U"x"},                // closing what is not open is ignored
        {"<color=#12>x", U"<color=#12>x"},  // a bad value is text
        {"<wave>x", U"<wave>x"},            // unknown tags are text
        {"<icon=nope>", U"<icon=nope>"},    // unknown icon
        {"a < b > c", U"a < b > c"},
        {"\xff\xfe!", U"\uFFFD\uFFFD!"},          // not UTF-8
        {"\xe2\x82", U"\uFFFD\uFFFD"},            // cut short
        {"\xc0\xaf", U"\uFFFD\uFFFD"},            // over-long
        {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate
        {"h\xc3\xa9 \xe2\x82\xac", U"h\u00e9 \u20ac"},
        {"a\tb\r\n\x01", U"a b\n "},  // controls draw no boxes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Codes(c.text), c.shown);
        EXPECT_GE(Width(c.text), 0);
    }
}

TEST_F(RichText, WidthIsKnownAtOnceAndFollowsSizeAndWeight) {
    float plain = Width("Mission complete");
    EXPECT_GT(plain, 200);
    EXPECT_LT(plain, 400);
    EXPECT_NEAR(Width("<size=80>Mission complete</size>"), 2 * plain, 0.01f);
    EXPECT_GT(Width("<b>Mission complete</b>"), plain);
    EXPECT_NEAR(Width("<color=red>Mission</color> complete"), plain, 0.01f);
    // The widest line decides the width; the shorter "ok" after the newline adds nothing.
    EXPECT_NEAR(Width("Mission complete\nok"), plain, 0.01f);
    EXPECT_GT(Width("<icon=play>"), 0);
}

TEST_F(RichText, WrapsAtSpacesAndBreaksLongWords) {
    auto chars = Parse("one two three");
    float oneTwo = Width("one two");
    // The box is one unit wider than "one two", so those words fit despite rounding and "three"
    // must move to a second line. The flag after the size turns wrapping on.
    TextLayout wrapped = LayoutText(chars, atlas(), TextLayoutOptions{Vec2(oneTwo + 1, 500), true});
    EXPECT_EQ(wrapped.lines, 2);
    EXPECT_LE(wrapped.size.x, oneTwo + 1);
    TextLayout oneLine = LayoutText(chars, atlas(), TextLayoutOptions{Vec2(oneTwo + 1, 500), false});
    EXPECT_EQ(oneLine.lines, 1);

    auto word = Parse("abcdefghijklmnop");
    // Sixteen letters without a space, in a box about four letters wide, have to be split inside
    // the word.
    TextLayout broken = LayoutText(word, atlas(), TextLayoutOptions{Vec2(Width("abcd"), 500), true});
    EXPECT_GE(broken.lines, 4);
    EXPECT_EQ(broken.glyphs.size(), word.size());  // nothing lost
}

TEST_F(RichText, AlignmentPlacesLinesInTheBox) {
    auto chars = Parse("hi");
    float w = Width("hi");
    Vec2 box(1000, 300);
    auto firstPen = [&](TextAlign a) {
        return LayoutText(chars, atlas(), TextLayoutOptions{box, true, a}).glyphs[0].pen;
    };
    EXPECT_NEAR(firstPen(TextAlign::TopLeft).x, 0, 0.01f);
    EXPECT_NEAR(firstPen(TextAlign::Center).x, (1000 - w) / 2, 0.01f);
    EXPECT_NEAR(firstPen(TextAlign::BottomRight).x, 1000 - w, 0.01f);
    // Screen y grows upward, so the top line has the largest pen y.
    EXPECT_GT(firstPen(TextAlign::TopLeft).y, firstPen(TextAlign::Center).y);
    EXPECT_GT(firstPen(TextAlign::Center).y, firstPen(TextAlign::BottomRight).y);
    EXPECT_GT(firstPen(TextAlign::BottomRight).y, 0);  // the baseline sits above the box's bottom
}

TEST(UiText, VisibleCharacterCountLimitsWhatIsDrawn) {
    UiFixture s;
    Object& canvas = s.MakeCanvas();
    Object& o = s.Create("Label", &canvas);
    o.Add<UiRect>().Place(Vec2(0.5f), Vec2(0), Vec2(800, 100));
    auto& text = o.Add<UiText>();
    text.text = "<b>Go</b> go";
    EXPECT_EQ(text.characterCount(), 5);
    // A quad takes six indices. Each call builds anew, so it sees the latest visible count.
    auto quads = [&] { return s.ui->Build(s.world).indices.size() / 6; };
    // "Go go" counts five characters, but the space yields no quad, which leaves four.
    EXPECT_EQ(quads(), 4u);  // a space draws nothing
    text.SetVisibleCharacters(2);
    EXPECT_EQ(quads(), 2u);
    text.SetVisibleCharacters(0);
    EXPECT_EQ(quads(), 0u);
}

}  // namespace
}  // namespace eng::test
