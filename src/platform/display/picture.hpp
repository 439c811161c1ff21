// Decoded images and their store. A Picture is the pixels of one file, shared by every image,
// sheet and fill that shows it; renderers upload it to their own textures keyed by serial.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

struct SDL_Surface;

namespace platform {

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
    // A picture of a file measured from its header, decoded when its pixels are first asked for.
    Picture(std::string path, int width, int height, std::filesystem::path file);

    const std::string& path() const { return path_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The pixels; null for an empty picture (or when the file cannot be decoded: tried once).
    SDL_Surface* surface() const;
    unsigned long serial() const { return serial_; }
    // Frees the pixels of a picture that can read them again; the size stays.
    void releasePixels() const;

  private:
    std::string path_;
    std::filesystem::path file_;  // empty for pictures made in memory
    mutable SDL_Surface* surface_;
    mutable bool unreadable_ = false;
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
    explicit PictureStore(std::filesystem::path root) : root_(std::move(root)) {}
    // Null (with a log line) when the file is missing, undecodable, or the path leaves the root.
    PicturePtr load(std::string_view relativePath);
    // For a run that draws only now and then (headless): pictures loaded from now on are measured
    // from their header and decoded when first drawn, so that undrawn frames hold no pixels. A
    // file whose header is sound but whose pixels are not is then found out only when drawn.
    void decodeWhenDrawn(bool on) { decodeWhenDrawn_ = on; }
    // Registers a picture made in memory (generated textures, tests); the store keeps it alive and
    // load(key) returns it.
    void put(const std::string& key, PicturePtr picture);
    const std::filesystem::path& root() const { return root_; }

  private:
    std::filesystem::path root_;
    std::unordered_map<std::string, std::weak_ptr<const Picture>> cache_;
    std::unordered_map<std::string, PicturePtr> pinned_;
    std::unordered_set<std::string> rejected_;
    bool decodeWhenDrawn_ = false;
};

}  // namespace platform
