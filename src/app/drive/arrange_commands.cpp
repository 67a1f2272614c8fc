// The driver's words that arrange a situation: `goto`, `spawn`, `set`, `name` and `restart`.

#include <fmt/core.h>

#include <vector>

#include "app/drive/commands.h"
#include "app/drive/named_place.h"
#include "app/drive/paths.h"
#include "app/game.h"
#include "engine/data/content_library.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace app {

// Null when the path table finds no hero: RunGoto then rejects the line, while RunSpawn falls back
// to world axes.
eng::Object* Hero(Driver& driver) {
    return PathTable::Instance().FindObject(driver.world(), "hero");
}

namespace {

Outcome RunRestart(Driver& driver, const ScriptLine&) {
    if (!driver.Restart()) return Outcome::BadLine("the game did not start again");
    return Outcome::Pass();
}

// name NAME OBJECT

std::string CheckName(const ScriptLine& line) {
    // The count leaves out the command itself, so passing means that words[1] and words[2] exist,
    // which RunName reads untested.
    return ExpectWords(line, 2, 2);
}

/// From here on NAME is the object found at OBJECT now (say, `player` while driving), wherever it goes later.
Outcome RunName(Driver& driver, const ScriptLine& line) {
    eng::Object* object = PathTable::Instance().FindObject(driver.world(), line.words[2]);
    if (!object) return Outcome::Fail(fmt::format("no object at {} to name", line.words[2]));
    // The function outlives this call, so it holds a Ref instead of the raw pointer, and it does
    // not search the path again.
    PathTable::Instance().AddName(line.words[1],
                                  [named = eng::Ref<eng::Object>(object)](eng::World&) { return named.Get(); });
    return Outcome::Pass();
}

// set PATH VALUE

std::string CheckSet(const ScriptLine& line) {
    // A minimum, with the command counted: the value is all that follows PATH and may run over
    // several words.
    if (line.words.size() < 3) return "wanted PATH VALUE";
    return CheckPath(line.words[1]);
}

Outcome RunSet(Driver& driver, const ScriptLine& line) {
    // WritePath reports trouble as text, and an empty text means that the value was written.
    std::string problem = WritePath(driver, line.words[1], ParseValue(line.Rest(2)));
    return problem.empty() ? Outcome::Pass() : Outcome::BadLine(problem);
}

Outcome RunGoto(Driver& driver, const ScriptLine& line) {
    std::vector<NamedPlace*> places;
    driver.world().FindComponents(places);
    NamedPlace* place = nullptr;
    // The first match wins when several places share a name.
    for (NamedPlace* p : places)
        if (p->PlaceName() == line.words[1]) {
            place = p;
            break;
        }
    if (!place) return Outcome::BadLine(fmt::format("no place named '{}' in this scene", line.words[1]));
    eng::Object* hero = Hero(driver);
    if (!hero) return Outcome::BadLine("no hero in this scene");
    // Flattened so that a tilted place turns the hero without tipping him over.
    eng::Vec3 forward = eng::Flat(place->transform().forward());
    hero->transform().SetPose(place->transform().position(), eng::LookRotation(forward));
    // Hooks come after the pose is set, so they see the hero already at the place.
    for (auto& hook : Hooks().afterGoto)
        hook(driver.world(), *hero);
    return Outcome::Pass();
}

std::string CheckSpawn(const ScriptLine& line) {
    // This range also lets through five arguments, as in "spawn Crate 0 0 3 from"; the size test
    // below turns that down.
    if (std::string problem = ExpectWords(line, 4, 6); !problem.empty()) return problem;
    double v = 0;
    for (size_t i = 2; i < 5; ++i)
        if (!ParseNumber(line.words[i], v)) return "wanted TEMPLATE X Y Z [from OBJECT]";
    if (line.words.size() != 5 && (line.words.size() != 7 || line.words[5] != "from"))
        return "wanted TEMPLATE X Y Z [from OBJECT]";
    return {};
}

Outcome RunSpawn(Driver& driver, const ScriptLine& line) {
    // The results of ParseNumber can be ignored because CheckSpawn has parsed the same three
    // words.
    double x = 0, y = 0, z = 0;
    ParseNumber(line.words[2], x);
    ParseNumber(line.words[3], y);
    ParseNumber(line.words[4], z);
    eng::Vec3 offset{float(x), float(y), float(z)};
    eng::Vec3 at = offset;
    // With no hero the facing stays identity, and with no origin either, X Y Z are plain world
    // coordinates.
    eng::Quat facing = eng::Identity();
    // The offset is in the hero's frame: x to his right, z ahead; from his feet, or from the object named.
    eng::Object* origin = Hero(driver);
    if (line.words.size() == 7) {
        origin = PathTable::Instance().FindObject(driver.world(), line.words[6]);
        if (!origin) return Outcome::Fail(fmt::format("no object named '{}'", line.words[6]));
    }
    // The axes are the hero's even with "from OBJECT", which supplies the position only. For a
    // hero at (10, 0, 5) looking along +x, the offset 0 0 2 gives (12, 0, 5).
    if (eng::Object* hero = Hero(driver)) facing = eng::LookRotation(eng::Flat(hero->transform().forward()));
    if (origin) at = origin->transform().position() + facing * offset;
    // A bad template is a content fault: the library's line names it, and the script stops with exit code 2.
    if (!driver.game().content().Instantiate(line.words[1], at, facing) && !driver.contentFailed())
        return Outcome::BadLine(fmt::format("could not spawn '{}'", line.words[1]));
    return Outcome::Pass();
}

std::string CheckOneWord(const ScriptLine& line) {
    return ExpectWords(line, 1, 1);
}

// Constructing these objects at namespace scope registers the words. A check gets the line but no
// Driver, so whatever depends on the scene, such as whether a place exists, is tested in the run
// function.
const CommandRegistration name("name", {"name NAME OBJECT", CheckName, RunName});
const CommandRegistration set("set", {"set PATH VALUE", CheckSet, RunSet});
const CommandRegistration goTo("goto", {"goto PLACE", CheckOneWord, RunGoto});
const CommandRegistration spawn("spawn", {"spawn TEMPLATE X Y Z [from OBJECT]", CheckSpawn, RunSpawn});
const CommandRegistration restart("restart", {"restart", CheckNone, RunRestart});

}  // namespace
}  // namespace app
