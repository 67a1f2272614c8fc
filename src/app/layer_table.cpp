/*
 * Loads the layer table and writes it into the world in three passes. Names go first, because the
 * other two passes look layers up by name. The pairs in `apart` are then switched off, and the
 * `only` rules come last, each rewriting the whole row of its layer, so such a rule overrides an
 * `apart` pair that it touches. An unknown name is logged and skipped while the rest still
 * applies, and the result is then false.
 */
#include "app/layer_table.h"

#include <string>
#include <vector>

#include "engine/data/asset.h"
#include "engine/data/content_library.h"
#include "engine/data/fields.h"
#include "engine/physics/physics.h"
#include "engine/platform/log.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

namespace app {
namespace {

struct LayerName {
    int layer = 0;
    std::string name;
    void Describe(eng::Fields& f) {
        f("layer", layer, {.min = 0, .max = eng::Layers::kCount - 1});
        f("name", name);
    }
};

struct LayerPair {
    std::string a, b;
    void Describe(eng::Fields& f) {
        f("a", a);
        f("b", b);
    }
};

/// A layer that meets the listed layers and no other.
struct LayerOnly {
    std::string layer;
    std::vector<std::string> meets;
    void Describe(eng::Fields& f) {
        f("layer", layer);
        f("meets", meets);
    }
};

class LayerTable : public eng::Asset {
public:
    std::vector<LayerName> names;
    std::vector<LayerPair> apart;  ///< Pairs of layers that neither collide nor raise triggers.
    std::vector<LayerOnly> only;

    void Describe(eng::Fields& f) override {
        f("names", names);
        f("apart", apart);
        f("only", only);
    }
};

eng::AssetRegistration<LayerTable> registration("LayerTable");

}  // namespace

bool ApplyLayerTable(eng::World& world, eng::ContentLibrary& content) {
    auto* table = content.Load<LayerTable>(kLayerTablePath);
    if (!table) return false;
    for (const LayerName& n : table->names)
        world.layers().SetName(n.layer, n.name);
    // Without a physics module the names are still set and checked; just the matrix is left alone.
    auto* physics = world.module<eng::Physics>();
    bool ok = true;
    for (const LayerPair& pair : table->apart) {
        int a = world.layers().Index(pair.a), b = world.layers().Index(pair.b);
        if (a < 0 || b < 0) {
            eng::log::Error("[Game] {}: no layer named '{}'", kLayerTablePath, a < 0 ? pair.a : pair.b);
            ok = false;
        } else if (physics) {
            physics->SetLayerCollision(a, b, false);
        }
    }
    for (const LayerOnly& rule : table->only) {
        int a = world.layers().Index(rule.layer);
        // One bit for each layer met: layers 3 and 5 give 8 + 32 = 40. The shift below needs
        // indices under 32.
        uint32_t meets = 0;
        for (const std::string& name : rule.meets) {
            int b = world.layers().Index(name);
            if (b < 0) {
                eng::log::Error("[Game] {}: no layer named '{}'", kLayerTablePath, name);
                ok = false;
            } else {
                meets |= 1u << b;
            }
        }
        if (a < 0) {
            eng::log::Error("[Game] {}: no layer named '{}'", kLayerTablePath, rule.layer);
            ok = false;
        } else if (physics) {
            // Writes both on and off, the layer against itself included: a layer that does not
            // list itself stops meeting its own kind.
            for (int b = 0; b < eng::Layers::kCount; ++b)
                physics->SetLayerCollision(a, b, (meets >> b) & 1u);
        }
    }
    return ok;
}

}  // namespace app
