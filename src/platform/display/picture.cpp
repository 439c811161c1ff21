#include "platform/display/picture.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <string>

#include "platform/core/confined_path.hpp"
#include "platform/core/file_io.hpp"
#include "platform/core/log.hpp"
#include "platform/display/picture_header.hpp"

namespace platform {
namespace {

unsigned long nextPictureSerial() {
    static std::atomic<unsigned long> counter{0};
    return ++counter;
}

SDL_Surface* toRgba(SDL_Surface* surface) {
    if (surface == nullptr || surface->format->format == SDL_PIXELFORMAT_RGBA32) {
        return surface;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

}  // namespace

Picture::Picture(std::string path, SDL_Surface* surface)
    : path_(std::move(path)), surface_(toRgba(surface)), serial_(nextPictureSerial()) {
    if (surface_ != nullptr) {
        width_ = surface_->w;
        height_ = surface_->h;
    }
}

Picture::Picture(std::string path, SDL_Surface* surface, std::filesystem::path file)
    : Picture(std::move(path), surface) {
    file_ = std::move(file);
}

Picture::Picture(std::string path, int width, int height, std::filesystem::path file)
    : path_(std::move(path)),
      file_(std::move(file)),
      surface_(nullptr),
      width_(width),
      height_(height),
      serial_(nextPictureSerial()) {}

SDL_Surface* Picture::surface() const {
    if (surface_ == nullptr && !unreadable_ && width_ > 0 && !file_.empty()) {
        surface_ = toRgba(IMG_Load(file_.c_str()));
        if (surface_ == nullptr || surface_->w != width_ || surface_->h != height_) {
            logLine("Image changed or unreadable: " + path_);
            unreadable_ = true;  // every draw would try again otherwise
            if (surface_ != nullptr) {
                SDL_FreeSurface(surface_);
                surface_ = nullptr;
            }
        }
    }
    return surface_;
}

void Picture::releasePixels() const {
    if (surface_ != nullptr && !file_.empty()) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
}

Picture::~Picture() {
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
    }
}

PicturePtr PictureStore::load(std::string_view relativePath) {
    const std::string key(relativePath);
    if (auto pinned = pinned_.find(key); pinned != pinned_.end()) {
        return pinned->second;
    }
    if (auto cached = cache_.find(key); cached != cache_.end()) {
        if (PicturePtr alive = cached->second.lock()) {
            return alive;
        }
    }
    if (rejected_.contains(key)) {
        return nullptr;  // logged when it was refused
    }
    const auto file = confinedPath(root_, relativePath);
    if (!file) {
        rejected_.insert(key);
        return nullptr;  // refused, with a log line
    }
    std::string why;
    const auto bytes = readFile(*file, &why);
    if (!bytes) {
        logLine("Image not found or unreadable: " + key + " (" + why + ")");
        rejected_.insert(key);
        return nullptr;
    }
    // Measured before decoding: a small file may claim gigabytes of pixels.
    const auto size = pictureHeaderSize(*bytes);
    if (!size) {
        logLine("Image not found or unreadable: " + key + " (not a PNG or JPEG picture)");
        rejected_.insert(key);
        return nullptr;
    }
    if (size->width < 1 || size->height < 1 || size->width > kMaxPictureSide ||
        size->height > kMaxPictureSide) {
        logLine("Image refused: " + key + " claims " + std::to_string(size->width) + "x" +
                std::to_string(size->height) + " pixels (at most " +
                std::to_string(kMaxPictureSide) + " on a side)");
        rejected_.insert(key);
        return nullptr;
    }
    PicturePtr picture;
    if (decodeWhenDrawn_) {
        picture = std::make_shared<const Picture>(key, static_cast<int>(size->width),
                                                  static_cast<int>(size->height), *file);
    } else {
        SDL_Surface* surface = toRgba(
            IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1));
        if (surface == nullptr) {
            logLine("Image not found or unreadable: " + key + " (" + IMG_GetError() + ")");
            rejected_.insert(key);
            return nullptr;
        }
        picture = std::make_shared<const Picture>(key, surface, *file);
    }
    // Forget pictures that died, so the map does not grow with every file ever shown.
    std::erase_if(cache_, [](const auto& entry) { return entry.second.expired(); });
    cache_[key] = picture;
    return picture;
}

void PictureStore::put(const std::string& key, PicturePtr picture) {
    if (picture) {
        pinned_[key] = std::move(picture);
    } else {
        pinned_.erase(key);
    }
}

}  // namespace platform
