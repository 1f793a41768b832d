// Typewriter markup, speeds and skips; the radar chart's mesh for a table of values.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Loop.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/ui/components/RadarChart.h"
#include "framework/ui/components/Typewriter.h"
#include "tests/fixtures/ui/UIFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Lumo::Core::UI::Components;

// Types text letter by letter under a fixed frame time and compares the label's successive
// contents, then checks a radar chart by its generated vertices and indices. The typewriter tests
// share one label and writer, and mostly go through Type, which starts a line, runs frames until
// the callback and records each change. The radar tests set the data first and then call
// UpdateGeometryIfDirty, because the mesh they read is only brought up to date there. Expected
// mesh sizes follow from the numbers of rings and sides.
class TypewriterTest : public TestSupport::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        auto* o = Engine::SceneObject::Create("Line");
        o->EnsureRectTransform();
        label = o->AddComponent<Engine::Text>();
        writer = o->AddComponent<Typewriter>();
        // Every frame advances 0.01 s, much less than the typing intervals used here, so each
        // letter gets frames of its own and no state of the label is missed.
        Engine::TestLoop::SetFrameTime(0.01);
    }
    void TearDown() override {
        Engine::TestLoop::SetFrameTime(0);
        UITest::TearDown();
    }
    // The label after each change while typing, until it ends (or `limit` seconds).
    std::vector<std::string> Type(const std::string& text, float speed = -1, double limit = 5) {
        std::vector<std::string> seen;
        done = 0;
        writer->SetText(text, speed, [this] { ++done; });
        // The first character appears inside SetText, before any frame runs, so it has to be
        // recorded here. For an empty text this records the single empty entry.
        seen.push_back(label->GetText());
        // The limit ends the loop when the callback does not come; done then stays 0 for the
        // caller to notice.
        for (double t = 0; t < limit && done == 0; t += 0.01) {
            Engine::TestLoop::Frames(1);
            if (label->GetText() != seen.back()) seen.push_back(label->GetText());
        }
        return seen;
    }
    Engine::Text* label = nullptr;
    Typewriter* writer = nullptr;
    int done = 0;
};

TEST_F(TypewriterTest, MarkupShowsWholeAndBalancedWhileTyping) {
    struct Case {
        const char* text;
        std::vector<std::string> seen;
    };
    // In "<b>ab</b>" the closing tag is already shown after "a", although "b" is still to come, so
    // the label does not display a half-open tag. In "a[1]b" the bracket group costs no step of
    // its own and appears together with "b".
    const Case cases[] = {
        {"<b>ab</b>", {"<b>a</b>", "<b>ab</b>"}},
        {"<b><i>x</i></b>", {"<b><i>x</i>", "<b><i>x</i></b>"}},
        {"<color=#ff0000>ab</color>", {"<color=#ff0000>a</color>", "<color=#ff0000>ab</color>"}},
        {"a[1]b", {"a", "a[1]b"}},
        {"a[1]", {"a", "a[1]"}},     // the trailing group shows at the end
        {"<u>", {"<", "<u", "<u>"}}, // not a recognised tag: typed
        {"<size=x>", {"<", "<s", "<si", "<siz", "<size", "<size=", "<size=x", "<size=x>"}},
        {"", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Type(c.text), c.seen);
        // The empty text calls back exactly once too, so code waiting for the end of a line does
        // not hang on it.
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(writer->IsSkippable());
    }
}

TEST_F(TypewriterTest, SpeedTagsAndDefaultSpeeds) {
    auto timeOf = [&](const std::string& text, float speed) {
        double start = Engine::Time::RealtimeSinceStartup();
        Type(text, speed);
        return Engine::Time::RealtimeSinceStartup() - start;
    };
    // The wait also follows the last letter, so two letters at 0.2 s take 0.4 s, not 0.2 s.
    EXPECT_NEAR(timeOf("[speed=0.2]ab", -1), 0.4, 0.03) << "0.2 s after each letter";
    EXPECT_EQ(label->GetText(), "ab") << "the speed tag never shows";
    EXPECT_NEAR(timeOf("[speed=fast]ab", 0.3f), 0.1, 0.03) << "a bad value types at 0.05, not the default";
    // The speed argument became the writer's default even though the tag overruled it for that
    // text. The next check builds on this: three letters at 0.3 s make 0.9 s.
    EXPECT_FLOAT_EQ(writer->DefaultSpeed(), 0.3f);
    EXPECT_NEAR(timeOf("abc", 0), 0.9, 0.04) << "speed 0 keeps the default";
    Engine::Time::SetTimeScale(0);
    EXPECT_NEAR(timeOf("ab", 0.1f), 0.2, 0.03) << "real time, also when the game is paused";
}

