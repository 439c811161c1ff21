/*
 * Exercises Files on a real folder tree, with one root for resources and another for documents.
 * Reads, listings and JSON loads resolve against the resource root, while document calls resolve
 * against the documents folder, and a path that leads out of its root is refused. The captured log
 * is part of the contract: a refused path or a failed write leaves one line, while an ordinary
 * miss leaves none. Tests that expect lines clear the log between steps, since it gathers across
 * calls.
 */
#include "platform/files/files.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../support/log_capture.hpp"
#include "../support/temp_dir.hpp"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Makes the parent folders first, since an ofstream does not create them. The stream is a
// temporary, so it is flushed and closed by the end of the statement and the file can be read
// straight after.
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, so compare with non-empty text when its
// presence matters.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Directory iteration has no guaranteed order, so the names are sorted to compare with a fixed
// list. Subfolders are named but not entered.
std::vector<std::string> entriesOf(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A sandbox with a resource root, a documents folder (not yet made) and a secret file beside
// them that no path may reach. Log lines are captured.
class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resources = base / "pack";
        documents = base / "docs";
        writeFile(base / "secret.txt", "secret");
        writeFile(resources / "a" / "b.txt", "hello");
        writeFile(resources / "images" / "sprites" / "zebra.png", "z");
        writeFile(resources / "images" / "sprites" / "Apple.png", "A");
        writeFile(resources / "images" / "sprites" / "apple.jpg", "a");
        fs::create_directories(resources / "images" / "sprites" / "nested");
        // Two links test what a path resolves to rather than how it is spelled: out leads above
        // the resource root and must be refused, while alias leads to a folder inside it and must
        // work.
        fs::create_symlink(base, resources / "out");
        fs::create_symlink(resources / "a", resources / "alias");
    }

    // Declaration order matters: base is initialised from dir, and logged refers to the lines
    // inside log, so each must follow what it depends on.
    test_support::TempDir dir{"files"};
    fs::path base = dir.path();
    fs::path resources, documents;
    test_support::LogCapture log;
    std::vector<std::string>& logged = log.lines;
};

TEST_F(FilesTest, PathsThatLeaveTheRootAreRefusedAndLogged) {
    Files files(resources, documents);
    const std::string absolute = (base / "secret.txt").string();
    // Spelling alone can be enough for refusal: "a/../b.txt" stays inside the root but contains a
    // parent step, and "a//b.txt" has an empty segment. "out/secret.txt" looks harmless and fails
    // only once the link is followed. The last entry passes its length of 9 so that the string
    // keeps the NUL after the seven characters of "a/b.txt"; without the length it would end there
    // and become a valid path.
    const std::vector<std::string> refused = {
        absolute,
        "..",
        "../secret.txt",
        "a/../../secret.txt",
        "a/../b.txt",
        "a//b.txt",
        "a/b.txt//",
        "out/secret.txt",
        "out",
        "a\\..\\..\\secret.txt",
        std::string("a/b.txt\0x", 9),
    };
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        logged.clear();
        EXPECT_FALSE(files.readText(path));
        EXPECT_FALSE(files.exists(path));
        EXPECT_TRUE(files.list(path).empty());
        EXPECT_FALSE(files.decodeJson(path));
        // Four calls were made on the path, readText, exists, list and decodeJson, and each must
        // log for itself. ASSERT is needed because the next lines index into the vector.
        ASSERT_EQ(logged.size(), 4u);  // one line per refused call
        EXPECT_NE(logged[0].find("Refusing path"), std::string::npos) << logged[0];
        EXPECT_EQ(logged[0].find('\n'), std::string::npos);
    }
}

