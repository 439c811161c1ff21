/*
 * Builds the editor's right-hand panels and turns a dragged file name into a new object or effect.
 * The prototype makes the panel, its tab and the folder box, and fills the list from the first
 * folder. Choosing a folder calls generateList, which replaces the name texts; each text sends its
 * touches to texttouch, which asks the host editor to create something when the name is dropped
 * far enough away. The group's x position holds whether the panel is open, and the host is held
 * weakly, so a drop without one does nothing.
 */
#include "objects/director/asset_browser.hpp"

#include <cmath>

#include "globals.hpp"
#include "logic/bins.hpp"
#include "objects/background/screen_support.hpp"
#include "objects/director/select_box.hpp"
#include "objects/director/stage_editor.hpp"
#include "platform/core/font_names.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {
namespace {

// What sets one browser apart from the other. The order of `folders` matters: the folder box's
// keys count through it from 1, and its first entry is listed at the start.
struct BrowserKind {
    const char* factory;
    bool effects;
    std::vector<std::string> folders;
    std::vector<std::string> needles;
    double tabShare;  // of the height
    platform::Color tabColour;
};

class BrowserPrototype : public WidgetPrototype {
  public:
    // The base class is initialised before kind_, so kind.factory is read before `kind` is moved
    // from.
    BrowserPrototype(BrowserKind kind, std::shared_ptr<WidgetLink> link)
        : WidgetPrototype(kind.factory, "rightbar", std::move(link)), kind_(std::move(kind)) {}

    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override {
        auto browser = std::make_shared<AssetBrowser>(
            seed, option<std::string>(options, "name", instanceName), link->parent);
        const Globals& g = globalsOf(scene);
        platform::Engine& engine = engineOf(scene);
        browser->effects = kind_.effects;
        browser->folders = kind_.folders;
        browser->needles = kind_.needles;
        // These are plain pointers into the engine, so the engine has to outlive the browser and
        // its touch handlers.
        browser->files = &engine.files();
        browser->display = &engine.display();
        browser->stage = &engine.stage();
        browser->screenWidth = g.Width_;
        browser->screenHeight = g.Height_;
        const auto W = static_cast<float>(g.Width_);
        const auto H = static_cast<float>(g.Height_);
        // The children are placed in screen coordinates inside a group at 0. With a screen 1000
        // wide the panel is 150 wide, centred at 925, and the tab sits on its left edge at 850.
        const float w = 0.15f * W;
        browser->width = w;
        browser->group = engine.display().newGroup();
        // The group serves as the image, so moving the image moves panel, tab, box and names
        // together.
        browser->image = browser->group;
        auto panel = engine.display().newRect(browser->group.get(), W - w / 2, H / 2, w, H);
        panel->setFillColor(0.1f, 0.2f, 0.25f, 0.9f);
        auto tab = engine.display().newCircle(browser->group.get(), W - w,
                                              static_cast<float>(kind_.tabShare) * H, 40);
        tab->setFillColor(kind_.tabColour);
        const std::weak_ptr<AssetBrowser> weak = browser;
        tab->onTouch = releaseHandler(engine.stage(), tab, true, [weak] {
            if (const auto self = weak.lock()) {
                self->toggle();
            }
        });
        browser->subimages = {panel, tab};
        Options folderNames = Options::array();
        for (const std::string& folder : kind_.folders) {
            folderNames.push_back(folder);
        }
        const auto list = link->parent.lock();
        // Without a host or its designer there is no folder box, and the panel stays on its first
        // folder.
        if (list && list->designer) {
            const auto box = makeSelectBox(scene, *list->designer, W - w / 2, 40,
                                           {{"text", kind_.folders.front()},
                                            {"width", 0.9 * w},
                                            {"height", 40},
                                            {"options", folderNames}},
                                           [weak](int key, const std::string&) {
                                               if (const auto self = weak.lock()) {
                                                   self->generateList(key);
                                               }
                                           });
            if (box) {
                // Put into the group so that the box slides away with the panel.
                browser->group->insert(box->group);
                browser->attached.push_back(box);
                browser->selectbox = box;
            }
        }
        // Has to follow the assignments above, because it reads folders, needles, files, display,
        // group and the sizes. It also calls shared_from_this, which needs the browser to be owned
        // by a shared_ptr already.
        browser->generateList(1);
        fileWidget(scene, browser);
        return browser;
    }

  private:
    BrowserKind kind_;
};

}  // namespace

std::map<std::string, std::vector<std::string>> attrdir(const platform::Files& files,
                                                        const std::string& path) {
    return {{"", files.list(path)}};
}

