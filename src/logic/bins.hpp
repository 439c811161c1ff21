// The bins registry of a scene: named bins of instances keyed by id with member counts and a
// by-name index, the seven display levels ("displaylevel1" on top ... "displaylevel7" at the
// back), scroll containers by name, the observer mailbox (reports live for one frame step) and
// the background gestures. removeItem is the one way an instance is destroyed; the registry owns
// every instance made in its scene until then, whether or not it sits in a bin.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app_services.hpp"
#include "globals.hpp"
#include "logic/instance.hpp"
#include "platform/display/group.hpp"
#include "platform/display/shapes.hpp"
#include "platform/widgets/scroll_view.hpp"

namespace app {

class BackgroundTouch;

// One posted message. `ref` and `target` are instances; touch reports carry the event instead.
struct ObserverReport {
    std::string type;
    InstancePtr ref;
    std::optional<platform::TouchEvent> event;
    std::string message;
    std::function<void()> func;
    InstancePtr target;
};

// The scroll container of a name: the widget library's scroll view itself, placed by its
// top-left corner. Whatever goes into it scrolls; a piece's touch handler hands a drag over with
// takeFocus.
using ScrollGroup = platform::ScrollView;

struct ScrollOptions {
    bool nohorizscroll = false;
    bool novertscroll = false;
};

class Bins {
  public:
    using Bin = std::map<InstanceId, InstancePtr, std::less<>>;
    static constexpr int kLevelCount = 7;

    // Makes the registry's display group (with the seven levels) in the scene's group and the
    // background-gesture rectangle above it. The services outlive the registry.
    Bins(AppServices& services, platform::Group& sceneGroup);
    ~Bins();
    Bins(const Bins&) = delete;
    Bins& operator=(const Bins&) = delete;

    // Ownership of an instance made in this scene, released by removeItem.
    void adopt(const InstancePtr& instance);

    // An existing bin of the name is replaced by an empty one; its former members stay alive
    // and keep the name in their own `bins`.
    void makeBin(const std::string& name);
    void addToBin(const std::string& name, const InstancePtr& instance);
    void removeFromBin(const std::string& name, const Instance& instance);
    // Destroys the instance: its name entry, its attached instances (recursively), its bin
    // memberships, its display objects. Null or an instance already removed: nothing.
    void removeItem(const InstancePtr& instance);

    // With `subimages`, inserts the instance's subimages in order; else its image.
    void addToDisplayLevel(const std::string& level, Instance& instance, bool subimages = false);
    void addToDisplayLevel(const std::string& level, const platform::DisplayObjectPtr& object);
    // The insertions of addToDisplayLevel into a snapshot group, which then redraws. No display
    // level is a snapshot; the tree renderer redraws every group each frame, so a snapshot is a
    // group like any other.
    void addToSnapshot(platform::Group& snapshot, Instance& instance, bool subimages = false);

    // Made once per name as a scroll view of that size, at (0, 0), its content at offset 0, with
    // horizontal scrolling off under `nohorizscroll` and vertical off under `novertscroll` (a later
    // call ignores size and options); every call puts it on top of "displaylevel3".
    std::shared_ptr<ScrollGroup> makeScrollGroup(const std::string& name, float width, float height,
                                                 ScrollOptions options = {});
    // Inserts into the named scroll view's content: the image, then each subimage in order.
    void addToContainer(const std::string& name, const Instance& instance);
    void addToContainer(const std::string& name, const platform::DisplayObjectPtr& object);
    void removeContainer(const std::string& name);
    std::shared_ptr<ScrollGroup> container(std::string_view name) const;

    // Appends a report (its type is set from `type`) and counts it.
    void reportToObserver(const std::string& type, ObserverReport details = {});
    void clearObserver();
    // The reports of a type posted since the mailbox was last emptied, in posting order.
    const std::vector<ObserverReport>& observer(std::string_view type) const;
    int observerNumber() const { return observerNumber_; }

    void startBackgroundTouch();
    void stopBackgroundTouch();

    // Visits the members of a bin as they were when the pass began, skipping any removed from
    // the bin during the pass. `visit` may add, remove and change scenes.
    void forEach(std::string_view bin, const std::function<void(const InstancePtr&)>& visit) const;
    // Null when the bin is empty; else a uniformly random member.
    InstancePtr randomFromBin(std::string_view bin, Rng& rng) const;

    bool hasBin(std::string_view name) const;
    // The members; an empty bin when there is none of that name.
    const Bin& bin(std::string_view name) const;
    int binsize(std::string_view name) const;
    const Bin& instancenames(std::string_view name) const;

    const std::shared_ptr<platform::Group>& displaygroup() const { return displaygroup_; }
    // Null for a name that is no display level.
    std::shared_ptr<platform::Group> display(std::string_view level) const;
    const std::shared_ptr<platform::RectShape>& backgroundtouch() const;

    // Removes every instance (in bins or not), the gesture rectangle, the levels with whatever is
    // still on them, the containers and the registry's group. The registry stays usable but
    // empty: later calls change nothing on screen.
    void clean();
    bool cleaned() const { return cleaned_; }

  private:
    void removeDisplayObjects(Instance& instance);
    // What addToDisplayLevel and addToSnapshot insert.
    static void insertPieces(platform::Group& group, Instance& instance, bool subimages);

    AppServices& services_;
    std::shared_ptr<platform::Group> displaygroup_;
    std::map<std::string, std::shared_ptr<platform::Group>, std::less<>> displays_;
    std::map<std::string, Bin, std::less<>> bin_;
    std::map<std::string, int, std::less<>> binsize_;
    std::map<std::string, Bin, std::less<>> instancenames_;
    std::map<std::string, std::shared_ptr<ScrollGroup>, std::less<>> container_;
    std::map<std::string, std::vector<ObserverReport>, std::less<>> observer_;
    int observerNumber_ = 0;
    std::unordered_map<const Instance*, InstancePtr> owned_;
    std::shared_ptr<BackgroundTouch> backgroundTouch_;
    bool cleaned_ = false;
};

}  // namespace app