TEST_F(FilesTest, PathsInsideTheRootAreRead) {
    Files files(resources, documents);
    for (const char* path : {"a/b.txt", "./a/b.txt", "alias/b.txt"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(files.readText(path), "hello");
        EXPECT_TRUE(files.exists(path));
    }
    EXPECT_FALSE(files.exists("a/missing.txt"));
    EXPECT_FALSE(files.readText("a/missing.txt"));
    EXPECT_FALSE(files.readText("a"));  // a folder has no text
    // A missing file and a folder read as text both give nothing, yet neither is a refusal, so the
    // log stays empty.
    EXPECT_TRUE(logged.empty());
}

TEST_F(FilesTest, ListingIsSortedAndEmptyForAMissingFolder) {
    Files files(resources, documents);
    // The order is by byte value, with capitals before small letters. Ignoring case would put
    // "apple.jpg" ahead of "Apple.png", because j comes before p. The nested folder is listed
    // along with the files.
    std::vector<std::string> expected = {"Apple.png", "apple.jpg", "nested", "zebra.png"};
    EXPECT_EQ(files.list("images/sprites"), expected);
    // One trailing slash is accepted here, whereas the doubled one in "a/b.txt//" is refused.
    EXPECT_EQ(files.list("images/sprites/"), expected);
    EXPECT_TRUE(files.list("images/none").empty());
    EXPECT_TRUE(files.list("a/b.txt").empty());
    EXPECT_TRUE(logged.empty());
}

TEST_F(FilesTest, JsonKeepsKeyOrder) {
    // The keys are chosen so that sorting would show: "alpha" would come before "zeta", and
    // "obj_10" before "obj_2" when compared as text.
    writeFile(resources / "scenes" / "stages" / "logo.json",
              R"({"zeta": 1, "alpha": {"obj_2": 2, "obj_10": 10}, "mid": [3]})");
    Files files(resources, documents);
    auto json = files.decodeJson("scenes/stages/logo.json");
    ASSERT_TRUE(json);
    std::vector<std::string> keys;
    for (const auto& [key, value] : json->items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(json->at("alpha").begin().key(), "obj_2");
}

TEST_F(FilesTest, MalformedJsonGivesNothingAndOneLineNamingTheFile) {
    // The text stops after a comma, so the file exists and can be read but not parsed. That is
    // logged, unlike the missing file below.
    writeFile(resources / "bad.json", R"({"a": 1,)");
    Files files(resources, documents);
    EXPECT_FALSE(files.decodeJson("bad.json"));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("bad.json"), std::string::npos) << logged[0];
    EXPECT_NE(logged[0].find("parse"), std::string::npos) << logged[0];

    logged.clear();
    EXPECT_FALSE(files.decodeJson("missing.json"));  // a missing file is quiet
    EXPECT_TRUE(logged.empty());
}

TEST_F(FilesTest, AtomicWriteCreatesReplacesAndLeavesNoTemporaryFile) {
    Files files(resources, documents);
    EXPECT_FALSE(fs::exists(documents));  // made on first write only
    ASSERT_TRUE(files.writeDocumentAtomic("c-o.lua", "first"));
    ASSERT_TRUE(files.writeDocumentAtomic("c-o.lua", "second"));
    EXPECT_EQ(files.readDocument("c-o.lua"), "second");
    EXPECT_TRUE(files.documentExists("c-o.lua"));
    // The whole folder is compared, not just the target, so a temporary file left by either write
    // would show up as an extra name.
    EXPECT_EQ(entriesOf(documents), std::vector<std::string>{"c-o.lua"});

    ASSERT_TRUE(files.writeDocumentAtomic("exports/a.lua", ""));
    // An empty document reads back as a present but empty text, distinct from the missing value
    // that a failed read gives. The write also had to create the exports subfolder.
    EXPECT_EQ(files.readDocument("exports/a.lua"), "");
    EXPECT_EQ(entriesOf(documents / "exports"), std::vector<std::string>{"a.lua"});
    EXPECT_TRUE(logged.empty());
}

TEST_F(FilesTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
    Files files(resources, documents);
    ASSERT_TRUE(files.writeDocumentAtomic("keep.txt", "old"));
    // The folder is not empty, so a file cannot be renamed over it; the write fails at the target
    // and must still clean up after itself.
    fs::create_directories(documents / "taken" / "inside");  // a folder stands at the target
    EXPECT_FALSE(files.writeDocumentAtomic("taken", "new"));
    EXPECT_EQ(logged.size(), 1u);
    EXPECT_EQ(entriesOf(documents), (std::vector<std::string>{"keep.txt", "taken"}));
    EXPECT_EQ(files.readDocument("keep.txt"), "old");

    logged.clear();
    fs::create_symlink(base, documents / "out");
    const std::string absolute = (base / "evil.txt").string();
    // The names try a parent step, an absolute path, a link leading out and the documents folder
    // itself. Each of the five writes must fail and log once, giving the count of 5 below.
    for (const std::string& name :
         {std::string("../evil.txt"), absolute, std::string("out/evil.txt"), std::string(""),
          std::string(".")}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(files.writeDocumentAtomic(name, "x"));
    }
    EXPECT_EQ(logged.size(), 5u);
    EXPECT_FALSE(fs::exists(base / "evil.txt"));
    EXPECT_EQ(readFile(base / "secret.txt"), "secret");
}

TEST_F(FilesTest, DocumentPathStaysInsideTheDocumentsFolder) {
    Files files(resources, documents);
    // The path is worked out without the folder existing; createDocumentsDir makes it two lines
    // further on.
    EXPECT_EQ(files.documentPath("data.db"), documents / "data.db");
    EXPECT_FALSE(files.documentPath("../data.db"));
    EXPECT_TRUE(files.createDocumentsDir());
    EXPECT_TRUE(fs::is_directory(documents));
}

TEST(FilesDefaults, DocumentsFolderFollowsTheEnvironment) {
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    // An absolute first value wins; otherwise the path is built under home, and with neither value
    // a relative folder name is left. Both values are passed as arguments, so the test need not
    // change the process environment.
    const Case cases[] = {
        {"/data", "/home/kid", "/data/tamberlo"},
        {"relative", "/home/kid", "/home/kid/.local/share/tamberlo"},  // not absolute: ignored
        {"", "/home/kid", "/home/kid/.local/share/tamberlo"},
        {nullptr, "/home/kid", "/home/kid/.local/share/tamberlo"},
        {nullptr, nullptr, "tamberlo"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Files::defaultDocumentsDir(c.xdg, c.home), c.expected)
            << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
}  // namespace platform
