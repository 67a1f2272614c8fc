/*
 * Builds object trees from content nodes in stages that the caller runs in order. BuildRoot
 * creates objects and components, with roots held inactive, and reads plain values;
 * ResolveReferences then reads links, once all objects they may name exist; Activate finally gives
 * roots their wanted flags, or Discard destroys them. Templates are built first and the node that
 * names them is applied on top, so its settings override theirs. The lists of roots and applied
 * components carry the work from one stage to the next, and problems go to the library's error
 * list.
 */
#include "engine/data/tree_builder.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

#include "engine/data/content_library.h"
#include "engine/data/field_io.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace eng {
namespace {

/// Keys of a node that are not the transform's fields.
constexpr std::array<std::string_view, 7> kNodeKeys = {"name",       "tag",      "layer",   "active",
                                                       "components", "children", "template"};

// The root of a template file has an empty place, so its keys appear without a leading dot.
std::string Join(const std::string& place, std::string_view key) {
    return place.empty() ? std::string(key) : fmt::format("{}.{}", place, key);
}

// Spells out a cycle for the message: templates A and B with last A give "A -> B -> A".
std::string Chain(const std::vector<std::string>& templates, std::string_view last) {
    std::string text;
    for (const auto& t : templates)
        text += t + " -> ";
    return text + std::string(last);
}

}  // namespace

TreeBuilder::TreeBuilder(ContentLibrary& library)
    : library_(library), errors_(library.errors()), errorsAtStart_(library.errors().count()) {}

// Compares counts because the error list belongs to the library and may already hold earlier
// problems.
bool TreeBuilder::ok() const {
    return errors_.count() == errorsAtStart_;
}

Object* TreeBuilder::BuildRoot(const Value& node, const std::string& file, const std::string& place, Object* parent) {
    return BuildNode(node, file, place, parent, true);
}

// Only a tree's root is built with top set. It is kept inactive, which holds back everything below
// it, so children need no such care.
Object* TreeBuilder::BuildNode(const Value& node, const std::string& file, const std::string& place, Object* parent,
                               bool top) {
    if (!node.IsObject()) {
        errors_.Report(file, place, fmt::format("wanted an object node, found {}", Value::KindName(node.kind())));
        return nullptr;
    }
    Object* object = nullptr;
    // A node with a template creates no object itself; the recursion ends at a node without one,
    // which creates the object and, for a root, its single entry in roots_.
    if (node.Find("template")) {
        object = BuildFromTemplate(node, file, place, parent, top);
    } else {
        object = &library_.world().CreateObject("Object", parent);
        if (top) {
            // A root is active the moment it is created; nothing is on it yet, so nothing runs.
            object->SetActive(false);
            // Active is the default; Apply changes the entry when a node says otherwise.
            roots_.push_back({Ref<Object>(object), true});
        }
    }
    // For a template this is a further Apply on the same object, after the template's own, which
    // is what lets the outer node override it.
    if (object) Apply(*object, node, file, place, top);
    return object;
}

Object* TreeBuilder::BuildFromTemplate(const Value& node, const std::string& file, const std::string& place,
                                       Object* parent, bool top) {
    const Value& path = *node.Find("template");
    std::string where = Join(place, "template");
    if (!path.IsString()) {
        errors_.Report(file, where, fmt::format("wanted a template path, found {}", Value::KindName(path.kind())));
        return nullptr;
    }
    const std::string& name = path.AsString();
    // templates_ holds just the chain being built, so using one template twice side by side is
    // fine, while meeting a name again inside itself would recurse without end.
    if (std::find(templates_.begin(), templates_.end(), name) != templates_.end()) {
        errors_.Report(file, where, fmt::format("template cycle: {}", Chain(templates_, name)));
        return nullptr;
    }
    const Value* root = library_.ReadFile(name, fmt::format("{}: {}", file, where));
    if (!root) return nullptr;  // Reported by the library.
    templates_.push_back(name);
    // Messages from inside the template name its own file, with places counted from that file's
    // root. Passing top on makes the template's root a proper root when this node is one.
    Object* object = BuildNode(*root, name + ".json", "", parent, top);
    templates_.pop_back();
    // A nameless template root is called after the last part of its path: "Doors/Sliding" gives
    // "Sliding", and a path without a slash is used whole, as npos + 1 is 0. The outer node's own
    // name is applied later and wins.
    if (object && root->IsObject() && !root->Find("name")) object->SetName(name.substr(name.rfind('/') + 1));
    return object;
}

void TreeBuilder::Apply(Object& object, const Value& node, const std::string& file, const std::string& place,
                        bool top) {
    if (const Value* name = node.Find("name")) {
        if (name->IsString())
            object.SetName(name->AsString());
        else
            errors_.Report(file, Join(place, "name"), "wanted a string");
    }
    if (const Value* tag = node.Find("tag")) {
        if (tag->IsString())
            object.SetTag(tag->AsString());
        else
            errors_.Report(file, Join(place, "tag"), "wanted a string");
    }
    if (const Value* layer = node.Find("layer")) ApplyLayer(object, *layer, file, Join(place, "layer"));
    if (const Value* active = node.Find("active")) {
        if (!active->IsBool())
            errors_.Report(file, Join(place, "active"), "wanted true or false");
        else if (top)
            roots_.back().active = active->AsBool();
        else
            object.SetActive(active->AsBool());
    }

    // The transform's fields sit in the node itself; this also reports the node's unknown keys.
    ReadContext context;
    context.file = file;
    context.errors = &errors_;
    context.pass = ReadContext::Pass::Values;
    // kNodeKeys keeps the node's own members from being reported as unknown transform fields.
    ReadFields(object.transform(), node, context, place, kNodeKeys);

    if (const Value* components = node.Find("components"))
        ApplyComponents(object, *components, file, Join(place, "components"));
    if (const Value* children = node.Find("children")) ApplyChildren(object, *children, file, Join(place, "children"));
}

