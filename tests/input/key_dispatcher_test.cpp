/*
 * Exercises the list of key handlers: the order in which they are asked, when a dispatch stops,
 * and what happens when handlers come and go during it. Handlers log their calls and answer
 * whether they consumed the key; dispatch returns true once one has. The id that add returns is
 * what remove takes later. The last test covers the naming of keycodes, which needs no dispatcher.
 */
#include "platform/input/key_dispatcher.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/on_death.hpp"

namespace platform {
namespace {

TEST(KeyDispatcher, NewestHandlerFirstAndConsumingStops) {
    KeyDispatcher keys;
    std::vector<std::string> calls;
    keys.add([&](const KeyEvent& e) {
        calls.push_back("old " + e.keyName + " " + e.phase);
        return false;
    });
    const KeyHandlerId backOnly = keys.add([&](const KeyEvent& e) {
        calls.push_back("back-up");
        return e.keyName == "back" && e.phase == "up";
    });
    EXPECT_FALSE(keys.dispatch({"back", "down"}));
    EXPECT_TRUE(keys.dispatch({"back", "up"}));
    // The newer handler declines "down", so the older one is asked too; it consumes "up", which
    // the older one never sees.
    EXPECT_EQ(calls, (std::vector<std::string>{"back-up", "old back down", "back-up"}));
    EXPECT_TRUE(keys.remove(backOnly));
    // An id works once: removing it again changes nothing and returns false.
    EXPECT_FALSE(keys.remove(backOnly));
    calls.clear();
    EXPECT_FALSE(keys.dispatch({"a", "up"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"old a up"}));
}

TEST(KeyDispatcher, HandlersMayChangeTheListWhileDispatching) {
    KeyDispatcher keys;
    std::vector<std::string> calls;
    // Declared before the handlers because these capture the ids by reference; the values are
    // filled in when add returns, before the first dispatch reads them.
    KeyHandlerId oldest;
    KeyHandlerId self;
    oldest = keys.add([&](const KeyEvent&) {
        calls.push_back("oldest");
        return false;
    });
    self = keys.add([&](const KeyEvent&) {
        calls.push_back("self");
        // The handler goes on using its captures after this call, so its closure must outlive its
        // removal until it returns.
        keys.remove(self);    // itself, while running
        keys.remove(oldest);  // one not yet asked
        keys.add([&](const KeyEvent&) {
            calls.push_back("added");
            return true;
        });
        return false;
    });
    EXPECT_FALSE(keys.dispatch({"back", "up"}));
    // The oldest was removed before its turn, and the one added meanwhile has to wait for the next
    // dispatch.
    EXPECT_EQ(calls, (std::vector<std::string>{"self"}));
    EXPECT_TRUE(keys.dispatch({"back", "up"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "added"}));
    EXPECT_EQ(keys.size(), 1u);
}

// Regression: removing a handler destroyed it inside the list's erase, and a handler removed from
// a captured destructor erased from the same list again (a crash).
TEST(KeyDispatcher, CapturesMayRemoveHandlersFromTheirDestructors) {
    KeyDispatcher keys;
    const KeyHandlerId other = keys.add([](const KeyEvent&) { return true; });
    auto guard = std::make_shared<test_support::OnDeath>([&] { keys.remove(other); });
    const KeyHandlerId owner = keys.add([guard](const KeyEvent&) { return false; });
    // From here the stored handler holds the last reference to the guard. Removing owner destroys
    // the guard, whose callback calls remove(other) while the outer remove is still under way.
    guard.reset();
    EXPECT_TRUE(keys.remove(owner));
    EXPECT_EQ(keys.size(), 0u);
    EXPECT_FALSE(keys.dispatch({"back", "up"}));
}

TEST(KeyDispatcher, KeyNamesFromKeycodes) {
    // Escape shares the name of Android's back key, so handlers need to know only "back".
    EXPECT_EQ(keyNameForKeycode(SDLK_ESCAPE), "back");
    EXPECT_EQ(keyNameForKeycode(SDLK_AC_BACK), "back");
    EXPECT_EQ(keyNameForKeycode(SDLK_a), "a");
    EXPECT_EQ(keyNameForKeycode(SDLK_RETURN), "return");
}

}  // namespace
}  // namespace platform
