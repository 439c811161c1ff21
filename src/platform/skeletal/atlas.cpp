/*
 * Reads atlas text into pages and regions and cuts each usable page picture into an ImageSheet. A
 * first pass over the lines fills drafts that note which fields were seen; a second checks them,
 * fills in defaults and rejects duplicates. Bad content in either pass throws AtlasError, which
 * parse turns into a log line and an empty atlas. Pictures are loaded only after both passes
 * succeed. The public loaders just choose the text, folder and image path for parse.
 */
#include "platform/skeletal/atlas.hpp"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>
#include <stdexcept>

#include "platform/core/file_numbers.hpp"
#include "platform/core/log.hpp"
#include "platform/files/files.hpp"

namespace platform::skeletal {
namespace {

// A content error with the line it was found on (0: the file as a whole).
struct AtlasError : std::runtime_error {
    AtlasError(int line, const std::string& what) : std::runtime_error(what), line(line) {}
    int line;
};

std::string_view trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && blank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// Gives at least one part: empty input yields one empty view, and "a,,b" yields three with an
// empty middle. The views point into the caller's text and must not outlive it.
std::vector<std::string_view> splitValues(std::string_view value) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t comma = value.find(',', start);
        // Without a further comma the length is npos minus start, which substr cuts down to the
        // rest of the text.
        parts.push_back(trim(value.substr(start, comma - start)));
        if (comma == std::string_view::npos) {
            return parts;
        }
        start = comma + 1;
    }
}

int parseInt(std::string_view text, int line, std::string_view key) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars stops at the first character it cannot use, so the end check is what rejects
    // "12px". Empty or overflowing text sets ec.
    if (ec != std::errc() || end != text.data() + text.size()) {
        throw AtlasError(line, "bad number \"" + std::string(text) + "\" in " + std::string(key));
    }
    return saneWhole(v);
}

struct IntPair {
    int a = 0;
    int b = 0;
};

IntPair parsePair(std::string_view value, int line, std::string_view key) {
    auto parts = splitValues(value);
    if (parts.size() != 2) {
        throw AtlasError(line, std::string(key) + " needs two numbers");
    }
    return {parseInt(parts[0], line, key), parseInt(parts[1], line, key)};
}

// The flags tell an absent field from one given as 0, so that finishRegion can demand it or supply
// a default.
struct RegionDraft {
    AtlasRegion region;
    int line = 0;
    bool hasXy = false;
    bool hasSize = false;
    bool hasOrig = false;
};

struct PageDraft {
    AtlasPage page;
    int line = 0;
    bool hasSize = false;
};

// Unknown keys are ignored, so a page with extra fields still loads. A repeated key overwrites the
// earlier value.
void pageField(PageDraft& p, std::string_view key, std::string_view value, int line) {
    if (key == "size") {
        auto [w, h] = parsePair(value, line, key);
        if (w <= 0 || h <= 0) {
            throw AtlasError(line, "page size must be positive");
        }
        p.page.width = w;
        p.page.height = h;
        p.hasSize = true;
    } else if (key == "format") {
        p.page.format = std::string(value);
    } else if (key == "filter") {
        auto parts = splitValues(value);
        if (parts.size() != 2) {
            throw AtlasError(line, "filter needs two values");
        }
        p.page.minFilter = std::string(parts[0]);
        p.page.magFilter = std::string(parts[1]);
    } else if (key == "repeat") {
        p.page.repeat = std::string(value);
    }
}

void regionField(RegionDraft& r, std::string_view key, std::string_view value, int line) {
    AtlasRegion& g = r.region;
    if (key == "rotate") {
        if (value == "true") {
            g.rotate = true;
        } else if (value == "false") {
            g.rotate = false;
        } else {
            throw AtlasError(line, "rotate must be true or false");
        }
    } else if (key == "xy") {
        auto [x, y] = parsePair(value, line, key);
        g.x = x;
        g.y = y;
        r.hasXy = true;
    } else if (key == "size") {
        auto [w, h] = parsePair(value, line, key);
        g.width = w;
        g.height = h;
        r.hasSize = true;
    } else if (key == "orig") {
        auto [w, h] = parsePair(value, line, key);
        g.originalWidth = w;
        g.originalHeight = h;
        r.hasOrig = true;
    } else if (key == "offset") {
        auto [x, y] = parsePair(value, line, key);
        g.offsetX = x;
        g.offsetY = y;
    } else if (key == "index") {
        g.index = parseInt(value, line, key);
    }
}

