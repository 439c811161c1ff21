// The fonts of the pack: the font files the app's font names map to, copied from the system's
// font packages, each package's licence beside them, and the font map the app reads
// (fonts/fontmap.json: {"fonts": {"Happy Monkey": "fonts/<file>", ...}, "fallback":
// "fonts/<file>"}). The source (assets/fonts/fonts.json) maps each font name to a face, and each
// face to a file under the system root, its Debian package and its licence.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "assetgen/job.hpp"

namespace assetgen::fonts {

struct Face {
    std::filesystem::path file;  // relative to the system root
    std::string package;
    std::string license;
};

struct FontSource {
    std::map<std::string, std::string> fonts;  // font name -> face id
    std::string fallback;                      // face id
    std::map<std::string, Face> faces;
};

// nullopt with `error` set when the source is malformed: a name without a face, a face file
// that leaves the system root, a package name that is not one.
std::optional<FontSource> parseFontSource(const nlohmann::json& doc, std::string& error);

// The font map the app reads, for the faces' files as copied into the pack.
nlohmann::json fontMap(const FontSource& source);

// The pack path a face is copied to: "fonts/" and the file's own name.
std::filesystem::path packPath(const Face& face);

// Jobs for the source file `sourceFile`, copying from under `systemRoot` (/usr/share).
void addFontJobsFrom(const std::filesystem::path& sourceFile,
                     const std::filesystem::path& systemRoot, JobList& jobs);

}  // namespace assetgen::fonts
