/*
 * Stacks labelled text fields down a panel, and converts between field text and numbers.
 * layFields() walks the specs with a running y, creates a label and a field for each, and moves
 * down only when a row is complete. Panels can then reach their fields through the map, reading
 * them with numberIn() and filling them with shownNumber().
 */
#include "objects/director/field_column.hpp"

#include <cstdlib>
#include <optional>
#include <sstream>

#include "platform/core/font_names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/widgets/widgets.hpp"

namespace app {

float layFields(platform::Engine& engine, platform::Group& group,
                const std::vector<FieldSpec>& specs, float w, float screenHeight, float row,
                const std::function<void()>& onDone, FieldMap& fields,
                std::vector<platform::DisplayObjectPtr>& pieces) {
    const float H = screenHeight;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const FieldSpec& spec = specs[i];
        const float x = spec.place == FieldPlace::Left || spec.place == FieldPlace::Alone ? w / 4
                        : spec.place == FieldPlace::Right ? 3 * w / 4
                                                          : w / 2;
        const float labelX = spec.place == FieldPlace::Wide ? w / 4 : x;
        const float fieldWidth = spec.place == FieldPlace::Wide ? w : w / 2;
        // With H 1000 and row 20, the label is centred at 35, the field spans 50 to 90, and the
        // next row starts at 90.
        const float fieldY = row + 0.03f * H;
        // The label stands in the middle of its row, the field fills the row below it.
        auto label = engine.display().newText(&group, spec.label, labelX, row + 0.015f * H,
                                              platform::kSystemFont, 26);
        label->setFillColor(1, 1, 1);
        pieces.push_back(label);
        platform::TextFieldDef def;
        def.id = spec.field;
        def.x = x;
        def.y = fieldY + 0.02f * H;
        def.width = fieldWidth;
        def.height = 0.04f * H;
        def.text = spec.initial;
        def.isNumeric = spec.numeric;
        def.listener = [onDone](const platform::TextFieldEvent& event) {
            if (event.phase == platform::TextFieldPhase::Ended ||
                event.phase == platform::TextFieldPhase::Submitted) {
                onDone();
            }
        };
        auto field = engine.widgets().newTextField(&group, def);
        pieces.push_back(field);
        // A repeated field name would replace the earlier entry, so names must be unique within a
        // panel.
        fields[spec.field] = field;
        // The left one of a pair shares its rows with the right one.
        const bool pairedNext = spec.place == FieldPlace::Left && i + 1 < specs.size() &&
                                specs[i + 1].place == FieldPlace::Right;
        if (!pairedNext) {
            row = fieldY + 0.04f * H;
        }
    }
    return row;
}

std::optional<double> numberIn(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Leftover characters reject the whole text: "12" gives 12, while "12px" and "abc" give
    // nullopt.
    return end && *end == '\0' ? std::optional<double>(value) : std::nullopt;
}

std::string shownNumber(double value) {
    std::ostringstream out;
    // The stream's default of six significant digits applies: 2.0 shows as 2 and 1.0/3 as
    // 0.333333.
    out << value;
    return out.str();
}

}  // namespace app