// Checks what one region needs and fills in its defaults.
void finishRegion(RegionDraft& r, const PageDraft& p) {
    AtlasRegion& g = r.region;
    const std::string who = "region \"" + g.name + "\"";
    if (!r.hasXy || !r.hasSize) {
        throw AtlasError(r.line, who + " needs xy and size");
    }
    if (g.width <= 0 || g.height <= 0) {
        throw AtlasError(r.line, who + " has an empty size");
    }
    // Without orig the region counts as untrimmed. Any non-zero offset then fails the last check
    // below, as the packed size already fills the original.
    if (!r.hasOrig) {
        g.originalWidth = g.width;
        g.originalHeight = g.height;
    }
    // Wide arithmetic: the numbers come from the file.
    auto fits = [](long pos, long extent, long limit) {
        return pos >= 0 && extent >= 0 && pos + extent <= limit;
    };
    // The page check uses the stored size. A 30 × 10 region with rotate takes 10 × 30 pixels, so
    // at x = 85 it fits a page 100 wide (85 + 10 = 95), though upright it would not (115).
    if (!fits(g.x, g.storedWidth(), p.page.width) || !fits(g.y, g.storedHeight(), p.page.height)) {
        throw AtlasError(r.line, who + " lies outside its page");
    }
    // Offsets are measured in the upright original, so the unturned width and height are used
    // here.
    if (!fits(g.offsetX, g.width, g.originalWidth) ||
        !fits(g.offsetY, g.height, g.originalHeight)) {
        throw AtlasError(r.line, who + " lies outside its original size");
    }
}

}  // namespace

// A non-empty oneImage replaces the picture of every page, and folder is then unused. The source
// text appears only in log lines.
AtlasPtr Atlas::parse(std::string_view text, std::string_view source, PictureStore& pictures,
                      std::string_view folder, std::string_view oneImage) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);  // a byte-order mark some editors write
    }
    std::vector<PageDraft> pages;
    std::vector<std::vector<RegionDraft>> regions;  // per page
    try {
        // Set at the start and by a blank line: the next line without a colon then names a page.
        // Other lines without a colon name regions.
        bool expectPage = true;
        int lineNo = 0;
        std::size_t pos = 0;
        // A position equal to the size still gives one last empty line, after a final newline or
        // for empty text. The last line moves pos to size + 1, which ends the loop.
        while (pos <= text.size()) {
            std::size_t nl = text.find('\n', pos);
            std::string_view line = trim(text.substr(pos, nl - pos));
            pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
            ++lineNo;
            if (line.empty()) {
                expectPage = true;
                continue;
            }
            std::size_t colon = line.find(':');
            if (colon == std::string_view::npos) {
                if (expectPage) {
                    PageDraft p;
                    p.page.name = std::string(line);
                    p.line = lineNo;
                    pages.push_back(std::move(p));
                    regions.emplace_back();
                    expectPage = false;
                } else {
                    RegionDraft r;
                    r.line = lineNo;
                    r.region.name = std::string(line);
                    r.region.page = static_cast<int>(pages.size()) - 1;
                    regions.back().push_back(std::move(r));
                }
                continue;
            }
            // After a blank line a field is refused until a page name comes, rather than being
            // added to the previous page or region.
            if (pages.empty() || expectPage) {
                throw AtlasError(lineNo, "a field before any page name");
            }
            std::string_view key = trim(line.substr(0, colon));
            // Only the first colon splits the line, so a value may contain more of them.
            std::string_view value = trim(line.substr(colon + 1));
            // Fields go to the page until its first region name, then to the latest region. The
            // same "size" line therefore means a different thing in each place.
            if (regions.back().empty()) {
                pageField(pages.back(), key, value, lineNo);
            } else {
                regionField(regions.back().back(), key, value, lineNo);
            }
        }
        if (pages.empty()) {
            throw AtlasError(0, "no pages");
        }
        // Name and index together must be unique across all pages. Two regions of one name that
        // both lack an index clash, since both keep -1.
        std::set<std::pair<std::string, int>> seen;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (!pages[i].hasSize) {
                throw AtlasError(pages[i].line, "page \"" + pages[i].page.name + "\" needs a size");
            }
            for (auto& r : regions[i]) {
                finishRegion(r, pages[i]);
                if (!seen.insert({r.region.name, r.region.index}).second) {
                    throw AtlasError(r.line, "region \"" + r.region.name + "\" is listed twice");
                }
            }
        }
    } catch (const AtlasError& e) {
        logLine("Atlas " + std::string(source) +
                (e.line > 0 ? ", line " + std::to_string(e.line) : std::string()) + ": " +
                e.what() + "; the atlas is left empty");
        return std::make_shared<const Atlas>();
    }

    auto atlas = std::make_shared<Atlas>();
    PicturePtr shared;
    // One load serves all pages; if it gives null, every page is left without a sheet.
    if (!oneImage.empty()) {
        shared = pictures.load(oneImage);
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
        AtlasPage page = std::move(pages[i].page);
        PicturePtr picture = shared;
        if (oneImage.empty()) {
            std::string path = folder.empty() ? page.name : std::string(folder) + "/" + page.name;
            picture = pictures.load(path);
        }
        // Regions were checked against the declared page size, so a picture smaller on either side
        // might not contain them.
        if (picture && (picture->width() < page.width || picture->height() < page.height)) {
            logLine("Atlas " + std::string(source) + ": the picture of page \"" + page.name +
                    "\" is smaller than the page; its regions draw nothing");
            // Clears this page's pointer only; a shared picture stays available to the pages that
            // follow.
            picture.reset();
        } else if (picture &&
                   (picture->width() != page.width || picture->height() != page.height)) {
            logLine("Atlas " + std::string(source) + ": the picture of page \"" + page.name +
                    "\" is larger than the page");
        }
        std::vector<SheetFrame> frames;
        for (auto& r : regions[i]) {
            const AtlasRegion& g = r.region;
            frames.push_back({g.x, g.y, g.storedWidth(), g.storedHeight()});
        }
        if (picture) {
            page.sheet = std::make_shared<const ImageSheet>(picture, std::move(frames));
        }
        // Frame numbers count from 1 in the order the frames were pushed above, so both loops must
        // walk the regions in the same order. Regions get numbers even when the sheet is null.
        int frame = 1;
        for (auto& r : regions[i]) {
            r.region.sheet = page.sheet;
            r.region.frame = frame++;
            atlas->regions_.push_back(std::move(r.region));
        }
        // Pages are added in draft order, which keeps each region's page index valid.
        atlas->pages_.push_back(std::move(page));
    }
    return atlas;
}

