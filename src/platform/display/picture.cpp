/*
 * Loads pictures by key, checks the size in their header and gets their pixels decoded, on a
 * worker or on the drawing thread. load() looks through the pinned pictures, the cache and the
 * rejected keys, in that order, before it reads a file. A worker's result reaches the Picture
 * through a shared PendingPixels, which settle() empties when the pixels or their opacity are
 * first needed. decoding() polls the same objects from the store's side, and claimFailure()
 * decides which of the two logs a failure.
 */
#include "platform/display/picture.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "platform/core/confined_path.hpp"
#include "platform/core/file_io.hpp"
#include "platform/core/log.hpp"
#include "platform/display/decode_pool.hpp"
#include "platform/display/pending_pixels.hpp"
#include "platform/display/picture_header.hpp"

namespace platform {
namespace {

// The first serial is 1. The counter is atomic, so pictures built on different threads still get
// different numbers.
unsigned long nextPictureSerial() {
    static std::atomic<unsigned long> counter{0};
    return ++counter;
}

// Consumes its argument: the result is the same surface or a converted copy with the original
// freed, so a caller must keep only the returned pointer. A failed conversion gives null.
SDL_Surface* toRgba(SDL_Surface* surface) {
    if (surface == nullptr || surface->format->format == SDL_PIXELFORMAT_RGBA32) {
        return surface;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return converted;
}

bool everyPixelOpaque(const SDL_Surface* rgba) {
    if (rgba == nullptr) {
        return false;
    }
    const auto* row = static_cast<const Uint8*>(rgba->pixels);
    // Rows advance by pitch, because SDL may pad them beyond 4 * w bytes. Alpha is the last of a
    // pixel's four bytes: for x = 2 it is byte 11 of the row.
    for (int y = 0; y < rgba->h; ++y, row += rgba->pitch) {
        for (int x = 0; x < rgba->w; ++x) {
            if (row[4 * x + 3] != 255) {
                return false;
            }
        }
    }
    return true;
}

void logUnreadable(const std::string& key, const std::string& why) {
    logLine("Image not found or unreadable: " + key + " (" + why + ")");
}

// On a worker thread: no logging here, the frame loop reports failures.
void decode(const std::string& bytes, PictureSize size, PendingPixels& pending) {
    // SDL_RWFromConstMem does not copy, so bytes must stay alive during the load. The final 1
    // makes SDL_image close the stream itself, also on failure.
    SDL_Surface* surface =
        toRgba(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    if (surface == nullptr) {
        pending.finish(nullptr, false, IMG_GetError());
    } else if (surface->w != size.width || surface->h != size.height) {
        // The Picture already reports the header's size to its users, so pixels of another size
        // cannot be handed over.
        SDL_FreeSurface(surface);
        pending.finish(nullptr, false, "its pixels do not match its header's size");
    } else {
        pending.finish(surface, everyPixelOpaque(surface), {});
    }
}

}  // namespace

Picture::Picture(std::string path, SDL_Surface* surface)
    : path_(std::move(path)), surface_(toRgba(surface)), serial_(nextPictureSerial()) {
    if (surface_ != nullptr) {
        width_ = surface_->w;
        height_ = surface_->h;
        opaque_ = everyPixelOpaque(surface_);
    }
    opaqueKnown_ = true;
}

Picture::Picture(std::string path, SDL_Surface* surface, std::filesystem::path file)
    : Picture(std::move(path), surface) {
    file_ = std::move(file);
}

// With a null pending the picture starts as a size and a file: ready() is true at once, and the
// first surface() call does the decoding.
Picture::Picture(std::string path, int width, int height, std::filesystem::path file,
                 std::shared_ptr<PendingPixels> pending)
    : path_(std::move(path)),
      file_(std::move(file)),
      surface_(nullptr),
      pending_(std::move(pending)),
      width_(width),
      height_(height),
      serial_(nextPictureSerial()) {}

bool Picture::ready() const {
    return !pending_ || pending_->done();
}

bool Picture::opaque() const {
    settle();
    // opaqueKnown_ outlives releasePixels(), so asking again does not read the file a second time.
    if (!opaqueKnown_) {
        (void)surface();  // a picture decoded when drawn is drawn right after this
    }
    return opaque_;
}

// Takes over the worker's result, blocking until there is one. pending_ is dropped at the end, so
// later calls return at once.
void Picture::settle() const {
    if (!pending_) {
        return;
    }
    surface_ = pending_->take();
    // Must follow take(), which waits for the worker; read earlier, the flag could still be the
    // initial false.
    opaque_ = surface_ != nullptr && pending_->opaque();
    opaqueKnown_ = true;
    if (surface_ == nullptr) {
        if (pending_->claimFailure()) {
            logUnreadable(path_, pending_->error());
        }
        file_.clear();  // never read again
    }
    pending_.reset();
}

SDL_Surface* Picture::surface() const {
    settle();
    // Reached after releasePixels(), or on the first draw when no worker had the job. An empty
    // file_ means there is nothing to read from.
    if (surface_ == nullptr && width_ > 0 && !file_.empty()) {
        surface_ = toRgba(IMG_Load(file_.c_str()));
        // The size must still be the one that width() and height() report, since the file is read
        // anew here.
        if (surface_ == nullptr || surface_->w != width_ || surface_->h != height_) {
            logLine("Image changed or unreadable: " + path_);
            file_.clear();  // every draw would try again otherwise
            if (surface_ != nullptr) {
                SDL_FreeSurface(surface_);
                surface_ = nullptr;
            }
        } else if (!opaqueKnown_) {
            opaque_ = everyPixelOpaque(surface_);
        }
        opaqueKnown_ = true;
    }
    return surface_;
}

void Picture::releasePixels() const {
    settle();
    // Pixels without a file behind them are kept, as nothing could bring them back.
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

PictureStore::PictureStore(std::filesystem::path root)
    : root_(std::move(root)), pool_(std::make_unique<DecodePool>(DecodePool::defaultWorkers())) {
    // Decoders are set up here, on this thread, not by the first worker to need them.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

// Defaulted here because the unique_ptr needs the complete DecodePool type to destroy it.
PictureStore::~PictureStore() = default;

// Drops finished entries and reports whether an unfinished one still has a holder. An entry whose
// picture has died no longer counts as waiting, but stays until its worker is done.
bool PictureStore::decoding() {
    bool waiting = false;
    std::erase_if(decoding_, [&](const Decoding& d) {
        if (!d.pending->done()) {
            waiting = waiting || !d.picture.expired();
            return false;
        }
        if (d.pending->claimFailure()) {
            logUnreadable(d.key, d.pending->error());
        }
        // Tested apart from the claim above: settle() may have logged the failure already, and the
        // key must be rejected all the same.
        if (!d.pending->error().empty()) {
            rejected_.insert(d.key);
            cache_.erase(d.key);
        }
        return true;
    });
    return waiting;
}

PicturePtr PictureStore::load(std::string_view relativePath) {
    const std::string key(relativePath);
    // A pinned picture hides a file of the same name and skips the checks below.
    if (auto pinned = pinned_.find(key); pinned != pinned_.end()) {
        return pinned->second;
    }
    (void)decoding();  // learn of failures first
    if (auto cached = cache_.find(key); cached != cache_.end()) {
        // An expired entry falls through, and the file is read again.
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
    auto bytes = readFile(*file, &why);
    if (!bytes) {
        logUnreadable(key, why);
        rejected_.insert(key);
        return nullptr;
    }
    // Measured before decoding: a small file may claim gigabytes of pixels.
    const auto size = pictureHeaderSize(*bytes);
    if (!size) {
        logUnreadable(key, "not a PNG or JPEG picture");
        rejected_.insert(key);
        return nullptr;
    }
    // A side of 8192 passes and 8193 does not. Where long has 32 bits, a PNG side of 0x80000000 or
    // more turns negative and fails the test against 1.
    if (size->width < 1 || size->height < 1 || size->width > kMaxPictureSide ||
        size->height > kMaxPictureSide) {
        logLine("Image refused: " + key + " claims " + std::to_string(size->width) + "x" +
                std::to_string(size->height) + " pixels (at most " +
                std::to_string(kMaxPictureSide) + " on a side)");
        rejected_.insert(key);
        return nullptr;
    }
    std::shared_ptr<PendingPixels> pending;
    if (!decodeWhenDrawn_) {
        pending = std::make_shared<PendingPixels>();
        // The job owns the file's bytes and a share of pending, so it does not need the Picture to
        // live until it ends.
        pool_->submit(
            [bytes = std::move(*bytes), size = *size, pending] { decode(bytes, size, *pending); });
    }
    auto picture = std::make_shared<const Picture>(key, size->width, size->height, *file, pending);
    // Forget pictures that died, so the map does not grow with every file ever shown.
    std::erase_if(cache_, [](const auto& entry) { return entry.second.expired(); });
    cache_[key] = picture;
    if (pending) {
        decoding_.push_back(Decoding{key, picture, std::move(pending)});
    }
    return picture;
}

void PictureStore::put(const std::string& key, PicturePtr picture) {
    if (picture) {
        pinned_[key] = std::move(picture);
    } else {
        // Null removes the pin; load() then goes back to the cache and the file.
        pinned_.erase(key);
    }
}

}  // namespace platform
