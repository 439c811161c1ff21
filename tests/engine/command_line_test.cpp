/*
 * Passes argument lists to parseCommandLine and checks the three outcomes: fields filled from
 * options, the values left when nothing is given, and refusal. A refusal is an empty result
 * together with a non-empty error text, so both halves are checked for each bad list.
 */
#include "platform/engine/command_line.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    auto cl = parseCommandLine({"--headless", "--frames", "30", "--screenshot", "/tmp/a.png",
                                "--scene", "scenes.menu", "--data-dir", "/tmp/d", "--assets",
                                "/tmp/p", "--window", "800x600", "--seed", "42", "--check-assets"},
                               error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->frames, 30);
    EXPECT_EQ(cl->screenshot, "/tmp/a.png");
    EXPECT_EQ(cl->scene, "scenes.menu");
    EXPECT_EQ(cl->dataDir, "/tmp/d");
    EXPECT_EQ(cl->assets, "/tmp/p");
    EXPECT_EQ(cl->windowWidth, 800);
    EXPECT_EQ(cl->windowHeight, 600);
    EXPECT_TRUE(cl->windowGiven);
    ASSERT_TRUE(cl->seed);
    EXPECT_EQ(*cl->seed, 42u);
    EXPECT_TRUE(cl->checkAssets);
}

TEST(CommandLine, DefaultsWithNoArguments) {
    std::string error;
    auto cl = parseCommandLine({}, error);
    ASSERT_TRUE(cl);
    EXPECT_FALSE(cl->headless);
    // The frame count and the seed mark absence differently: -1 for frames, an empty optional for
    // the seed, so a given seed of 0 stays distinct from none.
    EXPECT_EQ(cl->frames, -1);
    EXPECT_FALSE(cl->seed);
    EXPECT_FALSE(cl->windowGiven);
}

TEST(CommandLine, RefusesBadArguments) {
    // Being well formed is not enough: "10x10" has the same shape as the accepted "800x600" and is
    // still refused, and a negative frame count cannot be typed even though -1 is the default.
    const std::vector<std::vector<std::string>> cases = {
        {"--frames"},        {"--frames", "ten"},   {"--frames", "-3"},
        {"--window", "800"}, {"--window", "10x10"}, {"--window", "axb"},
        {"--seed", "x"},     {"--bogus"},           {"--scene"},
    };
    for (const auto& args : cases) {
        std::string error;
        EXPECT_FALSE(parseCommandLine(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

}  // namespace
}  // namespace platform
