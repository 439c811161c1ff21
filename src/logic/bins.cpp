/*
 * Keeps the registry of game instances and the display structure they are shown in. Instances sit
 * in named bins keyed by id, with a count per bin, an index by instance name and a separate list
 * of adopted ones; removeItem takes an instance out of all of these and off the display. Images go
 * into numbered display levels or named scroll views, and observer reports are collected by type
 * until cleared. A bin has to be made before anything can be added to it. clean tears everything
 * down, after which adding instances or display objects has no effect.
 */
#include "logic/bins.hpp"

#include <random>

#include "globals.hpp"
#include "logic/background_touch.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"

namespace app {

namespace {
// Lookups that return a reference give these for an unknown name, so a query neither creates an
// entry nor returns a dangling reference.
const Bins::Bin kEmptyBin;
const std::vector<ObserverReport> kNoReports;

std::string levelName(int level) {
    return "displaylevel" + std::to_string(level);
}
}  // namespace

Bins::Bins(AppServices& services, platform::Group& sceneGroup) : services_(services) {
    platform::Display& display = services.engine.display();
    displaygroup_ = display.newGroup(&sceneGroup);
    // Level 7 first, so that level 1 is drawn above all others.
    for (int level = kLevelCount; level >= 1; --level) {
        displays_[levelName(level)] = display.newGroup(displaygroup_.get());
    }
    // Created after displaygroup_, which it needs for its coordinates, and put into sceneGroup
    // behind it in order, so the touch rectangle lies above the levels.
    backgroundTouch_ =
        std::make_shared<BackgroundTouch>(services, *this, sceneGroup, *displaygroup_);
}

// Does nothing after an explicit clean. Otherwise clean runs here and uses the engine, so the
// services must still be alive.
Bins::~Bins() {
    if (!cleaned_) {
        clean();
    }
}

// Holds the instance until removeItem or clean, even if it never enters a bin. The key is its
// address, so adopting it twice leaves one entry.
void Bins::adopt(const InstancePtr& instance) {
    if (instance && !cleaned_) {
        owned_[instance.get()] = instance;
    }
}

// Creates the bin or empties an existing one. Members dropped this way keep their images and their
// adoption.
void Bins::makeBin(const std::string& name) {
    if (cleaned_) {
        return;
    }
    bin_[name].clear();
    binsize_[name] = 0;
}

void Bins::addToBin(const std::string& name, const InstancePtr& instance) {
    if (!instance || cleaned_) {
        return;
    }
    const auto found = bin_.find(name);
    if (found == bin_.end()) {
        platform::logLine("No bin named " + name + " for instance " + instance->id);
        return;
    }
    // emplace never replaces, so adding the same instance twice leaves the count at one step up.
    const auto [_, added] = found->second.emplace(instance->id, instance);
    if (!added) {
        return;  // already a member, or another instance holds the id
    }
    instance->bins.insert(name);
    if (!instance->name.empty()) {
        // This entry outlasts removeFromBin; removeItem takes it out.
        instancenames_[instance->name][instance->id] = instance;
    }
    ++binsize_[name];
}

void Bins::removeFromBin(const std::string& name, const Instance& instance) {
    const auto found = bin_.find(name);
    if (found == bin_.end()) {
        return;
    }
    const auto member = found->second.find(instance.id);
    // Compares the pointer as well as the id, so an instance cannot push out another that holds
    // the same id.
    if (member == found->second.end() || member->second.get() != &instance) {
        return;
    }
    // The bin may hold the last reference: drop it after the bookkeeping.
    const InstancePtr keep = member->second;
    found->second.erase(member);
    keep->bins.erase(name);
    --binsize_[name];
}

// Removes an instance for good: from the name index, with its attached children, from its bins,
// from the display and from the adopted list. Repeating it for the same instance is harmless,
// because each step checks what is still there.
void Bins::removeItem(const InstancePtr& instance) {
    if (!instance) {
        return;
    }
    const InstancePtr keep = instance;  // the caller's reference may live in a bin
    if (!keep->name.empty()) {
        const auto index = instancenames_.find(keep->name);
        if (index != instancenames_.end()) {
            const auto member = index->second.find(keep->id);
            if (member != index->second.end() && member->second == keep) {
                index->second.erase(member);
            }
        }
    }
    // The list is emptied before the recursion so that a cycle ends: if A and B are attached to
    // each other, removing A removes B, which comes back to A and finds no children left.
    std::vector<InstancePtr> attached = std::move(keep->attached);
    keep->attached.clear();
    for (const InstancePtr& child : attached) {
        removeItem(child);
    }
    for (auto& [binName, members] : bin_) {
        const auto member = members.find(keep->id);
        if (member != members.end() && member->second == keep) {
            // This erases from the bin's members but not from bin_ itself, so the surrounding loop
            // stays valid.
            removeFromBin(binName, *keep);
        }
    }
    removeDisplayObjects(*keep);
    owned_.erase(keep.get());
}

void Bins::removeDisplayObjects(Instance& instance) {
    platform::Transitions& transitions = services_.engine.transitions();
    for (const platform::DisplayObjectPtr& sub : instance.subimages) {
        if (sub) {
            // Transitions are cancelled before the object goes, so that none continues to act on
            // something already off the display.
            transitions.cancelObject(sub.get());
            sub->removeSelf();
        }
    }
    instance.subimages.clear();
    if (instance.image) {
        // An image that is still held elsewhere no longer carries this data.
        instance.image->userData.reset();
        transitions.cancelObject(instance.image.get());
        instance.image->removeSelf();
        instance.image.reset();
    }
}

// Inserts either the sub-images or the main image, never both; showing an instance whole takes two
// calls. Sub-images go in list order, so later ones end up above earlier ones.
void Bins::insertPieces(platform::Group& group, Instance& instance, bool subimages) {
    if (subimages) {
        for (const platform::DisplayObjectPtr& sub : instance.subimages) {
            if (sub) {
                group.insert(sub);
            }
        }
    } else if (instance.image) {
        group.insert(instance.image);
    }
}

void Bins::addToDisplayLevel(const std::string& level, Instance& instance, bool subimages) {
    const auto group = display(level);
    if (!group) {
        // clean empties displays_, so a missing level is expected afterwards and only logged
        // before that.
        if (!cleaned_) {
            platform::logLine("No display level named " + level);
        }
        return;
    }
    instance.displaylevel = level;
    insertPieces(*group, instance, subimages);
}

// Unlike addToDisplayLevel, leaves the instance's displaylevel as it was.
void Bins::addToSnapshot(platform::Group& snapshot, Instance& instance, bool subimages) {
    if (!cleaned_) {
        insertPieces(snapshot, instance, subimages);
    }
}

void Bins::addToDisplayLevel(const std::string& level, const platform::DisplayObjectPtr& object) {
    const auto group = display(level);
    if (!group) {
        if (!cleaned_) {
            platform::logLine("No display level named " + level);
        }
        return;
    }
    if (object) {
        group->insert(object);
    }
}

std::shared_ptr<ScrollGroup> Bins::makeScrollGroup(const std::string& name, float width,
                                                   float height, ScrollOptions options) {
    const auto level = display("displaylevel3");
    if (!level) {
        return nullptr;
    }
    // A name already in use gives back the existing view, and width, height and options are then
    // ignored. Either way the view is inserted into level 3 below.
    auto& slot = container_[name];
    if (!slot) {
        slot = services_.engine.widgets().newScrollView(
            nullptr, {.id = name,
                      .width = width,
                      .height = height,
                      .horizontalScrollDisabled = options.nohorizscroll,
                      .verticalScrollDisabled = options.novertscroll});
        // Placed by its top-left corner; contents count from there.
        slot->setAnchor(0, 0);
        slot->scrollToPosition(0, 0);
    }
    level->insert(slot);
    return slot;
}

void Bins::addToContainer(const std::string& name, const Instance& instance) {
    const auto view = container(name);
    if (!view) {
        return;
    }
    // The main image goes in first, so the sub-images are drawn above it. This order is the
    // reverse of nothing else here: both kinds are inserted in one call.
    if (instance.image) {
        view->insert(instance.image);
    }
    for (const platform::DisplayObjectPtr& sub : instance.subimages) {
        if (sub) {
            view->insert(sub);
        }
    }
}

void Bins::addToContainer(const std::string& name, const platform::DisplayObjectPtr& object) {
    const auto group = container(name);
    if (group && object) {
        group->insert(object);
    }
}

void Bins::removeContainer(const std::string& name) {
    const auto found = container_.find(name);
    if (found == container_.end()) {
        return;
    }
    found->second->removeSelf();
    container_.erase(found);
}

std::shared_ptr<ScrollGroup> Bins::container(std::string_view name) const {
    const auto found = container_.find(name);
    return found == container_.end() ? nullptr : found->second;
}

// The type argument overwrites any type already in the details, so the stored report always
// matches its key. The counter runs across all types until clearObserver.
void Bins::reportToObserver(const std::string& type, ObserverReport details) {
    details.type = type;
    observer_[type].push_back(std::move(details));
    ++observerNumber_;
}

void Bins::clearObserver() {
    observer_.clear();
    observerNumber_ = 0;
}

const std::vector<ObserverReport>& Bins::observer(std::string_view type) const {
    const auto found = observer_.find(type);
    return found == observer_.end() ? kNoReports : found->second;
}

void Bins::startBackgroundTouch() {
    if (backgroundTouch_) {
        backgroundTouch_->start();
    }
}

void Bins::stopBackgroundTouch() {
    if (backgroundTouch_) {
        backgroundTouch_->stop();
    }
}

void Bins::forEach(std::string_view name,
                   const std::function<void(const InstancePtr&)>& visit) const {
    const auto found = bin_.find(name);
    if (found == bin_.end()) {
        return;
    }
    // The pass works on a weak copy of the bin, so visit may remove members, add some or remake
    // the bin. Members added meanwhile are not visited, and with 1, 2, 3 in the bin, a visit to 1
    // that removes 2 goes on with 3.
    std::vector<std::weak_ptr<Instance>> pass;
    pass.reserve(found->second.size());
    for (const auto& [id, member] : found->second) {
        pass.push_back(member);
    }
    // Copied because the view may point at a string that visit destroys.
    const std::string binName(name);
    for (const auto& weak : pass) {
        const InstancePtr member = weak.lock();
        if (!member || !member->bins.contains(binName)) {
            continue;
        }
        const auto now = bin_.find(binName);  // the bin itself may have been replaced
        if (now == bin_.end()) {
            return;
        }
        // The member's own `bins` set is not enough proof: makeBin empties a bin without changing
        // those sets, so the bin is asked as well.
        const auto current = now->second.find(member->id);
        if (current == now->second.end() || current->second != member) {
            continue;
        }
        visit(member);
    }
}

InstancePtr Bins::randomFromBin(std::string_view name, Rng& rng) const {
    const Bin& members = bin(name);
    // Must come before the distribution: with no members, size() - 1 would wrap round to a huge
    // value. With three members the pick is 0 to 2, counted from the beginning.
    if (members.empty()) {
        return nullptr;
    }
    std::uniform_int_distribution<std::size_t> pick(0, members.size() - 1);
    return std::next(members.begin(), static_cast<long>(pick(rng)))->second;
}

bool Bins::hasBin(std::string_view name) const {
    return bin_.contains(name);
}

const Bins::Bin& Bins::bin(std::string_view name) const {
    const auto found = bin_.find(name);
    return found == bin_.end() ? kEmptyBin : found->second;
}

int Bins::binsize(std::string_view name) const {
    const auto found = binsize_.find(name);
    return found == binsize_.end() ? 0 : found->second;
}

// Covers instances that were added to a bin under this name, including those since taken out with
// removeFromBin but not yet passed to removeItem.
const Bins::Bin& Bins::instancenames(std::string_view name) const {
    const auto found = instancenames_.find(name);
    return found == instancenames_.end() ? kEmptyBin : found->second;
}

std::shared_ptr<platform::Group> Bins::display(std::string_view level) const {
    const auto found = displays_.find(level);
    return found == displays_.end() ? nullptr : found->second;
}

const std::shared_ptr<platform::RectShape>& Bins::backgroundtouch() const {
    // The function returns a reference, so a lasting null pointer is needed for the time after
    // clean.
    static const std::shared_ptr<platform::RectShape> none;
    return backgroundTouch_ ? backgroundTouch_->rect() : none;
}

void Bins::clean() {
    // Bins first, in name order; then what was made here but sits in no bin.
    while (!bin_.empty()) {
        // The bin is moved out and erased first, because removeItem searches bin_ and would
        // otherwise erase from the very map being walked here.
        Bin members = std::move(bin_.begin()->second);
        bin_.erase(bin_.begin());
        for (auto& [id, member] : members) {
            removeItem(member);
        }
    }
    // The bins were erased whole, without removeFromBin, so their counts are still standing.
    binsize_.clear();
    while (!owned_.empty()) {
        // Each call erases its own entry, so the loop ends. The argument refers to that entry,
        // which is why removeItem works on its own copy.
        removeItem(owned_.begin()->second);
    }
    instancenames_.clear();
    if (backgroundTouch_) {
        backgroundTouch_->remove();
        backgroundTouch_.reset();
    }
    platform::Transitions& transitions = services_.engine.transitions();
    for (auto& [name, level] : displays_) {
        transitions.cancelObject(level.get());
        level->removeSelf();
    }
    displays_.clear();
    container_.clear();
    clearObserver();
    if (displaygroup_) {
        displaygroup_->removeSelf();
        displaygroup_.reset();
    }
    cleaned_ = true;
}

}  // namespace app
