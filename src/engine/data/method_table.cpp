/*
 * Finds and calls component methods by name without a table of its own: each lookup runs the
 * component's Describe with a visitor that ignores fields and catches the matching method entry.
 * The slot is copied out, so it remains usable after the visitor is gone.
 */
#include "engine/data/method_table.h"

#include <string>

#include "engine/data/null_fields.h"
#include "engine/scene/object.h"

namespace eng {
namespace {

class MethodFinder final : public NullFields {
public:
    explicit MethodFinder(std::string_view name) : name_(name) {}
    bool found = false;
    MethodSlot slot;

protected:
    void MethodEntry(const char* name, const MethodSlot& s) override {
        // Describe runs to its end even after a match, so found makes the first declaration of a
        // name win.
        if (!found && name_ == name) {
            found = true;
            slot = s;
        }
    }

private:
    std::string_view name_;
};

}  // namespace

// Leaves slot untouched when the method is not declared, so read it only after a true result.
bool FindMethod(Component& component, std::string_view method, MethodSlot& slot) {
    MethodFinder finder(method);
    component.Describe(finder);
    if (finder.found) slot = finder.slot;
    return finder.found;
}

bool CallMethod(Component& component, std::string_view method, const Value& argument) {
    MethodSlot slot;
    if (!FindMethod(component, method, slot)) return false;
    slot.invoke(component, slot.method, argument);
    return true;
}

bool HasMethod(Component& component, std::string_view method) {
    MethodSlot slot;
    return FindMethod(component, method, slot);
}

bool CallMethod(Object& target, std::string_view className, std::string_view method, const Value& argument) {
    // Copy the list: the call may add components.
    std::vector<Component*> components;
    for (auto& c : target.components())
        components.push_back(c.get());
    for (Component* c : components) {
        // An empty class name matches any component, and one lacking the method passes the search
        // on to the next.
        if (!className.empty() && c->ClassName() != className) continue;
        if (CallMethod(*c, method, argument)) return true;
    }
    return false;
}

}  // namespace eng