AtlasPtr Atlas::load(std::string_view text, PictureStore& pictures, std::string_view folder) {
    return parse(text, "text", pictures, folder, {});
}

AtlasPtr Atlas::loadWithImage(std::string_view text, PictureStore& pictures,
                              std::string_view imagePath) {
    if (imagePath.empty()) {
        return load(text, pictures, {});
    }
    return parse(text, "text", pictures, {}, imagePath);
}

AtlasPtr Atlas::loadFile(const Files& files, std::string_view atlasPath, PictureStore& pictures) {
    return loadFile(files, atlasPath, pictures, {});
}

AtlasPtr Atlas::loadFile(const Files& files, std::string_view atlasPath, PictureStore& pictures,
                         std::string_view imagePath) {
    std::optional<std::string> text = files.readText(atlasPath);
    if (!text) {
        logLine("Atlas \"" + std::string(atlasPath) + "\" cannot be read; the atlas is left empty");
        return std::make_shared<const Atlas>();
    }
    // "figures/hero.atlas" gives the folder "figures"; a path without a slash gives an empty one,
    // and pages are then loaded by their bare names.
    std::size_t slash = atlasPath.rfind('/');
    std::string_view folder =
        slash == std::string_view::npos ? std::string_view() : atlasPath.substr(0, slash);
    return parse(*text, "\"" + std::string(atlasPath) + "\"", pictures, folder, imagePath);
}

const AtlasRegion* Atlas::findRegion(std::string_view name) const {
    const AtlasRegion* best = nullptr;
    for (const auto& r : regions_) {
        // A region without an index has -1 and so wins over those numbered from 0 up.
        if (r.name == name && (!best || r.index < best->index)) {
            best = &r;
        }
    }
    return best;
}

}  // namespace platform::skeletal
