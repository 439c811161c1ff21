// Test helper: blank pictures made in memory and registered in a picture store, in place of
// files on disk.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/display/picture.hpp"

namespace test_support {

// Registers a blank RGBA picture of the given size under `key`; the store keeps it alive.
inline platform::PicturePtr putPicture(platform::PictureStore& store, const std::string& key, int w,
                                       int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    auto picture = std::make_shared<const platform::Picture>(key, s);
    store.put(key, picture);
    return picture;
}

}  // namespace test_support
