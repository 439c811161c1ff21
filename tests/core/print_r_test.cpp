// print_r: the nested dump of records and instances, and the self-reference mark.
#include "print_r.hpp"

#include <gtest/gtest.h>

#include "../support/log_capture.hpp"

namespace app {
namespace {

// Each level adds two spaces. Strings are quoted and numbers are not, and list items are shown by
// position counted from 1, so the list {1, 2} prints as [1] = 1 and [2] = 2.
TEST(PrintR, DumpsNestedRecordsIndentedByLevel) {
    test_support::LogCapture log;
    print_r(nlohmann::ordered_json{{"name", "bag"}, {"subs", {{"b", "_ag"}}}, {"xs", {1, 2}}},
            "word");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"word = {", "  name = \"bag\"", "  subs = {",
                                                   "    b = \"_ag\"", "  }", "  xs = {",
                                                   "    [1] = 1", "    [2] = 2", "  }", "}"}));
}

TEST(PrintR, MarksAnInstanceMetASecondTimeAsASelfReference) {
    auto letter = std::make_shared<Instance>(InstanceSeed{"3", 10, 20}, "letter");
    auto shadow = std::make_shared<Instance>(InstanceSeed{"4", 10, 20}, "shadow");
    letter->bins = {"actors", "letter"};
    letter->attached.push_back(shadow);
    letter->shadow = shadow;
    shadow->shadow = letter;  // a loop
    test_support::LogCapture log;
    // The empty name makes the heading fall back to "instance", and the last argument indents the
    // whole dump.
    print_r(*letter, "", "  ");
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.front(), "  instance = {");
    EXPECT_TRUE(log.contains("    id = \"3\""));
    EXPECT_TRUE(log.contains("    bins = {actors, letter}"));
    EXPECT_TRUE(log.contains("      [1] = {"));
    // Instance 3 is open when its attached shadow points back to it, which gives the first mark.
    // The second comes from letter->shadow: instance 4 was already finished by then, so visited
    // instances stay remembered for the whole dump.
    EXPECT_TRUE(log.contains("shadow = *self reference* (instance 3)"));
    EXPECT_TRUE(log.contains("shadow = *self reference* (instance 4)"))
        << "the attached shadow is not walked twice";
    EXPECT_EQ(log.lines.back(), "  }");
    letter->attached.clear();
}

}  // namespace
}  // namespace app
