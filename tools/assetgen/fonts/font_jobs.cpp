/*
 * Turns a JSON list of fonts into jobs that fill the pack's fonts folder: font copies, one licence
 * copy per package, the font map and a readable licence list. Control goes from addFontJobs to
 * addFontJobsFrom, which parses and checks the source before it queues a copy. Later steps look
 * faces up by id without checking again, so they depend on that order. A source that fails the
 * check becomes a single failing job, so its error shows when the jobs run.
 */
#include "assetgen/fonts/font_jobs.hpp"

#include <fstream>
#include <set>
#include <system_error>

#include "assetgen/log.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace assetgen {

namespace fonts {

namespace {

// The path is later appended to the system root, and appending an absolute path would replace the
// root. Dot parts are refused wherever they stand, so a/../b fails although it would end up
// inside.
bool staysInside(const fs::path& p) {
    if (p.empty() || p.is_absolute() || p.has_root_name()) {
        return false;
    }
    for (const auto& part : p) {
        if (part == ".." || part == ".") {
            return false;
        }
    }
    return true;
}

// A package name becomes both a folder under doc and the stem of a licence file, so a slash must
// not pass. The ban on a leading dot also rules out "..", and capitals are refused too, so no
// package can claim the README.txt written beside the licences.
bool isPackageName(const std::string& name) {
    if (name.empty()) {
        return false;
    }
    for (char c : name) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return name.front() != '.' && name.front() != '-';
}

std::optional<FontSource> parseChecked(const json& doc, std::string& error) {
    FontSource src;
    // The object and contains tests come first because operator[] on a const json needs the key to
    // exist. Wrong types further down throw instead, and parseFontSource turns that into an error
    // text.
    if (!doc.is_object() || !doc.contains("fonts") || !doc["fonts"].is_object() ||
        !doc.contains("faces") || !doc["faces"].is_object()) {
        error = "expected {\"fonts\": {...}, \"faces\": {...}, \"fallback\": ...}";
        return std::nullopt;
    }
    for (const auto& [id, face] : doc["faces"].items()) {
        Face f{fs::path(face.at("file").get<std::string>()), face.at("package").get<std::string>(),
               face.value("license", "")};
        if (!staysInside(f.file) || !f.file.has_filename()) {
            error = "face \"" + id + "\": its file must be a path inside the system root";
            return std::nullopt;
        }
        if (!isPackageName(f.package)) {
            error = "face \"" + id + "\": \"" + f.package + "\" is not a package name";
            return std::nullopt;
        }
        src.faces.emplace(id, std::move(f));
    }
    for (const auto& [name, id] : doc["fonts"].items()) {
        src.fonts[name] = id.get<std::string>();
    }
    // A missing fallback becomes an empty id, which must then pass the face check below.
    src.fallback = doc.value("fallback", "");
    for (const auto& [name, id] : src.fonts) {
        if (!src.faces.contains(id)) {
            error = "font \"" + name + "\" names the unknown face \"" + id + "\"";
            return std::nullopt;
        }
    }
    if (!src.faces.contains(src.fallback)) {
        error = "the fallback \"" + src.fallback + "\" is not a face";
        return std::nullopt;
    }
    // Two faces copied under one name would overwrite each other.
    std::map<fs::path, std::string> byPack;
    for (const auto& [id, face] : src.faces) {
        const auto [it, fresh] = byPack.emplace(packPath(face), id);
        // Two ids may share one file, since the copy is then the same. But a/X.ttf and b/X.ttf
        // would both land on fonts/X.ttf, so they are refused.
        if (!fresh && src.faces.at(it->second).file != face.file) {
            error = "faces \"" + it->second + "\" and \"" + id + "\" share a file name";
            return std::nullopt;
        }
    }
    return src;
}

bool copyInto(const fs::path& from, const fs::path& to, const std::string& why) {
    std::error_code ec;
    // The error_code form reports failure without throwing. It does not create folders, so the
    // parent of `to` must already exist.
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        logLine("cannot copy " + from.string() + " (" + why + "): " + ec.message());
        return false;
    }
    return true;
}

bool writeText(const fs::path& to, const std::string& text) {
    std::ofstream out(to, std::ios::binary);
    out << text;
    // Closing before the test brings out errors of the final flush; a failed open is caught here
    // as well.
    out.close();
    if (!out) {
        logLine(to.string() + ": cannot write");
        return false;
    }
    return true;
}

// The output must be relative, or joining it to /nonexistent would drop that prefix.
Job failing(const fs::path& output, const std::string& why) {
    return Job{output, {fs::path("/nonexistent") / output}, [output, why](const fs::path&) {
                   logLine(output.generic_string() + ": " + why);
                   return false;
               }};
}

std::string licenseList(const FontSource& src) {
    std::string text =
        "Fonts of this pack, the Debian packages they come from, and their licences.\n"
        "The full terms are in <package>.txt beside this file.\n\n";
    for (const auto& [id, face] : src.faces) {
        text += packPath(face).generic_string() + ": " + face.package + ", " + face.license + "\n";
    }
    return text;
}

}  // namespace

