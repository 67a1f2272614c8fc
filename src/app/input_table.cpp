/*
 * Loads a table of button and axis bindings from the content and binds each entry in the world's
 * input. The Describe methods name the fields through which the entries are filled;
 * ApplyInputTable then passes the bindings on, buttons first.
 */
#include "app/input_table.h"

#include <string>
#include <vector>

#include "engine/data/asset.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/input/input.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace eng {
// Kept in the enum's own namespace, where argument-dependent lookup can find it.
constexpr auto EnumNames(AxisBinding::Source) {
    return NameList("Keys", "MouseX", "MouseY", "Scroll");
}
}  // namespace eng

namespace app {
namespace {

// Wraps the engine's binding to give it a Describe; the fields refer straight into the binding,
// which goes to Bind as it is.
struct ButtonEntry {
    eng::ButtonBinding binding;
    void Describe(eng::Fields& f) {
        f("name", binding.name);
        f("key", binding.key);
        f("altKey", binding.altKey);
        f("pointerAction", binding.pointerAction);
    }
};

struct AxisEntry {
    eng::AxisBinding binding;
    void Describe(eng::Fields& f) {
        f("name", binding.name);
        f("positive", binding.positive);
        f("negative", binding.negative);
        f("altPositive", binding.altPositive);
        f("altNegative", binding.altNegative);
        f("source", binding.source);
        f("sensitivity", binding.sensitivity, {.min = 0});
    }
};

class InputTable : public eng::Asset {
public:
    std::vector<ButtonEntry> buttons;
    std::vector<AxisEntry> axes;

    void Describe(eng::Fields& f) override {
        f("buttons", buttons);
        f("axes", axes);
    }
};

eng::AssetRegistration<InputTable> registration("InputTable");

}  // namespace

// False, with nothing bound, when the table does not load; Game::Start ignores the result and goes
// on.
bool ApplyInputTable(eng::World& world, eng::ContentLibrary& content) {
    auto* table = content.Load<InputTable>(kInputTablePath);
    if (!table) return false;
    for (const ButtonEntry& b : table->buttons)
        world.input().Bind(b.binding);
    for (const AxisEntry& a : table->axes)
        world.input().Bind(a.binding);
    return true;
}

}  // namespace app
