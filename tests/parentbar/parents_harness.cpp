/*
 * Runs the app headless at 1920 by 1080 on a small asset pack and database that it writes into its
 * own directory. The constructor builds the engine, pack, database, services and director in that
 * order, since each later part uses earlier ones, and then enters an intro scene that counts
 * touches. Tests reach the scene, bar and panel through accessors that look them up at each call,
 * which keeps them right across scene changes. Touches go straight to the engine, and time passes
 * only when frames are run.
 */
#include "parents_harness.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>

#include "logic/transforms.hpp"
#include "platform/core/log.hpp"

namespace app::test {

namespace {

// Fills the whole image with one colour. The default has all bits set, so it is opaque white
// whatever the byte order.
void writePng(const std::filesystem::path& file, int w, int h, Uint32 rgba = 0xFFFFFFFF) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, rgba);
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
}

// Lays the frames side by side in one row of squares and describes them in JSON. For "tick" with a
// frame of 100, the image is 200 by 100, tickoff starts at x 0 and tickon at x 100.
void writeSheet(const std::filesystem::path& assets, const std::string& stem, int frame,
                const std::vector<std::string>& names) {
    const auto count = static_cast<int>(names.size());
    writePng(assets / ("images/navigation/" + stem + ".png"), frame * count, frame);
    std::ofstream out(assets / ("images/navigation/" + stem + ".sheet.json"));
    out << R"({"texture": "images/navigation/)" << stem << R"(.png", "sheetContentWidth": )"
        << frame * count << R"(, "sheetContentHeight": )" << frame << R"(, "frames": [)";
    for (int i = 0; i < count; ++i) {
        // The comma goes before each entry but the first, which keeps the array valid JSON.
        out << (i ? "," : "") << R"({"name": ")" << names[static_cast<std::size_t>(i)]
            << R"(", "x": )" << i * frame << R"(, "y": 0, "width": )" << frame << R"(, "height": )"
            << frame << "}";
    }
    out << "]}";
}

// The images are always written. Without texts the function stops before the JSON files, so a test
// can run on a pack that lacks them.
void writePack(const std::filesystem::path& assets, bool texts) {
    for (const char* tab :
         {"players_button", "settings_button", "information_button", "contact_button"}) {
        writePng(assets / "images/navigation" / (std::string(tab) + ".png"), 200, 140);
    }
    writePng(assets / "images/navigation/close_button.png", 150, 150);
    writePng(assets / "images/navigation/del.png", 160, 160);
    writePng(assets / "images/navigation/edit.png", 160, 160);
    writePng(assets / "images/navigation/nav_cross.png", 200, 200);
    writePng(assets / "images/navigation/nav_tick.png", 200, 200);
    writeSheet(assets, "navslider", 48,
               {"slidebutton", "sliderempty", "sliderfull", "sliderleft", "sliderright"});
    writeSheet(assets, "tick", 100, {"tickoff", "tickon"});
    if (!texts) {
        return;
    }
    std::filesystem::create_directories(assets / "texts");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before anything reads it.
    std::ofstream(assets / "texts/settings.json") << R"({"web": "https://maker.example.org",
        "email": "hello@maker.example.org", "email2": "schools@maker.example.org"})";
    // One body is a list of lines and the other a single string, so both forms get loaded.
    std::ofstream(assets / "texts/info.json") << R"({"sections": [
        {"title": "Overview", "body": ["First line.", "Second line."]},
        {"title": "Teaching Order", "body": "One sound per level."}]})";
    // The names in braces match keys in settings.json above.
    std::ofstream(assets / "texts/contactus.json") << R"({"credits": "Made by the team",
        "follow": "Visit {web}", "feedback": "Write to {email2}"})";
    std::ofstream(assets / "texts/credits.json") << R"([{"role": "Design", "names": "A team"}])";
}

}  // namespace

// The text is kept weakly, so the keyboard does not prolong the life of a closed dialog's field.
void FakeKeyboard::registerInput(const platform::DisplayObjectPtr& t,
                                 const std::shared_ptr<platform::Text>& edited) {
    ++registrations;
    target = t;
    text = edited;
}

// Keeps the plain value aside, because the field itself gets a caret added.
void FakeKeyboard::startEditing(const std::string& value) {
    typed = value;
    editing = true;
    if (const auto edited = text.lock()) {
        edited->setText(value + "_");
    }
}

void FakeKeyboard::hide() {
    ++hides;
    // Only an edited field is written back. Otherwise the empty typed value would wipe an initial
    // text such as "Ann".
    if (editing) {
        if (const auto edited = text.lock()) {
            edited->setText(typed);
        }
        editing = false;
    }
}

// Without a keyboard the pointer stays null, which is the case the dialog has to report in the
// log.
IntroLikeScene::IntroLikeScene(SceneContext& context, bool withKeyboard) : Scene(context) {
    makeObjects("intro");
    if (withKeyboard) {
        keyboard_ = std::make_shared<FakeKeyboard>();
    }
}