void TreeBuilder::ApplyLayer(Object& object, const Value& layer, const std::string& file, const std::string& place) {
    if (layer.IsString()) {
        int index = object.world().layers().Index(layer.AsString());
        if (index < 0)
            errors_.Report(file, place, fmt::format("unknown layer '{}'", layer.AsString()));
        else
            object.SetLayer(index);
    } else if (layer.IsNumber() && layer.AsNumber() >= 0 && layer.AsNumber() < Layers::kCount &&
               layer.AsNumber() == int(layer.AsNumber())) {
        object.SetLayer(int(layer.AsNumber()));
    } else {
        errors_.Report(file, place, "wanted a layer name");
    }
}

void TreeBuilder::ApplyComponents(Object& object, const Value& components, const std::string& file,
                                  const std::string& place) {
    if (!components.IsObject()) {
        errors_.Report(file, place, "wanted an object of components by class name");
        return;
    }
    for (const auto& [className, fields] : components.Entries()) {
        std::string where = Join(place, className);
        const ComponentType* type = Registry::Instance().FindComponent(className);
        if (!type) {
            errors_.Report(file, where, fmt::format("no component class named '{}'", className));
            continue;
        }
        // A component that is already there, from a template or like the transform from creation,
        // is reused, so the node changes its fields instead of adding a second one. Fields the
        // node leaves out keep the template's values.
        Component* component = nullptr;
        for (auto& c : object.components())
            if (c->ClassName() == className) component = c.get();
        if (!component) component = type->add(object);
        if (!component) continue;
        ReadContext context;
        context.file = file;
        context.errors = &errors_;
        // Assets do not depend on the tree being built, so they can be found in this pass; the
        // holder that object paths need is set in ResolveReferences.
        context.findAsset = [this](std::string_view path, std::string_view from) {
            return library_.LoadAssetFrom(path, from);
        };
        context.pass = ReadContext::Pass::Values;
        // The result can be ignored because problems land in errors_, where ok() sees them.
        ReadFields(*component, fields, context, where);
        // Stores a pointer to the fields, not a copy, so the parsed nodes must stay alive and
        // unmoved until ResolveReferences is done. A template's entry comes before that of the
        // node using it, so the node's references are read last and win.
        applied_.push_back({Ref<Component>(component), &fields, file, where});
    }
}

void TreeBuilder::ApplyChildren(Object& object, const Value& children, const std::string& file,
                                const std::string& place) {
    if (!children.IsArray()) {
        errors_.Report(file, place, "wanted a list of object nodes");
        return;
    }
    // Children already there came from the template; a node of the same name overrides one of them.
    const std::vector<Object*> inherited = object.children();
    // Matching uses the list taken before the loop, so nodes here never match each other: two new
    // nodes called "Leaf" make two children.
    for (size_t i = 0; i < children.Size(); ++i) {
        const Value& child = children[i];
        std::string where = fmt::format("{}[{}]", place, i);
        const Value* name = child.IsObject() ? child.Find("name") : nullptr;
        Object* match = nullptr;
        // A child that names a template is always built as a new object, even when an inherited
        // one has the same name.
        if (name && name->IsString() && !child.Find("template"))
            for (Object* o : inherited)
                if (o->name() == name->AsString()) {
                    match = o;
                    break;
                }
        if (match)
            Apply(*match, child, file, where, false);
        else
            BuildNode(child, file, where, &object, false);
    }
}

// Run this after all trees that may refer to each other are built, and before Activate, so that
// hooks find their links set.
void TreeBuilder::ResolveReferences() {
    for (const auto& applied : applied_) {
        Component* component = applied.component.Get();
        // The weak link comes back empty if the component has been destroyed since, and its entry
        // is skipped.
        if (!component) continue;
        ReadContext context;
        context.file = applied.file;
        context.errors = &errors_;
        context.holder = &component->object();
        context.pass = ReadContext::Pass::References;
        ReadFields(*component, *applied.fields, context, applied.place);
    }
}

// Roots are activated in the order they were built, so an earlier root's hooks run while later
// ones are still inactive. A root destroyed by such a hook is passed over.
void TreeBuilder::Activate() {
    for (const auto& root : roots_)
        if (Object* object = root.object.Get()) object->SetActive(root.active);
}

// Gives up on what was built. Clearing applied_ also drops the pointers into the parsed nodes,
// which may then be freed.
void TreeBuilder::Discard() {
    for (const auto& root : roots_)
        if (Object* object = root.object.Get()) object->world().Destroy(*object);
    roots_.clear();
    applied_.clear();
}

}  // namespace eng
