// The global helpers: rounding, random values, membership, splitting, shuffling, key order and
// fonts, with the edge cases the games and the timeline player rely on.
#include "helpers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace app {
namespace {

// Halves go towards positive infinity, so -2.5 becomes -2, where std::round would give -3. With
// one place, -1.25 is scaled to -12.5, rounded up to -12 and scaled back to -1.2.
TEST(Helpers, RoundGoesHalfUpAtTheGivenPlaces) {
    struct Case {
        double x;
        int places;
        double expected;
    };
    const Case cases[] = {
        {2.5, 0, 3}, {-2.5, 0, -2}, {2.4, 0, 2},    {-2.6, 0, -3},    {0.1234567, 6, 0.123457},
        {0.5, 0, 1}, {7, 0, 7},     {1.25, 1, 1.3}, {-1.25, 1, -1.2}, {0.8333333333, 6, 0.833333},
    };
    for (const auto& c : cases) {
        // The namespace is spelled out because <cmath> may also declare a global round.
        EXPECT_DOUBLE_EQ(app::round(c.x, c.places), c.expected) << c.x << " to " << c.places;
    }
}

// The seed is fixed, so a run is repeatable. Over 4000 draws the chance that an even choice misses
// one of 31 values is negligible, which lets the test demand the exact count.
TEST(Helpers, MyRandGivesHundredthsBetweenTheBounds) {
    Rng rng(7);
    std::set<long long> seen;
    for (int i = 0; i < 4000; ++i) {
        const double value = myRand(rng, 0.7, 1);
        const double hundredths = value * 100;
        ASSERT_NEAR(hundredths, std::round(hundredths), 1e-9) << value;
        ASSERT_GE(value, 0.7 - 1e-12);
        ASSERT_LE(value, 1.0 + 1e-12);
        // Whole numbers go into the set because two doubles for the same hundredth could differ in
        // their last bit and be counted twice.
        seen.insert(std::llround(hundredths));
    }
    EXPECT_EQ(seen.size(), 31u);  // 0.70, 0.71 ... 1.00, both bounds included

    // Bounds whose product with 100 is not exact in binary, equal bounds, reversed bounds.
    EXPECT_DOUBLE_EQ(myRand(rng, 0.29, 0.29), 0.29);
    // 0.57 * 100 comes out just under 57 in binary, so cutting off the fraction would return 0.56.
    // 0.29 has the same trouble just below 29.
    EXPECT_DOUBLE_EQ(myRand(rng, 0.57, 0.57), 0.57);
    EXPECT_DOUBLE_EQ(myRand(rng, -0.5, -0.5), -0.5);
    for (int i = 0; i < 100; ++i) {
        // Bounds given the wrong way round still yield a value between them.
        const double value = myRand(rng, 2, 1);
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 2);
    }
}