void IntroLikeScene::load() {
    registerRuntime();
    // Something beneath the bar that counts the touches it gets.
    auto& display = parent().services().engine.display();
    auto beneath = display.newRect(nullptr, 960, 540, 1920, 1080);
    beneath->setFillColor(0.9f, 0.2f, 0.2f);
    // Taken here and not in the constructor, where no shared pointer owns the scene yet. Being
    // weak, it lets the handler outlive the scene without keeping it alive.
    const std::weak_ptr<Scene> weak = weak_from_this();
    beneath->onTouch = [weak](const platform::TouchEvent& event) {
        auto self = std::dynamic_pointer_cast<IntroLikeScene>(weak.lock());
        // Counting only the start makes a whole tap or drag count once.
        if (self && event.phase == platform::TouchPhase::Began) {
            ++self->touchesBeneath;
        }
        return true;
    };
    bins().addToDisplayLevel("displaylevel7", beneath);
    unpause();
}

// The members filled here are used by later steps, so the order matters.
ParentsHarness::ParentsHarness(bool texts, bool withKeyboard) {
    platform::EngineConfig config{.headless = true,
                                  .windowWidth = 1920,
                                  .windowHeight = 1080,
                                  .assets = dir.path() / "assets",
                                  .documents = dir.path()};
    engine = std::make_unique<platform::Engine>(config);
    engine->display().fonts().setFallback("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    writePack(config.assets, texts);
    database = std::make_unique<Sqlclass>(globals);
    (void)database->initiateDatabase(dir.path() / "data.db");
    database->tableCheck();
    // Gives the new database its one player, who is then loaded as the last player used.
    database->defaultPlayer();
    database->loadPlayer(database->getLastPlayerId());
    services = std::make_unique<AppServices>(AppServices{*engine, globals, *database, {}});

    SceneRegistry scenes;
    // The flag is captured by value because the director calls this again at each later change to
    // the intro, long after the constructor has returned.
    scenes.add("scenes.intro", [withKeyboard](SceneContext& context) {
        return std::make_shared<IntroLikeScene>(context, withKeyboard);
    });
    ObjectListRegistry lists;
    registerShippedObjectLists(lists);
    director = std::make_unique<Director>(*services, std::move(scenes), std::move(lists));
    director->changeScene("scenes.intro");
}

ParentsHarness::~ParentsHarness() {
    // The director goes first, so that its scenes are torn down while the engine holding their
    // display objects still exists.
    director.reset();
    engine.reset();
}

// Throws if another scene type is current. The reference must not be kept across a scene change;
// call this again instead.
IntroLikeScene& ParentsHarness::scene() const {
    return dynamic_cast<IntroLikeScene&>(*context().scene());
}

ParentBarList& ParentsHarness::list() const {
    return dynamic_cast<ParentBarList&>(*scene().objects()->parentbar);
}

// Creates the bar from its prototype, as the app's transforms would. The result is null if the
// instance is of another type.
std::shared_ptr<ParentBar> ParentsHarness::openBar() {
    const PrototypePtr factory = list().find("parentBar");
    return std::dynamic_pointer_cast<ParentBar>(
        context().transforms().loadInstance(*factory, 0, 0));
}

// Null both when no bar is open and when the bar has no panel.
InstancePtr ParentsHarness::panel() const {
    const auto bar = list().openBar();
    return bar && !bar->attached.empty() ? bar->attached.front() : nullptr;
}

std::shared_ptr<platform::ScrollView> ParentsHarness::scrollView() const {
    return bins().container("parentscroll");
}

void ParentsHarness::frames(int n) {
    for (int i = 0; i < n; ++i) {
        engine->frame(false);
    }
}

// No frame runs here, so a check right after a tap sees only what the touch handlers did
// themselves.
void ParentsHarness::tap(float x, float y) {
    engine->touch(platform::TouchPhase::Began, x, y);
    engine->touch(platform::TouchPhase::Ended, x, y);
}

void ParentsHarness::cancelTouch(float x, float y) {
    engine->touch(platform::TouchPhase::Began, x, y);
    engine->touch(platform::TouchPhase::Cancelled, x, y);
}

// Runs a frame before each move, so the movement is spread over time and a scroll view can follow
// it. From 900 to 300 in four steps, the moves land on 750, 600, 450 and 300, so the last one is
// already at the end point.
void ParentsHarness::drag(float x0, float y0, float x1, float y1, int steps) {
    engine->touch(platform::TouchPhase::Began, x0, y0);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        engine->frame(false);
        engine->touch(platform::TouchPhase::Moved, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
    }
    engine->touch(platform::TouchPhase::Ended, x1, y1);
}

platform::Point ParentsHarness::centreOf(const platform::DisplayObject& object) {
    const platform::Bounds b = object.contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

}  // namespace app::test
