// The editor's asset browsers along the right edge: `rightBar` lists the pack's images, sheets
// and figures of one folder, `effectsBar` its effect pictures and sounds. A select box chooses
// the folder; a name dragged further than a tenth of the screen height asks the host to create
// the object there. The listing of a folder is `attrdir`.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "objects/director/create.hpp"
#include "platform/display/display.hpp"
#include "platform/display/group.hpp"
#include "platform/display/text.hpp"
#include "platform/files/files.hpp"

namespace app {

class SelectBox;

// The names in a folder of the pack, under the empty key (the form the browsers read); a
// missing folder gives an empty list.
std::map<std::string, std::vector<std::string>> attrdir(const platform::Files& files,
                                                        const std::string& path);

// Whether a browser lists the name: one of `needles` after at least one other character.
bool listsName(const std::string& name, const std::vector<std::string>& needles);

class AssetBrowser : public Widget {
  public:
    using Widget::Widget;

    struct Item {
        std::shared_ptr<platform::Text> text;
        std::string details;  // the asset path
        std::string type;     // the folder
        platform::Point start;
    };

    void toggle();
    // Lists the folder of `folders` with that key, counted from 1.
    void generateList(int key);

    bool effects = false;  // the effects browser
    double width = 0;
    std::vector<std::string> folders;
    std::vector<std::string> needles;
    std::vector<std::shared_ptr<Item>> loadableitems;
    std::shared_ptr<platform::Group> group;
    std::weak_ptr<SelectBox> selectbox;
    const platform::Files* files = nullptr;
    platform::Display* display = nullptr;
    platform::Stage* stage = nullptr;
    double screenWidth = 0;
    double screenHeight = 0;

  private:
    void texttouch(const std::shared_ptr<Item>& item, const platform::TouchEvent& event);
};

// rightBar and effectsBar.
std::vector<std::shared_ptr<Prototype>> makeAssetBrowserPrototypes(
    std::shared_ptr<WidgetLink> link);

}  // namespace app
