/*
 * Translates module names into pack paths and hands out the sheet descriptors behind them. Lookups
 * go through descriptor(), which answers from cache_ and calls load() only for a module not seen
 * before. load() turns a failure into an empty sheet, and that is cached like a good one, so a bad
 * file is not read again and callers need no null check on the descriptor.
 */
#include "images/sheet_registry.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/core/confined_path.hpp"
#include "platform/core/log.hpp"

namespace app {
namespace {

constexpr std::string_view kTextureEnding = ".png";
constexpr std::string_view kDescriptorEnding = ".sheet.json";

std::string modulePath(std::string_view module) {
    std::string path(module);
    // Every dot becomes a slash, so a path survives the round trip through moduleForTexture only
    // if its folder and file names hold no dots.
    std::replace(path.begin(), path.end(), '.', '/');
    return path;
}

}  // namespace

std::optional<std::string> SheetRegistry::moduleForTexture(std::string_view texturePath) {
    // A bare ".png" is refused too, since no module name would be left.
    if (!texturePath.ends_with(kTextureEnding) || texturePath.size() == kTextureEnding.size()) {
        return std::nullopt;
    }
    std::string module(texturePath.substr(0, texturePath.size() - kTextureEnding.size()));
    std::replace(module.begin(), module.end(), '/', '.');
    return module;
}

std::string SheetRegistry::textureForModule(std::string_view module) {
    return modulePath(module) + std::string(kTextureEnding);
}

std::string SheetRegistry::descriptorPathForModule(std::string_view module) {
    return modulePath(module) + std::string(kDescriptorEnding);
}

SheetDescriptorPtr SheetRegistry::load(std::string_view module) const {
    const std::string path = descriptorPathForModule(module);
    // Used for log lines only; the file is opened by the unchanged path.
    const std::string shown = platform::printablePath(module);
    if (!files_.exists(path)) {
        platform::logLine("sheet " + shown + ": no descriptor " + platform::printablePath(path));
        return std::make_shared<const SheetDescriptor>();
    }
    // A malformed file is logged by the decoder, with its name.
    const auto json = files_.decodeJson(path);
    if (!json) {
        return std::make_shared<const SheetDescriptor>();
    }
    std::string error;
    auto sheet = SheetDescriptor::fromJson(*json, error);
    if (!sheet) {
        platform::logLine("sheet " + shown + ": " + error + " in " + platform::printablePath(path) +
                          ", using an empty sheet");
        return std::make_shared<const SheetDescriptor>();
    }
    return std::make_shared<const SheetDescriptor>(std::move(*sheet));
}

SheetDescriptorPtr SheetRegistry::descriptor(std::string_view module) {
    if (const auto it = cache_.find(module); it != cache_.end()) {
        return it->second;
    }
    SheetDescriptorPtr sheet = load(module);
    cache_.emplace(std::string(module), sheet);
    return sheet;
}

LoadedSheet SheetRegistry::getSheet(platform::Display& display, std::string_view module) {
    LoadedSheet out{nullptr, descriptor(module)};
    // An empty sheet never reaches the display, and imageSheet stays null. The texture path comes
    // from the module name, not from the descriptor's texture field.
    if (!out.descriptor->empty()) {
        out.imageSheet =
            display.newImageSheet(textureForModule(module), out.descriptor->sheetFrames());
    }
    return out;
}

std::optional<int> SheetRegistry::getFrameIndex(std::string_view module, std::string_view name) {
    // nullopt stands both for an unknown name and for a sheet that failed to load.
    return descriptor(module)->getFrameIndex(name);
}

}  // namespace app