std::optional<FontSource> parseFontSource(const json& doc, std::string& error) {
    try {
        return parseChecked(doc, error);
    } catch (const json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

fs::path packPath(const Face& face) {
    return fs::path("fonts") / face.file.filename();
}

json fontMap(const FontSource& source) {
    json map = {{"fonts", json::object()}};
    for (const auto& [name, id] : source.fonts) {
        map["fonts"][name] = packPath(source.faces.at(id)).generic_string();
    }
    map["fallback"] = packPath(source.faces.at(source.fallback)).generic_string();
    return map;
}

void addFontJobsFrom(const fs::path& sourceFile, const fs::path& systemRoot, JobList& jobs) {
    const fs::path mapOutput = fs::path("fonts") / "fontmap.json";
    std::ifstream in(sourceFile);
    if (!in) {
        jobs.push_back(failing(mapOutput, "cannot read " + sourceFile.string()));
        return;
    }
    const json doc = json::parse(in, nullptr, false);
    // This text stands when the parse fails, because parseFontSource is then not called to replace
    // it.
    std::string error = "not valid JSON";
    const auto src = doc.is_discarded() ? std::nullopt : parseFontSource(doc, error);
    if (!src) {
        jobs.push_back(failing(mapOutput, sourceFile.filename().string() + ": " + error));
        return;
    }

    std::set<fs::path> copied;
    std::set<std::string> packages;
    for (const auto& [id, face] : src->faces) {
        packages.insert(face.package);
        // The package is recorded before this skip, so a face that shares a file but names another
        // package still gets its licence copied.
        if (!copied.insert(packPath(face)).second) {
            continue;
        }
        const fs::path from = systemRoot / face.file;
        const std::string why = "install " + face.package;
        // Captures by value, because the job can run after these locals are gone.
        jobs.push_back(Job{packPath(face), {from}, [from, why](const fs::path& output) {
                               return copyInto(from, output, why);
                           }});
    }
    for (const auto& package : packages) {
        const fs::path from = systemRoot / "doc" / package / "copyright";
        jobs.push_back(Job{fs::path("fonts") / "LICENSES" / (package + ".txt"),
                           {from},
                           [from, package](const fs::path& output) {
                               return copyInto(from, output, "the licence of " + package);
                           }});
    }
    const std::string mapText = fontMap(*src).dump(2) + "\n";
    jobs.push_back(Job{mapOutput, {sourceFile}, [mapText](const fs::path& output) {
                           return writeText(output, mapText);
                       }});
    const std::string list = licenseList(*src);
    jobs.push_back(Job{fs::path("fonts") / "LICENSES" / "README.txt",
                       {sourceFile},
                       [list](const fs::path& output) { return writeText(output, list); }});
}

}  // namespace fonts

void addFontJobs(const Context& ctx, JobList& jobs) {
    fonts::addFontJobsFrom(ctx.sources / "fonts" / "fonts.json", "/usr/share", jobs);
}

}  // namespace assetgen
