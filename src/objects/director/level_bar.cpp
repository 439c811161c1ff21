/*
 * Lays out the layer bar's shapes once; after that, touches alone change it. Each row keeps its
 * own flag and colour in the bar, while the effect lands in the host: visibility is set on the
 * level's display object, and a lock is a name in the host's `lockedlevels`, which the stage
 * objects' touch hook consults. The handlers hold the bar weakly and look the host up at each
 * touch, so the host's part is skipped once it has gone.
 */
#include "objects/director/level_bar.hpp"

#include "globals.hpp"
#include "logic/bins.hpp"
#include "objects/background/screen_support.hpp"
#include "objects/director/stage_editor.hpp"
#include "platform/core/font_names.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/loader.hpp"

namespace app {
namespace {

constexpr platform::Color kGreen{0, 1, 0, 0.8f};
constexpr platform::Color kRed{1, 0, 0, 0.8f};
constexpr int kFirstLevel = 2;
constexpr int kLastLevel = 7;

class LevelBarPrototype : public WidgetPrototype {
  public:
    explicit LevelBarPrototype(std::shared_ptr<WidgetLink> link)
        : WidgetPrototype("levelBar", "levelbar", std::move(link)) {}

    InstancePtr make(SceneContext& scene, const InstanceSeed& seed,
                     const Options& options) const override {
        auto bar = std::make_shared<LevelBar>(
            seed, option<std::string>(options, "name", instanceName), link->parent);
        const Globals& g = globalsOf(scene);
        platform::Display& display = engineOf(scene).display();
        platform::Stage& stage = engineOf(scene).stage();
        const auto W = static_cast<float>(g.Width_);
        const auto H = static_cast<float>(g.Height_);
        const float w = 0.15f * W;
        // toggle() slides the group by this width, so it has to match the panel's. W = 2000 gives
        // w = 300, a panel centred on x = 1850 and the tab on its left edge at 1700; shifted by
        // 300, the tab's centre sits on the screen's edge and its left half stays in reach.
        bar->width = w;
        bar->group = display.newGroup();
        bar->image = bar->group;
        // The handlers belong to shapes that the bar owns: a shared pointer in them would close a
        // cycle and keep the bar alive.
        const std::weak_ptr<LevelBar> weak = bar;

        auto panel = display.newRect(bar->group.get(), W - w / 2, H / 2, w, H);
        panel->setFillColor(0.15f, 0.15f, 0.2f, 0.9f);
        auto tab = display.newCircle(bar->group.get(), W - w, 0.7f * H, 40);
        tab->setFillColor(0, 0, 1);
        tab->onTouch = releaseHandler(stage, tab, true, [weak] {
            if (const auto self = weak.lock()) {
                self->toggle();
            }
        });
        bar->subimages = {panel, tab};
        bar->displays.reserve(kLastLevel - kFirstLevel + 1);
        bar->locks.reserve(kLastLevel - kFirstLevel + 1);
        float y = 0.05f * H;
        // Rows are 80 high and 80 apart, so they meet without a gap. With W = 2000 the visibility
        // button is centred on 1775 and the lock on 1925, each 135 wide.
        for (int level = kFirstLevel; level <= kLastLevel; ++level, y += 80) {
            const std::string levelName = "displaylevel" + std::to_string(level);
            for (const bool lock : {false, true}) {
                const float x = W - w / 2 + (lock ? w / 4 : -w / 4);
                auto shape = display.newRect(bar->group.get(), x, y, 0.45f * w, 80);
                shape->setFillColor(kGreen);
                auto label = display.newText(bar->group.get(),
                                             lock ? "locked" : "level" + std::to_string(level), x,
                                             y, platform::kSystemFont, 40);
                label->setFillColor(1, 1, 1);
                auto& rows = lock ? bar->locks : bar->displays;
                rows.push_back({levelName, true, shape});
                // The handler finds its row by index, which stays right even if the vector moves
                // its elements.
                const std::size_t index = rows.size() - 1;
                shape->onTouch = releaseHandler(stage, shape, true, [weak, lock, index] {
                    const auto self = weak.lock();
                    if (!self) {
                        return;
                    }
                    if (lock) {
                        self->lockedtouch(self->locks[index]);
                    } else {
                        self->displaytouch(self->displays[index]);
                    }
                });
                bar->subimages.push_back(shape);
                bar->subimages.push_back(label);
            }
        }
        fileWidget(scene, bar);
        return bar;
    }
};

}  // namespace

// x is 0 while the bar is out and `width` while it is away, and `toggled` is true when away.
// Sliding out sends the constructor bar away too, by this bar's width.
void LevelBar::toggle() {
    if (group->x == 0) {
        group->x = static_cast<float>(width);
        toggled = true;
        return;
    }
    group->x = 0;
    toggled = false;
    if (const auto host = this->host.lock()) {
        if (const auto other = host->constructorbar.lock(); other && other->image) {
            other->image->x = static_cast<float>(width);
            other->toggled = true;
        }
    }
}

void LevelBar::displaytouch(Toggle& row) {
    row.toggled = !row.toggled;
    row.shape->setFillColor(row.toggled ? kGreen : kRed);
    if (const auto host = this->host.lock()) {
        if (const auto level = host->display(row.name)) {
            level->isVisible = row.toggled;
        }
    }
}

// The selection ends before the lock changes, so no object stays selected on a level that has just
// been locked.
void LevelBar::lockedtouch(Toggle& row) {
    const auto host = this->host.lock();
    if (host) {
        host->deselect();
    }
    row.toggled = !row.toggled;
    row.shape->setFillColor(row.toggled ? kGreen : kRed);
    if (!host) {
        return;
    }
    // The set holds the locked levels, the reverse of the flag: `toggled` true means unlocked and
    // absent from the set.
    if (row.toggled) {
        host->lockedlevels.erase(row.name);
    } else {
        host->lockedlevels.insert(row.name);
    }
}

std::shared_ptr<Prototype> makeLevelBarPrototype(std::shared_ptr<WidgetLink> link) {
    return std::make_shared<LevelBarPrototype>(std::move(link));
}

}  // namespace app
