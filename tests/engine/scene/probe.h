#pragma once
// A component that writes each of its hooks into a shared journal as "label:hook", and can be told to do
// something inside any one hook. The scene tests read the journal to see order and re-entry.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

namespace eng::test {

using Journal = std::vector<std::string>;

class Probe : public Component {
public:
    using Actions = std::map<std::string, std::function<void(Probe&)>>;

    Probe(Journal* journal, std::string label, int order = 0, Actions once = {})
        : journal(journal), label(std::move(label)), once(std::move(once)) {
        SetOrder(order);
    }

    Journal* journal;
    std::string label;
    /// Runs inside the named hook ("create", "enable", ...), then is forgotten.
    Actions once;

    void OnCreate() override { Hook("create"); }
    void OnEnable() override { Hook("enable"); }
    void OnStart() override { Hook("start"); }
    void OnFixedStep() override { Hook("fixed"); }
    void OnUpdate() override { Hook("update"); }
    void OnLateUpdate() override { Hook("late"); }
    void OnDisable() override { Hook("disable"); }
    void OnDestroy() override { Hook("destroy"); }

private:
    void Hook(const std::string& hook) {
        if (journal) journal->push_back(label + ":" + hook);
        auto it = once.find(hook);
        if (it == once.end()) return;
        auto action = std::move(it->second);
        once.erase(it);
        action(*this);
    }
};

/// Adds a probe labelled with the object's name that writes into `journal`.
inline Probe& AddProbe(Object& o, Journal& journal, int order = 0, Probe::Actions once = {}) {
    return o.Add<Probe>(&journal, o.name(), order, std::move(once));
}

/// The entries of `journal` that end in ":hook", as their labels.
inline std::vector<std::string> Labels(const Journal& journal, const std::string& hook) {
    std::vector<std::string> out;
    const std::string suffix = ":" + hook;
    for (const auto& line : journal)
        if (line.size() > suffix.size() && line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(line.substr(0, line.size() - suffix.size()));
    return out;
}

}  // namespace eng::test