TEST_F(TypewriterTest, ASkipShowsTheWholeTextAndCallsBack) {
    done = 0;
    writer->SetText("ab[speed=1]cd", 0.1f, [this] { ++done; });
    EXPECT_EQ(label->GetText(), "a") << "the first character shows within the call";
    EXPECT_TRUE(writer->IsSkippable());
    writer->SkipTyping();
    EXPECT_EQ(label->GetText(), "abcd");
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(writer->IsSkippable());
    // The 20 frames last 0.2 s, two typing steps at 0.1 s. Typing that was still running after the
    // skip would change the label in that time.
    Engine::TestLoop::Frames(20);
    EXPECT_EQ(label->GetText(), "abcd");
    writer->SkipTyping();
    EXPECT_EQ(done, 2) << "a skip after the end calls back again";

    // The extension drives the label's typewriter, adding one where there is none.
    auto* bare = Engine::SceneObject::Create("Bare")->AddComponent<Engine::Text>();
    // Merely asking adds the component, as the next check shows. Nothing is being typed yet, so
    // the answer is false.
    EXPECT_FALSE(TypewriterExtension::IsSkippable(bare));
    EXPECT_NE(bare->GetSceneObject()->GetComponent<Typewriter>(), nullptr);
    // Two letters are needed here: the first shows at once, and the second keeps the line
    // unfinished and therefore skippable.
    TypewriterExtension::SetTypingText(bare, "xy");
    EXPECT_TRUE(TypewriterExtension::IsSkippable(bare));
    EXPECT_FLOAT_EQ(bare->GetSceneObject()->GetComponent<Typewriter>()->DefaultSpeed(), 0.05f);
    TypewriterExtension::SkipTyping(bare);
    EXPECT_EQ(bare->GetText(), "xy");
}

TEST_F(TypewriterTest, ALineStartedByTheCallbackOfAnEmptyLineIsItsOwn) {
    int next = 0;
    // The empty line ends inside its own SetText, so the callback starts "abc" before the outer
    // call has returned. Whatever the outer call does afterwards must not mark the new line as
    // finished or overwrite its state.
    writer->SetText("", 0.1f, [&] { writer->SetText("abc", 0.1f, [&] { ++next; }); });
    EXPECT_EQ(label->GetText(), "a");
    EXPECT_TRUE(writer->IsSkippable()) << "the new line can be skipped";
    writer->SkipTyping();
    EXPECT_EQ(label->GetText(), "abc");
    EXPECT_EQ(next, 1);
    // Fifty frames are 0.5 s, longer than the 0.3 s that three letters need, so leftover typing or
    // a second callback would show up.
    Engine::TestLoop::Frames(50);
    EXPECT_EQ(label->GetText(), "abc") << "the skipped line types on no further";
    EXPECT_EQ(next, 1) << "its callback runs once";
}

class RadarChartTest : public TestSupport::UITest {
protected:
    RadarChart* Make() {
        auto* o = Engine::SceneObject::Create("Radar");
        o->EnsureRectTransform();
        return o->AddComponent<RadarChart>();
    }
    static Engine::Vector3 DataCorner(const RadarChart* r, int k) {
        const auto& v = r->Mesh().vertices;
        // The data fan comes last in the vertex list: its centre, then one corner for each side.
        // With the default 61 vertices and 6 sides the centre is at 61 - 6 - 1 = 54, right after
        // the 36 ring and 18 spoke vertices. The mesh must have been rebuilt since the last change
        // of the side count, or the index is wrong.
        size_t centre = v.size() - static_cast<size_t>(r->SideCount()) - 1;
        return v[centre + 1 + static_cast<size_t>(k)].position;
    }
};

TEST_F(RadarChartTest, TheDefaultMeshHasRingsSpokesAndTheDataFan) {
    RadarChart* radar = Make();
    radar->UpdateGeometryIfDirty();
    // Three rings of six corners with an inner and an outer vertex make 36, six spokes with three
    // vertices make 18, and the fan has a centre and six corners. The triangles are two for each
    // ring side (36), two for each spoke (12) and one for each data slice (6).
    EXPECT_EQ(radar->Mesh().vertices.size(), 36u + 18u + 7u);
    EXPECT_EQ(radar->Mesh().indices.size(), (36u + 12u + 6u) * 3u);
    EXPECT_EQ(radar->Mesh().vertices[0].color, (Engine::Color32{255, 0, 0, 255}))
        << "rings in the line colour";
}

