// The sprite-sheet descriptors of the asset pack, by module name: "images.<dir>.<file>" is the
// descriptor of the texture "images/<dir>/<file>.png", read from
// "images/<dir>/<file>.sheet.json". Descriptors are fixed data of the pack, so each is read once
// a run and shared. A missing or malformed descriptor gives an empty sheet and one log line.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "images/sheet_descriptor.hpp"
#include "platform/display/display.hpp"
#include "platform/files/files.hpp"

namespace app {

using SheetDescriptorPtr = std::shared_ptr<const SheetDescriptor>;

// What a screen makes sprites and widgets from: the display's image sheet (null when the
// descriptor or the texture is missing) and the frame table.
struct LoadedSheet {
    platform::ImageSheetPtr imageSheet;
    SheetDescriptorPtr descriptor;
};

class SheetRegistry {
  public:
    // The files must outlive the registry.
    explicit SheetRegistry(const platform::Files& files) : files_(files) {}

    // "images/menu/boat.png" -> "images.menu.boat"; nullopt for a path not ending in ".png".
    static std::optional<std::string> moduleForTexture(std::string_view texturePath);
    // "images.menu.boat" -> "images/menu/boat.png".
    static std::string textureForModule(std::string_view module);
    // "images.menu.boat" -> "images/menu/boat.sheet.json".
    static std::string descriptorPathForModule(std::string_view module);

    // Never null; empty when the descriptor is missing or malformed.
    SheetDescriptorPtr descriptor(std::string_view module);
    // The descriptor with the image sheet of its texture.
    LoadedSheet getSheet(platform::Display& display, std::string_view module);
    std::optional<int> getFrameIndex(std::string_view module, std::string_view name);

  private:
    SheetDescriptorPtr load(std::string_view module) const;

    const platform::Files& files_;
    std::map<std::string, SheetDescriptorPtr, std::less<>> cache_;
};

}  // namespace app
