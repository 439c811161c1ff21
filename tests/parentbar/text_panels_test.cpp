// The information, contact and credits panels: the authored texts (the harness's own and the
// shipped ones), the placeholder without them, the links that open only off Apple builds.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "objects/actors/parents/panel_area.hpp"
#include "parents_harness.hpp"

namespace app::test {
namespace {

// Opens the text panels with and without authored files and checks which texts they show, where
// they lie and what a touch on a link opens. Later tests skip the panels and give JSON, shipped or
// written in place, straight to the functions that turn it into headings and bodies. Texts are
// collected in the order of the panel's subimages, both as strings and as objects, so an index
// means the same text in either list.
std::vector<std::string> shownTexts(const Instance& panel) {
    std::vector<std::string> out;
    for (const auto& sub : panel.subimages) {
        if (const auto text = std::dynamic_pointer_cast<platform::Text>(sub)) {
            out.push_back(text->text());
        }
    }
    return out;
}

// Gives the objects themselves, for tests that need position, size or parent and not just the
// wording.
std::vector<std::shared_ptr<platform::Text>> textObjects(const Instance& panel) {
    std::vector<std::shared_ptr<platform::Text>> out;
    for (const auto& sub : panel.subimages) {
        if (auto text = std::dynamic_pointer_cast<platform::Text>(sub)) {
            out.push_back(text);
        }
    }
    return out;
}

TEST(InfoPanel, StacksHeadingsAndBodiesInTheScrollView) {
    ParentsHarness h(true);
    h.openBar();
    h.tap(tabX(2), kTabY);
    EXPECT_EQ(shownTexts(*h.panel()),
              (std::vector<std::string>{"Overview", "First line.\nSecond line.", "Teaching Order",
                                        "One sound per level."}));
    const auto texts = textObjects(*h.panel());
    const auto view = h.scrollView();
    ASSERT_TRUE(view);
    // Running top edge: each text must begin exactly where the one before it ended. If the first
    // heading is 90 high, its body starts at y = 90. The positions are relative to the scroll
    // view's content, where the first text is at 0.
    float top = 0;
    for (const auto& text : texts) {
        EXPECT_EQ(text->parent(), view->content().get());
        EXPECT_FLOAT_EQ(text->y, top);
        EXPECT_FLOAT_EQ(text->x, 0);
        top += text->height();
    }
    // Headings and bodies alternate, so even indexes are headings at size 80 and odd ones bodies
    // at size 50.
    EXPECT_FLOAT_EQ(texts[0]->fontSize(), 80);
    EXPECT_FLOAT_EQ(texts[1]->fontSize(), 50);
    // The wrap width is 95 percent of the 1920 units across the screen, which is 1824.
    EXPECT_FLOAT_EQ(texts[1]->wrapWidth(), 0.95f * 1920);
}

TEST(InfoPanel, MissingTextsShowAPlaceholderAndALogLine) {
    ParentsHarness h;
    h.openBar();
    h.tap(tabX(2), kTabY);
    const auto texts = shownTexts(*h.panel());
    // Four headings, each with a body, give eight texts, so the fourth heading is at index 6.
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(texts[0], "Overview");
    EXPECT_EQ(texts[6], "Supporting Material");
    EXPECT_TRUE(h.log.contains("texts/info.json"));
}

// line is an index into the contact panel's texts, and opened is the full list of addresses
// expected, empty where the touch must open nothing.
struct LinkCase {
    const char* name;
    bool isApple;
    int line;  // 1: web address, 3: mail address, 0: the heading "Web"
    std::vector<std::string> opened;
};

class LinkTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkTest, OpensAtTheFirstTouchEventOnlyOffApple) {
    const LinkCase& c = GetParam();
    ParentsHarness h(true);
    // Set before the bar opens, so that the flag holds both when the panel is built and when it is
    // touched.
    h.globals.isApple_ = c.isApple;
    const auto bar = h.openBar();
    h.tap(tabX(3), kTabY);
    const auto texts = textObjects(*h.panel());
    const auto at = ParentsHarness::centreOf(*texts[static_cast<std::size_t>(c.line)]);
    // Only the first phase is sent before the check, which proves that the link does not wait for
    // the release.
    h.engine->touch(platform::TouchPhase::Began, at.x, at.y);
    EXPECT_EQ(h.engine->system().openedUrls(), c.opened);
    // The link lets the touch go on to the bar's catcher beneath, which holds it.
    EXPECT_EQ(h.engine->stage().focus(), bar->subimages.at(0))
        << "the touch passes on to the catcher beneath";
    h.engine->touch(platform::TouchPhase::Ended, at.x, at.y);
    EXPECT_EQ(h.engine->stage().focus(), nullptr);
    EXPECT_EQ(h.engine->system().openedUrls(), c.opened) << "the release opens nothing more";
    // The touch that reaches the catcher must not close or change the panel.
    EXPECT_EQ(h.panel()->name, "contactus");
}

// The heading case runs with the Apple flag off, so it shows that plain texts open nothing even
// where links work.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkTest,
    ::testing::Values(LinkCase{"AppleWeb", true, 1, {}}, LinkCase{"AppleMail", true, 3, {}},
                      LinkCase{"Web", false, 1, {"https://maker.example.org"}},
                      LinkCase{"Mail", false, 3, {"mailto:hello@maker.example.org"}},
                      LinkCase{"Heading", false, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContactPanel, StacksItsTextsBelowTheBarWithTheAddressesPutIn) {
    ParentsHarness h(true);
    h.openBar();
    h.tap(tabX(3), kTabY);
    EXPECT_EQ(shownTexts(*h.panel()),
              (std::vector<std::string>{"Web", "https://maker.example.org", "Email",
                                        "hello@maker.example.org", "Credits", "Made by the team",
                                        "Visit https://maker.example.org",
                                        "Write to schools@maker.example.org"}));
    EXPECT_FALSE(h.bins().container("parentscroll")) << "the contact panel does not scroll";
    // The first text begins at 164 in content coordinates, and each bottom edge becomes the top
    // expected for the next. Bounds are used here because the texts do not sit in a scroll view.
    float top = 164;
    for (const auto& text : textObjects(*h.panel())) {
        EXPECT_FLOAT_EQ(text->contentBounds().yMin, top) << text->text();
        EXPECT_FLOAT_EQ(text->contentBounds().xMin, 30) << text->text();
        top = text->contentBounds().yMax;
    }
}

TEST(CreditsPanel, CanBeMadeThoughNoTabOpensIt) {
    ParentsHarness h(true);
    const auto bar = h.openBar();
    // The panel is asked for by name, bypassing the tabs. The loop then taps each of the four tabs
    // and makes sure that none shows the credits' first heading.
    bar->changeTab("credits");
    EXPECT_EQ(shownTexts(*h.panel()), (std::vector<std::string>{"Design", "A team"}));
    for (int tab = 0; tab < 4; ++tab) {
        h.tap(tabX(tab), kTabY);
        const auto texts = shownTexts(*h.panel());
        // A panel without texts passes too, hence the empty check before front(), which must not
        // be called on an empty vector.
        EXPECT_TRUE(texts.empty() || texts.front() != "Design") << "tab " << tab;
    }
}

// The texts the app ships, read as the panels read them.
nlohmann::ordered_json shipped(const char* name) {
    std::ifstream in(std::string(TAMBERLO_SOURCE_DIR) + "/assets/texts/" + name);
    // A missing file gives a null value and bad JSON a discarded one, so neither throws and the
    // size checks fail instead. The ordered type keeps the keys in file order, on which the
    // indexes in the test below depend.
    return in ? nlohmann::ordered_json::parse(in, nullptr, false) : nlohmann::ordered_json();
}

TEST(PanelTexts, ShippedTextsGiveWhatThePanelsShow) {
    const auto info = headedTexts(shipped("info.json"));
    ASSERT_EQ(info.size(), 4u);
    EXPECT_EQ(info[3].heading, "Supporting Material");
    EXPECT_FALSE(info[2].body.empty());
    const auto credits = headedTexts(shipped("credits.json"));
    ASSERT_EQ(credits.size(), 5u);
    EXPECT_EQ(credits[4].heading, "Additional Thanks");
    // A line break in the body shows that a text of several lines keeps them apart.
    EXPECT_NE(credits[4].body.find('\n'), std::string::npos);
    std::size_t contact = 0;
    for (const auto& text : plainTexts(shipped("contactus.json"))) {
        // Adds 1 for each text that is none of the three headings and 0 otherwise, so the sum
        // counts the remaining texts.
        contact += text != "Web" && text != "Email" && text != "Credits";
    }
    EXPECT_EQ(contact, 3u);
}

TEST(PanelTexts, ReadsTheCommonShapesOfAuthoredFiles) {
    using J = nlohmann::ordered_json;
    struct Case {
        J json;
        std::vector<std::pair<std::string, std::string>> expected;
    };
    // An array of strings becomes one body joined by line breaks, so "y" and "z" give "y\nz".
    // Pairs may be arrays or objects, with either heading and text or name and content as keys. A
    // key that holds a list of objects, such as "list", adds no heading of its own, and a bare
    // number gives an empty result.
    const Case cases[] = {
        {J::parse(R"({"a": "x", "b": ["y", "z"]})"), {{"a", "x"}, {"b", "y\nz"}}},
        {J::parse(R"([["h", "b"], {"heading": "H", "text": "T"}])"), {{"h", "b"}, {"H", "T"}}},
        {J::parse(R"({"list": [{"name": "N", "content": "C"}]})"), {{"N", "C"}}},
        {J::parse(R"(42)"), {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, std::string>> got;
        for (const HeadedText& t : headedTexts(c.json)) {
            got.emplace_back(t.heading, t.body);
        }
        EXPECT_EQ(got, c.expected) << c.json.dump();
    }
    // The addresses are web, mail and second mail in this order. Both {email2} and {mail2} stand
    // for the third one, so "n@x" appears twice.
    const MakerAddresses addresses{"https://w", "m@x", "n@x"};
    EXPECT_EQ(withAddresses("{web} {mail} {email2} {mail2}", addresses), "https://w m@x n@x n@x");
}

}  // namespace
}  // namespace app::test