// A triangle's corners in the order drawn, for the smallest chart: three sides, one ring.
TEST_F(RadarChartTest, EachRingQuadSpokeAndDataSliceJoinsItsNeighbour) {
    RadarChart* radar = Make();
    radar->SetSplitCount(1);
    // The side count is set before the data, so that three values match it and no length mismatch
    // is reported.
    radar->SetSideCount(3);
    radar->SetData({1, 1, 1});
    radar->UpdateGeometryIfDirty();
    // Ring corners own the vertex pairs 0-1, 2-3 and 4-5, spokes the triples starting at 6, 9 and
    // 12, and the data fan turns around 15. The last element of each group wraps to its first: the
    // ring ends on 0 and 1, the spokes on 6, the fan on 16.
    const std::vector<int> ring = {0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5, 4, 5, 0, 0, 5, 1};
    const std::vector<int> spokes = {6, 7, 8, 6, 8, 9, 9, 10, 11, 9, 11, 12, 12, 13, 14, 12, 14, 6};
    const std::vector<int> data = {15, 16, 17, 15, 17, 18, 15, 18, 16};
    std::vector<int> expected = ring;
    expected.insert(expected.end(), spokes.begin(), spokes.end());
    expected.insert(expected.end(), data.begin(), data.end());
    std::vector<int> indices(radar->Mesh().indices.begin(), radar->Mesh().indices.end());
    EXPECT_EQ(indices, expected);
    EXPECT_EQ(radar->Mesh().vertices.size(), 6u + 9u + 4u);
}

TEST_F(RadarChartTest, DataValuesLandOnTheirAxes) {
    RadarChart* radar = Make();
    struct Case {
        float value;
        float fractionOfRadius;
    };
    // The distance from the centre is (value + 0.33333) / 1.33333 of the radius 50. So 0 lands at
    // 12.5, -0.33333 in the centre, 1 on the rim, and 2 at 87.5, outside the chart, because values
    // are not clamped.
    const Case cases[] = {{0, 0.33333f / 1.33333f}, {-0.33333f, 0}, {1, 1}, {2, 2.33333f / 1.33333f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        radar->SetData(std::vector<float>(6, c.value));
        radar->UpdateGeometryIfDirty();
        Engine::Vector3 up = DataCorner(radar, 0);
        EXPECT_NEAR(up.x, 0, 1e-4);
        EXPECT_NEAR(up.y, 50 * c.fractionOfRadius, 1e-3) << "the first axis points up";
        Engine::Vector3 second = DataCorner(radar, 1);
        EXPECT_NEAR(std::hypot(second.x, second.y), 50 * std::abs(c.fractionOfRadius), 1e-3);
        // A corner in the centre has no direction, so the zero case is left out.
        if (c.fractionOfRadius > 0) {
            EXPECT_GT(second.x, 0) << "the axes follow clockwise";
        }
    }
}

TEST_F(RadarChartTest, AnotherLengthOfDataIsLoggedAndAdoptedAndAnimationsTakeFiftySteps) {
    RadarChart* radar = Make();
    TestSupport::ExpectLog("数据应尽量和雷达图边数保持一致");
    radar->SetData({1, 1, 1, 1});
    EXPECT_EQ(radar->SideCount(), 4);
    radar->UpdateGeometryIfDirty();
    // Three rings with 4 sides and 2 vertices a corner give 24, four spokes give 12, and the fan
    // has 4 corners and a centre.
    EXPECT_EQ(radar->Mesh().vertices.size(), 3u * 8u + 12u + 5u);

    radar->SetData({0, 0, 0, 0}, true);
    Engine::TestLoop::SetFrameTime(0.02);
    // The chart moves from 1 to 0. After 25 of the fifty steps it must be in between, and after 55
    // frames it must rest on exactly 0, with no rounding remainder.
    Engine::TestLoop::Frames(25);
    EXPECT_GT(radar->Values()[0], 0.0f);
    EXPECT_LT(radar->Values()[0], 1.0f);
    Engine::TestLoop::Frames(30);
    EXPECT_EQ(radar->Values()[0], 0.0f);
    Engine::TestLoop::SetFrameTime(0);

    radar->SetSplitCount(0);
    radar->UpdateGeometryIfDirty();
    // Without rings the vertex list starts with the spokes, and four spokes of three vertices are
    // the 12 looked at. The allowance of 1 leaves room for the width of the lines.
    for (int k = 0; k < 12; ++k) {
        Engine::Vector3 p = radar->Mesh().vertices[static_cast<size_t>(k)].position;
        EXPECT_LE(std::hypot(p.x, p.y), 1.0f + 1e-4f) << "no rings: the spokes collapse to the centre";
    }
}

} // namespace
