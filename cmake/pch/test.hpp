// Precompiled for every test: the app's set (the standard set, JSON and the runtime's common
// headers), the test framework and SDL, which many tests use to read back what was drawn.
#pragma once

#include "app.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