// The number 3 and the text "3" are different values, while objects match by their content. The
// helper serves JSON lists as well as plain vectors, and an empty vector contains nothing.
TEST(Helpers, InArrayComparesValueAndType) {
    using Json = nlohmann::ordered_json;
    EXPECT_TRUE(in_array(Json(3), Json::parse("[1, 2, 3]")));
    EXPECT_FALSE(in_array(Json("3"), Json::parse("[1, 2, 3]")));
    EXPECT_TRUE(in_array(Json::parse(R"({"a": 1})"), Json::parse(R"([0, {"a": 1}])")));
    EXPECT_FALSE(in_array(Json(1), Json::parse(R"({"a": 1})")));  // not a list
    EXPECT_TRUE(in_array(std::string("ch"), std::vector<std::string>{"qu", "ch"}));
    EXPECT_FALSE(in_array(4, std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(in_array(1, std::vector<int>{}));
}

// Text with n separators gives n + 1 pieces, so "a," ends with an empty piece and "a,,b" has one
// in the middle. Text of one character skips the splitting, even when that character is the
// separator.
TEST(Helpers, ExplodeKeepsEmptyPieces) {
    struct Case {
        char separator;
        std::string text;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {'.', "scenes.menu", {"scenes", "menu"}},
        {',', "a,,b", {"a", "", "b"}},
        {',', "a,", {"a", ""}},
        {',', ",a", {"", "a"}},
        {',', ",", {","}},  // a one-character text comes back whole
        {',', "x", {"x"}},
        {',', "", {""}},
        {',', "abc", {"abc"}},
        {'|', "1|2|3", {"1", "2", "3"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(explode(c.separator, c.text), c.pieces) << '"' << c.text << '"';
    }
}

TEST(Helpers, ShuffleTableKeepsElementsAndReachesEveryOrder) {
    Rng rng(11);
    std::vector<int> empty;
    // An empty list has no last index to start from and must come through untouched.
    shuffleTable(empty, rng);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{5};
    shuffleTable(one, rng);
    EXPECT_EQ(one, std::vector<int>{5});

    // Every order of three elements comes up about equally often (a shuffle that never leaves
    // an element in place, or favours one, fails this).
    std::map<std::vector<int>, int> counts;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> list{1, 2, 3};
        shuffleTable(list, rng);
        ++counts[list];
    }
    // All six orders must have appeared. Each is expected 1000 times with a standard deviation of
    // about 29, so the bounds of 850 and 1150 lie more than five deviations out and leave room for
    // chance.
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [order, count] : counts) {
        EXPECT_GT(count, 850);
        EXPECT_LT(count, 1150);
    }

    std::vector<std::string> words{"cat", "dog", "sun", "pig", "hat"};
    auto sorted = words;
    shuffleTable(words, rng);
    // Sorting both lists removes the order, so equality means that no word was lost, doubled or
    // changed.
    std::sort(words.begin(), words.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(words, sorted);
}

// Keys are compared as text, so "obj_10" comes before "obj_2" because '1' sorts before '2'. A
// third argument replaces that comparison.
TEST(Helpers, SortByKeysVisitsKeysInOrderAndLooksValuesUpLate) {
    std::map<std::string, int> ids{{"obj_2", 2}, {"obj_10", 10}, {"obj_1", 1}};
    std::vector<std::string> order;
    sortByKeys(ids, [&](const std::string& key, int) { order.push_back(key); });
    EXPECT_EQ(order, (std::vector<std::string>{"obj_1", "obj_10", "obj_2"}));

    order.clear();
    sortByKeys(
        ids, [&](const std::string& key, int) { order.push_back(key); },
        [](const std::string& a, const std::string& b) { return a > b; });
    EXPECT_EQ(order, (std::vector<std::string>{"obj_2", "obj_10", "obj_1"}));

    // A visit that removes a later key and changes a later value.
    std::vector<std::pair<std::string, int>> seen;
    // The keys are collected and sorted before the first visit, and each value is fetched only
    // when its turn comes. Erasing "obj_10" during the first visit therefore skips it, and "obj_2"
    // is seen with its new value 20. Walking the map directly would make such changes risky for
    // the visitor.
    sortByKeys(ids, [&](const std::string& key, int& value) {
        seen.emplace_back(key, value);
        if (key == "obj_1") {
            ids.erase("obj_10");
            ids["obj_2"] = 20;
        }
    });
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{{"obj_1", 1}, {"obj_2", 20}}));

    // ordered_json keeps the order of the text, 200, 1000, 100, so the result can only come from
    // sorting. Numeric-looking keys are still text, which puts "1000" before "200".
    auto stage = nlohmann::ordered_json::parse(R"({"200": "b", "1000": "c", "100": "a"})");
    order.clear();
    sortByKeys(stage, [&](const std::string& key, nlohmann::ordered_json& value) {
        order.push_back(key + "=" + value.get<std::string>());
    });
    EXPECT_EQ(order, (std::vector<std::string>{"100=a", "1000=c", "200=b"}));
    nlohmann::ordered_json notAnObject = 3;
    // A value that is no object has no keys, so the visitor must not run at all.
    sortByKeys(notAnObject, [&](const std::string&, nlohmann::ordered_json&) { FAIL(); });
}

TEST(Helpers, FontsComeFromTheListOrTheSystem) {
    Globals globals;
    std::set<std::string> picked;
    // With five fonts, 200 draws leave practically no chance of missing one, so the picked set can
    // be compared with the whole list.
    for (int i = 0; i < 200; ++i) {
        picked.insert(randFont(globals));
    }
    EXPECT_EQ(picked, std::set<std::string>(globals.g_fonts.begin(), globals.g_fonts.end()));
    globals.g_fonts.clear();
    // Clearing the list shows the two sources apart: randFont falls back to "System", while
    // getFont does not read this list and keeps its answer.
    EXPECT_EQ(randFont(globals), "System");
    EXPECT_EQ(getFont(globals), "Happy Monkey");
}

// A character of several bytes counts once: "Zo" plus a two-byte letter is four bytes but three
// characters, and the emoji takes four bytes by itself.
TEST(Helpers, Utf8LengthCountsCharacters) {
    EXPECT_EQ(utf8Length(""), 0u);
    EXPECT_EQ(utf8Length("Player"), 6u);
    EXPECT_EQ(utf8Length("Zo\xC3\xAB"), 3u);                // Zoë
    EXPECT_EQ(utf8Length("\xF0\x9F\x98\x80!"), 2u);         // an emoji and "!"
    EXPECT_EQ(utf8Length("\xE5\xA4\xAA\xE9\x83\x8E"), 2u);  // two CJK characters
}

}  // namespace
}  // namespace app
