// Decoded images and their store. A Picture is the pixels of one file, shared by every image,
// sheet and fill that shows it; renderers upload it to their own textures keyed by serial.
// Files are decoded on worker threads: a picture knows its size from the file's header at once,
// and its pixels arrive a little later (asking for them waits).
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SDL_Surface;

namespace platform {

class DecodePool;
class PendingPixels;

class Picture {
  public:
    // Takes ownership of the surface (RGBA32; other formats are converted, a null surface gives
    // an empty picture).
    Picture(std::string path, SDL_Surface* surface);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // A picture of a file can let its pixels go once a renderer holds them as a texture, and
    // reads them again from the file if they are asked for later.
    Picture(std::string path, SDL_Surface* surface, std::filesystem::path file);
    // A picture of a file whose pixels are still being decoded; the size is the header's.
    Picture(std::string path, int width, int height, std::filesystem::path file,
            std::shared_ptr<PendingPixels> pending);

    const std::string& path() const { return path_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The pixels, waiting for them while they are decoded; null for an empty picture (or when
    // the file could not be decoded, or can no longer be read: tried once).
    SDL_Surface* surface() const;
    // False while the pixels are still being decoded; never waits.
    bool ready() const;
    // Every pixel is fully opaque (waits for the pixels like surface()).
    bool opaque() const;
    unsigned long serial() const { return serial_; }
    // Frees the pixels of a picture that can read them again; the size stays.
    void releasePixels() const;

  private:
    void settle() const;

    std::string path_;
    mutable std::filesystem::path file_;  // empty for pictures made in memory, or undecodable
    mutable SDL_Surface* surface_;
    mutable std::shared_ptr<PendingPixels> pending_;
    mutable bool opaque_ = false;
    mutable bool opaqueKnown_ = false;  // decoded once, or given pixels
    int width_ = 0;
    int height_ = 0;
    unsigned long serial_;
};

using PicturePtr = std::shared_ptr<const Picture>;

// Loads pictures from the resource root, once each while someone holds them. The pack does not
// change during a run: a file that is missing, refused or undecodable is remembered as such and
// never read again.
class PictureStore {
  public:
    explicit PictureStore(std::filesystem::path root);
    ~PictureStore();
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    // Null (with a log line) when the file is missing, is no PNG or JPEG, claims an oversize, or
    // the path leaves the root. Otherwise the picture, its pixels decoded on a worker thread; a
    // body that cannot be decoded leaves it empty, with a log line once it is known.
    PicturePtr load(std::string_view relativePath);
    // Registers a picture made in memory (generated textures, tests); the store keeps it alive and
    // load(key) returns it.
    void put(const std::string& key, PicturePtr picture);
    const std::filesystem::path& root() const { return root_; }
    // True while a picture someone holds is still being decoded. Logs and remembers the pictures
    // that failed since the last call.
    bool decoding();
    // For a run that draws only now and then (headless): pictures loaded from now on are measured
    // from their header and decoded when first drawn, on the thread that draws them, so that
    // undrawn frames hold no pixels. A body that cannot be decoded is then found out only when
    // drawn.
    void decodeWhenDrawn(bool on) { decodeWhenDrawn_ = on; }

  private:
    struct Decoding {
        std::string key;
        std::weak_ptr<const Picture> picture;
        std::shared_ptr<PendingPixels> pending;
    };

    std::filesystem::path root_;
    std::unordered_map<std::string, std::weak_ptr<const Picture>> cache_;
    std::unordered_map<std::string, PicturePtr> pinned_;
    std::unordered_set<std::string> rejected_;
    std::vector<Decoding> decoding_;
    bool decodeWhenDrawn_ = false;
    std::unique_ptr<DecodePool> pool_;  // last: its jobs finish before the rest goes
};

}  // namespace platform
