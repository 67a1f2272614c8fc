// monkey S: seeded random keys, looks, touches and the actions the game's layers add, failing on a non-finite
// transform or a hero outside the world.

#include <fmt/core.h>

#include <cmath>
#include <iterator>
#include <vector>

#include "app/drive/commands.h"
#include "app/game.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace app {
namespace {

// The bounds are inclusive and y is the height: (20000, 0, 0) is inside, (0, -1001, 0) is not. A
// NaN coordinate fails every comparison and so counts as outside.
bool InsideWorld(eng::Vec3 p) {
    constexpr float kHalfWidth = 20000, kLowest = -1000, kHighest = 10000;  // m
    return std::abs(p.x) <= kHalfWidth && std::abs(p.z) <= kHalfWidth && p.y >= kLowest && p.y <= kHighest;
}

// Walks the tree depth first and tests a parent before its children, so the object returned is the
// topmost bad one on its branch. Null means that all of them are finite, or that the list is
// empty.
eng::Object* FirstNonFinite(const std::vector<eng::Object*>& objects) {
    for (eng::Object* o : objects) {
        if (!eng::IsFinite(o->transform().position()) || !eng::IsFinite(o->transform().rotation())) return o;
        if (eng::Object* bad = FirstNonFinite(o->children())) return bad;
    }
    return nullptr;
}

class Monkey {
public:
    // The generator is the world's own, held by reference: an added or reordered draw here shifts
    // every later number taken from it.
    explicit Monkey(Driver& driver) : driver_(driver), random_(driver.world().random()) {}

    // One draw picks the kind of step from cumulative bands: 40% keys, 15% mouse buttons, 25%
    // looks, 10% touches, and the rest runs every hooked action, each with its own number. An r of
    // 0.5 toggles a mouse button.
    void Act() {
        float r = random_.Value();
        if (r < 0.4f)
            ToggleKey(kKeys[random_.Range(0, int(std::size(kKeys)))]);
        else if (r < 0.55f)
            ToggleKey(random_.Chance(0.7f) ? eng::Key::Mouse0 : eng::Key::Mouse1);
        else if (r < 0.8f)
            Look(driver_, eng::Vec2(random_.Range(-40.0f, 40.0f), random_.Range(-20.0f, 20.0f)));
        else if (r < 0.9f)
            Touch();
        else
            for (auto& action : Hooks().monkeyActions)
                action(driver_.world(), random_.Value());
    }

    // Fingers still down are ended where they last were, so that no touch outlives the command.
    void ReleaseAll() {
        for (int id = 0; id < 2; ++id)
            if (touching_[id]) driver_.world().input().TouchEvent(id, eng::Touch::Phase::Ended, touchAt_[id]);
        driver_.world().input().ReleaseAll();
    }

private:
    static constexpr eng::Key kKeys[] = {eng::Key::W,     eng::Key::A,         eng::Key::S,           eng::Key::D,
                                         eng::Key::Space, eng::Key::LeftShift, eng::Key::LeftControl, eng::Key::E,
                                         eng::Key::G,     eng::Key::R,         eng::Key::F,           eng::Key::Tab};

    // Flips the key's current state, so a pressed key stays held over later frames until it is
    // drawn again or ReleaseAll runs.
    void ToggleKey(eng::Key key) {
        eng::Input& input = driver_.world().input();
        input.KeyEvent(key, !input.GetKey(key));
    }

    void Touch() {
        const GameOptions& options = driver_.game().options();
        int id = random_.Range(0, 2);
        eng::Vec2 at(random_.Range(0.0f, float(options.width)), random_.Range(0.0f, float(options.height)));
        // A finger that is up can only begin; one that is down ends with a chance of 0.3, else
        // jumps to the new point.
        eng::Touch::Phase phase = !touching_[id]         ? eng::Touch::Phase::Began
                                  : random_.Chance(0.3f) ? eng::Touch::Phase::Ended
                                                         : eng::Touch::Phase::Moved;
        driver_.world().input().TouchEvent(id, phase, at);
        touching_[id] = phase != eng::Touch::Phase::Ended;
        touchAt_[id] = at;
    }

    Driver& driver_;
    eng::Random& random_;
    // An entry of touchAt_ has a meaning only while its flag here is true.
    bool touching_[2] = {false, false};
    eng::Vec2 touchAt_[2];
};

Outcome RunMonkey(Driver& driver, const ScriptLine& line) {
    double seconds = 0;
    ParseNumber(line.words[1], seconds);
    Monkey monkey(driver);
    int frames = driver.FramesFor(seconds);
    Outcome outcome;
    for (int frame = 0; frame < frames && !driver.contentFailed(); ++frame) {
        monkey.Act();
        driver.Frame();
        if (eng::Object* bad = FirstNonFinite(driver.world().Roots())) {
            outcome = Outcome::Fail(fmt::format("'{}' has a non-finite transform after {} frames", bad->Path(), frame));
            // Leaves the loop rather than the function, so that ReleaseAll below still runs.
            break;
        }
        eng::Object* hero = Hero(driver);
        // With no hero in the world this check is skipped and the run goes on.
        if (hero && !InsideWorld(hero->transform().position())) {
            eng::Vec3 p = hero->transform().position();
            outcome = Outcome::Fail(fmt::format("the hero left the world, at ({:.1f}, {:.1f}, {:.1f}) after {} frames",
                                                p.x, p.y, p.z, frame));
            break;
        }
    }
    monkey.ReleaseAll();
    return outcome;
}

const CommandRegistration monkey("monkey", {"monkey S", CheckSeconds, RunMonkey});

}  // namespace
}  // namespace app
