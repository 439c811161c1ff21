// Text atlases: which rectangle of which page picture holds each named part of a skeletal figure.
// The file format is described in docs/skeleton-format.md. Every page becomes one ImageSheet
// whose frames are the page's regions, so parts are drawn as ordinary display images.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/picture.hpp"
#include "platform/display/sheet.hpp"

namespace platform {
class Files;
}

namespace platform::skeletal {

struct AtlasPage {
    std::string name;  // the image file name as the atlas gives it
    int width = 0;     // declared size in pixels
    int height = 0;
    std::string format = "RGBA8888";  // informative fields, kept as written
    std::string minFilter = "Linear";
    std::string magFilter = "Linear";
    std::string repeat = "none";
    // Null when the page's picture is missing or smaller than the page; its regions then draw
    // nothing.
    ImageSheetPtr sheet;
};

struct AtlasRegion {
    std::string name;
    int page = 0;  // index into Atlas::pages()
    int x = 0;     // top-left corner of the stored rectangle in the page, y down
    int y = 0;
    int width = 0;  // packed size, upright
    int height = 0;
    int originalWidth = 0;  // size before trimming
    int originalHeight = 0;
    int offsetX = 0;  // packed pixels' top-left corner inside the original, y down
    int offsetY = 0;
    bool rotate = false;  // stored turned 90° clockwise (height × width pixels in the page)
    int index = -1;
    ImageSheetPtr sheet;  // the page's sheet (null when the page has no picture)
    int frame = 0;        // 1-based frame of `sheet` that is the stored rectangle

    int storedWidth() const { return rotate ? height : width; }
    int storedHeight() const { return rotate ? width : height; }
};

class Atlas;
using AtlasPtr = std::shared_ptr<const Atlas>;

// Loaders never fail: malformed text gives one log line and an empty atlas.
class Atlas {
  public:
    // Pages are read from `folder`/<page name> under the store's root.
    [[nodiscard]] static AtlasPtr load(std::string_view text, PictureStore& pictures,
                                       std::string_view folder);
    // Every page is drawn from the one picture `imagePath`, whatever the page is named.
    [[nodiscard]] static AtlasPtr loadWithImage(std::string_view text, PictureStore& pictures,
                                                std::string_view imagePath);
    // The same, reading the atlas text from a resource file; pages resolve next to the file.
    [[nodiscard]] static AtlasPtr loadFile(const Files& files, std::string_view atlasPath,
                                           PictureStore& pictures);
    [[nodiscard]] static AtlasPtr loadFile(const Files& files, std::string_view atlasPath,
                                           PictureStore& pictures, std::string_view imagePath);

    bool empty() const { return regions_.empty(); }
    const std::vector<AtlasPage>& pages() const { return pages_; }
    const std::vector<AtlasRegion>& regions() const { return regions_; }
    // The region of that name with the lowest index; null when there is none.
    const AtlasRegion* findRegion(std::string_view name) const;

  private:
    static AtlasPtr parse(std::string_view text, std::string_view source, PictureStore& pictures,
                          std::string_view folder, std::string_view oneImage);

    std::vector<AtlasPage> pages_;
    std::vector<AtlasRegion> regions_;
};

}  // namespace platform::skeletal