bool listsName(const std::string& name, const std::vector<std::string>& needles) {
    for (const std::string& needle : needles) {
        // The search starts at the second character and accepts a match at any later place, not
        // just at the end: "star.png" matches "png", the bare name "png" does not. On an empty
        // name find gives npos.
        const auto at = name.find(needle, 1);
        if (at != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The old names go before the key is checked, so a key out of range leaves an empty list rather
// than the previous folder's.
void AssetBrowser::generateList(int key) {
    for (const auto& item : loadableitems) {
        // Dropped from subimages too, or the browser would go on holding texts that have left the
        // display.
        std::erase(subimages, item->text);
        item->text->removeSelf();
    }
    loadableitems.clear();
    // Testing for keys below 1 first keeps a negative key from turning into a huge number in the
    // cast.
    if (key < 1 || static_cast<std::size_t>(key) > folders.size() || !files || !display) {
        return;
    }
    const std::string& folder = folders[static_cast<std::size_t>(key) - 1];
    const auto listing = attrdir(*files, "images/" + folder);
    float y = static_cast<float>(0.05 * screenHeight);
    const auto x = static_cast<float>(screenWidth - width / 2);
    const std::weak_ptr<AssetBrowser> weak =
        std::static_pointer_cast<AssetBrowser>(shared_from_this());
    for (const std::string& name : listing.at("")) {
        if (!listsName(name, needles)) {
            continue;
        }
        auto item = std::make_shared<Item>();
        // Each name sits 32 below the one before: at height 640 y starts at 32, so the names come
        // at 64, 96 and so on.
        item->text = display->newText(group.get(), name, x, y + 32, platform::kSystemFont, 28);
        item->details = "images/" + folder + "/" + name;
        item->type = folder;
        y = item->text->y;
        const std::weak_ptr<Item> weakItem = item;
        // The item owns the text and the text owns this handler, so a strong reference to the item
        // would be a cycle. After generateList has dropped the item, a late touch is consumed
        // without effect.
        item->text->onTouch = [weak, weakItem](const platform::TouchEvent& event) {
            const auto self = weak.lock();
            const auto live = weakItem.lock();
            if (self && live) {
                self->texttouch(live, event);
            }
            return true;
        };
        subimages.push_back(item->text);
        loadableitems.push_back(std::move(item));
    }
}

void AssetBrowser::texttouch(const std::shared_ptr<Item>& item, const platform::TouchEvent& event) {
    const double threshold = 0.1 * screenHeight;
    // The distance is measured from where the text stood when the touch began. At height 640 the
    // threshold is 64, so an offset of (40, 50), about 64.03, counts as far.
    const auto far = [&](float x, float y) {
        return std::hypot(static_cast<double>(x - item->start.x),
                          static_cast<double>(y - item->start.y)) > threshold;
    };
    platform::Text& text = *item->text;
    const platform::Group* parent = text.parent();
    // Text positions are relative to the group, touch points to the screen. Without the conversion
    // a name would be misplaced by the group's shift whenever the panel is slid aside.
    const platform::Point local =
        parent ? parent->contentToLocal({event.x, event.y}) : platform::Point{event.x, event.y};
    switch (event.phase) {
        case platform::TouchPhase::Began:
            stage->setFocus(item->text, event.id);
            text.alpha = 0.8f;
            item->start = {text.x, text.y};
            break;
        case platform::TouchPhase::Moved:
            // The name stays put until the finger passes the threshold and then jumps to it, so a
            // plain tap does not disturb the list.
            if (far(local.x, local.y)) {
                text.x = local.x;
                text.y = local.y;
            }
            break;
        case platform::TouchPhase::Ended:
        case platform::TouchPhase::Cancelled: {
            stage->clearFocus(event.id);
            text.alpha = 1;
            // Only the release point counts: dragging a name out and bringing it back near its
            // place creates nothing.
            const bool dropped = far(local.x, local.y);
            // The name returns to its row in either case; the drag only shows where the new object
            // will go.
            text.x = item->start.x;
            text.y = item->start.y;
            const auto editor = host.lock();
            if (!dropped || !editor) {
                break;
            }
            if (!effects) {
                // Only the "sprites" and "spines" folders have kinds of their own; "images",
                // "backgrounds" and "spatial" all give "image".
                const std::string kind = item->type == "sprites"  ? "sprite"
                                         : item->type == "spines" ? "spine"
                                                                  : "image";
                // The editor gets the touch point as it came in the event, not the one converted
                // to the panel's group.
                editor->createNewObject(kind, item->details, event.x, event.y);
            } else if (item->type == "effects") {
                editor->createNewEffect("effect", item->details, event.x, event.y);
            } else if (item->type == "sounds") {
                // A sound is put at the middle of the screen, wherever its name was dropped.
                editor->createNewEffect("sound", item->details, screenWidth / 2, screenHeight / 2);
            }
            break;
        }
    }
}

// An x of 0 means open. Closing shifts the group right by its own width, which puts the tab's
// centre on the screen edge, so half of it stays within reach to open the panel again.
void AssetBrowser::toggle() {
    if (group->x == 0) {
        group->x = static_cast<float>(width);
        toggled = true;
        return;
    }
    group->x = 0;
    toggled = false;
    if (const auto editor = host.lock()) {
        // Opening this panel pushes the host's levelbar aside and marks it toggled, so the two do
        // not overlap; closing it does not bring the levelbar back.
        if (const auto bar = editor->levelbar.lock(); bar && bar->image) {
            bar->image->x = static_cast<float>(width);
            bar->toggled = true;
        }
    }
}

// Both panels take the same strip of the screen, so the tabs differ in height and colour: on a
// screen 600 high they sit at 300 and 200, clear of each other with their radius of 40.
std::vector<std::shared_ptr<Prototype>> makeAssetBrowserPrototypes(
    std::shared_ptr<WidgetLink> link) {
    return {
        std::make_shared<BrowserPrototype>(
            BrowserKind{"rightBar",
                        false,
                        {"images", "backgrounds", "sprites", "spines", "spatial"},
                        {"png", "jpg"},
                        0.5,
                        {1, 1, 1, 1}},
            link),
        std::make_shared<BrowserPrototype>(BrowserKind{"effectsBar",
                                                       true,
                                                       {"effects", "particles", "sounds"},
                                                       {"png", "jpg", "wav", "mp3"},
                                                       1.0 / 3,
                                                       {0, 1, 0, 1}},
                                           link),
    };
}

}  // namespace app
