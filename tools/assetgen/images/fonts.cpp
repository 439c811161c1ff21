/*
 * Picks the first installed file for letters, bold and emoji, opens it with FreeType and wraps it
 * as a cairo font face. Ownership is a chain: Fonts holds a cairo reference per non-null face,
 * cairo holds a FaceHolder as the face's user data, and the holder keeps the FreeType face and a
 * share of the library. Destroying Fonts thus only drops references. A font that cannot be opened
 * leaves a null face, so callers test ok() before drawing.
 */
#include "assetgen/images/fonts.hpp"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <filesystem>

#include "assetgen/log.hpp"

namespace assetgen::img {

namespace {

// In order of preference. open() tells the literacy font from the fallback by the lower-case
// "andika" in the path, which here comes from the folder name.
constexpr std::array kLetterFonts = {
    "/usr/share/fonts/truetype/andika/Andika-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
constexpr std::array kBoldFonts = {
    "/usr/share/fonts/truetype/andika/Andika-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};
constexpr std::array kEmojiFonts = {
    "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
};

// cairo tells user data apart by the key's address, so this must be one object that outlives the
// faces.
const cairo_user_data_key_t kFaceKey{};

template <std::size_t N>
std::string firstExisting(const std::array<const char*, N>& paths) {
    for (const char* p : paths) {
        // With an error code, a path that cannot be examined counts as absent instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) {
            return p;
        }
    }
    return {};
}

}  // namespace

struct Fonts::Library {
    FT_Library handle = nullptr;
    Library() {
        if (FT_Init_FreeType(&handle) != 0) {
            handle = nullptr;
        }
    }
    ~Library() {
        if (handle != nullptr) {
            FT_Done_FreeType(handle);
        }
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
};

namespace {

// Owned by cairo through the font face's user data: cairo may keep a face cached after we let go
// of it, so the FreeType face, and the library under it, live until cairo releases the face.
struct FaceHolder {
    std::shared_ptr<Fonts::Library> library;
    FT_Face face = nullptr;
    // The body runs before the members are destroyed, so the face is closed while `library` is
    // still held.
    ~FaceHolder() {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
    }
};

void releaseFace(void* holder) {
    std::unique_ptr<FaceHolder>(static_cast<FaceHolder*>(holder));
}

}  // namespace

Fonts::Fonts() : library_(std::make_shared<Library>()) {
    if (library_->handle == nullptr) {
        logLine("cannot start FreeType");
    }
}

std::shared_ptr<const Fonts> Fonts::open() {
    auto fonts = std::make_shared<Fonts>();
    if (fonts->library_->handle == nullptr) {
        return fonts;
    }
    const std::string letters = firstExisting(kLetterFonts);
    const std::string bold = firstExisting(kBoldFonts);
    const std::string emoji = firstExisting(kEmojiFonts);
    if (letters.empty() || bold.empty()) {
        logLine("no text font found (install fonts-sil-andika or fonts-dejavu-core)");
    } else if (letters.find("andika") == std::string::npos) {
        logLine("literacy font missing, letters fall back to " + letters);
    }
    if (emoji.empty()) {
        logLine("no colour emoji font found: pictures are drawn as word cards");
    }
    fonts->letters_ = letters.empty() ? nullptr : fonts->openFace(letters, false);
    fonts->bold_ = bold.empty() ? fonts->letters_ : fonts->openFace(bold, false);
    // Bold fell back to the letters face: both members hold one pointer and the destructor drops a
    // reference for each, so a second one is taken here.
    if (fonts->bold_ == fonts->letters_ && fonts->letters_ != nullptr) {
        cairo_font_face_reference(fonts->bold_);
    }
    fonts->emoji_ = emoji.empty() ? nullptr : fonts->openFace(emoji, true);
    return fonts;
}

cairo_font_face_t* Fonts::openFace(const std::string& path, bool colour) {
    auto holder = std::make_unique<FaceHolder>();
    holder->library = library_;
    if (FT_New_Face(library_->handle, path.c_str(), 0, &holder->face) != 0) {
        holder->face = nullptr;
        logLine("cannot open font " + path);
        return nullptr;
    }
    cairo_font_face_t* cf =
        cairo_ft_font_face_create_for_ft_face(holder->face, colour ? FT_LOAD_COLOR : 0);
    // On failure the holder is still ours: the cairo face goes first, then the unique_ptr closes
    // the FreeType face on return.
    if (cairo_font_face_set_user_data(cf, &kFaceKey, holder.get(), releaseFace) !=
        CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(cf);
        return nullptr;
    }
    holder.release();  // cairo owns it now
    return cf;
}

Fonts::~Fonts() {
    for (cairo_font_face_t* f : {letters_, bold_, emoji_}) {
        if (f != nullptr) {
            cairo_font_face_destroy(f);
        }
    }
}

}  // namespace assetgen::img
