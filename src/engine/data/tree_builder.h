#pragma once
// Builds objects from content nodes (see content_library.h): inactive first, then references, then activation.

#include <string>
#include <vector>

#include "engine/scene/ref.h"

namespace eng {

class Component;
class ContentErrors;
class ContentLibrary;
class Object;
class Value;

class TreeBuilder {
public:
    explicit TreeBuilder(ContentLibrary& library);

    /// Builds `node` (a template chain included) under `parent` and keeps it inactive until Activate.
    /// nullptr when the node is too broken to build; either way problems are reported.
    Object* BuildRoot(const Value& node, const std::string& file, const std::string& place, Object* parent);
    /// The second pass: references and bindings of everything built, in the order they were written.
    void ResolveReferences();
    /// Activates the roots in the order they were built, as their content says.
    void Activate();
    /// Destroys everything built, unactivated.
    void Discard();
    /// True when nothing was reported since this builder started.
    bool ok() const;
    size_t rootCount() const { return roots_.size(); }

private:
    struct Applied {
        Ref<Component> component;
        const Value* fields;
        std::string file;
        std::string place;
    };
    struct Root {
        Ref<Object> object;
        bool active = true;
    };

    Object* BuildNode(const Value& node, const std::string& file, const std::string& place, Object* parent, bool top);
    Object* BuildFromTemplate(const Value& node, const std::string& file, const std::string& place, Object* parent,
                              bool top);
    void Apply(Object& object, const Value& node, const std::string& file, const std::string& place, bool top);
    void ApplyLayer(Object& object, const Value& layer, const std::string& file, const std::string& place);
    void ApplyComponents(Object& object, const Value& components, const std::string& file, const std::string& place);
    void ApplyChildren(Object& object, const Value& children, const std::string& file, const std::string& place);

    ContentLibrary& library_;
    ContentErrors& errors_;
    int errorsAtStart_;
    std::vector<Applied> applied_;
    std::vector<Root> roots_;
    std::vector<std::string> templates_;  ///< Being expanded, outermost first: a repeat is a cycle.
};

}  // namespace eng
