// File access of the app: the read-only resource root (the asset pack) and the documents
// directory (the player database, exported files). Paths are relative, '/'-separated texts as
// the app writes them ("scenes/stages/logo.json"). A path that would reach outside its root
// (absolute, "..", empty components, a link leading out) is refused with one log line and then
// behaves as a missing file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class Files {
  public:
    // The documents directory is created on the first write, not here.
    Files(std::filesystem::path resourceRoot, std::filesystem::path documentsDir);

    // $XDG_DATA_HOME/tamberlo when that is an absolute path, else $HOME/.local/share/tamberlo,
    // else "tamberlo" under the working directory. The arguments are the two variables' values
    // (null when unset); the overload without arguments reads the environment.
    static std::filesystem::path defaultDocumentsDir(const char* xdgDataHome, const char* home);
    static std::filesystem::path defaultDocumentsDir();

    const std::filesystem::path& resourceRoot() const { return resourceRoot_; }
    const std::filesystem::path& documentsDir() const { return documentsDir_; }

    // Resources. Reads never throw: a folder where a file should be is a missing file.
    bool exists(std::string_view path) const;
    std::optional<std::string> readText(std::string_view path) const;
    // Names of the entries of a folder, sorted bytewise; empty for a missing folder.
    std::vector<std::string> list(std::string_view folder) const;
    // Key order is kept. A missing file gives nullopt quietly; a malformed one (nested deeper
    // than kMaxJsonDepth included) gives nullopt and a log line naming the file and the error.
    std::optional<nlohmann::ordered_json> decodeJson(std::string_view path) const;
    // Where a resource lives (to hand to a library that opens it itself); nullopt when refused.
    std::optional<std::filesystem::path> resourcePath(std::string_view path) const;

    // Documents.
    bool documentExists(std::string_view name) const;
    std::optional<std::string> readDocument(std::string_view name) const;
    // Writes a temporary file in the same folder and renames it over `name`, so that a reader
    // sees the old text or the new one, never a part. Creates the folders it needs. False (and a
    // log line) when the file cannot be written.
    bool writeDocumentAtomic(std::string_view name, std::string_view text);
    // Where a document lives (to hand to a library that opens it itself); nullopt when refused.
    std::optional<std::filesystem::path> documentPath(std::string_view name) const;
    // Creates the documents directory when it is missing; false (and a log line) on failure.
    bool createDocumentsDir() const;

  private:
    std::filesystem::path resourceRoot_;
    std::filesystem::path documentsDir_;
};

}  // namespace platform
