// The particle-file loader: reads a particle-emitter configuration (a small XML document whose
// root is "particleEmitterConfig") into one flat record of emitter parameters. It is a tag
// scanner of its own, not an XML parser: per element only the attributes of its opening (or
// self-closing) tag count, closing tags and text are skipped, and any bytes at all give a record
// or the failure, in time linear in the text.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Files;
}

namespace app::pex {

// One number per element ("maxParticles"), per element and coordinate ("gravityx") or per
// element and attribute ("startColorAlpha"); the texture's names beside them. Each load makes a
// new record, owned by the caller.
struct Record {
    std::map<std::string, double, std::less<>> params;
    std::optional<std::string> textureName;  // the file's texture name
    std::optional<std::string>
        textureFileName;  // the texture to use: the caller's, else the file's

    std::optional<double> number(std::string_view key) const;
};

// The record of a configuration text; `texture`, when given, takes the place of the file's
// texture for textureFileName.
Record parse(std::string_view text, std::optional<std::string_view> texture = std::nullopt);

struct LoadResult {
    std::optional<Record> record;
    std::string error;  // "<file> not found" when the file cannot be opened
};

// Reads `file` from the packaged resources. A file that cannot be opened gives no record, the
// message of its name followed by " not found", and a log line with that message.
LoadResult load(const platform::Files& files, std::string_view file,
                std::optional<std::string_view> texture = std::nullopt);

}  // namespace app::pex
