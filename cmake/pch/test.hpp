// Precompiled for every test: the standard set, JSON, the test framework and SDL, which many
// tests use to read back what was drawn.
#pragma once

#include "json_types.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
