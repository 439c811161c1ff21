// The labelled text-field column of the editor's left-edge panels: label rows in the system font
// at 26, fields 4% of the height high; a label row advances 3% of the height, a field row 4%;
// pairs stand at w/4 and 3w/4 (w/2 wide), single fields at w/2 (w wide) or alone at w/4.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/group.hpp"
#include "platform/widgets/text_field.hpp"

namespace platform {
class Engine;
}

namespace app {

enum class FieldPlace { Left, Right, Wide, Alone };

struct FieldSpec {
    std::string label;
    std::string field;
    std::string initial;
    bool numeric = false;
    FieldPlace place = FieldPlace::Wide;
};

using FieldMap = std::map<std::string, std::shared_ptr<platform::TextField>, std::less<>>;

// Lays the fields out from `row` (a y) down; returns the next free row. Every shape is put into
// `group` and appended to `pieces`; fields go into `fields` by name. Each field's "ended" and
// "submitted" call `onDone`.
float layFields(platform::Engine& engine, platform::Group& group,
                const std::vector<FieldSpec>& specs, float w, float screenHeight, float row,
                const std::function<void()>& onDone, FieldMap& fields,
                std::vector<platform::DisplayObjectPtr>& pieces);

// A field's text as a number; nullopt when it holds none.
std::optional<double> numberIn(const std::string& text);
// A number as a field shows it.
std::string shownNumber(double value);

}  // namespace app
