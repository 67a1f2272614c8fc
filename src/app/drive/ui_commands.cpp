// The driver's UI words: `click OBJECT`, `touch ID down|move|up X Y`, the `.text` of a label, how far a piece
// stands below the top of its canvas, and clicks for the monkey.

#include <fmt/core.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "app/drive/commands.h"
#include "app/drive/paths.h"
#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace app {
namespace {

eng::UiModule* Ui(Driver& driver) {
    return driver.world().module<eng::UiModule>();
}

std::string CheckClick(const ScriptLine& line) {
    return ExpectWords(line, 1, 1);
}

/// Taps the object's centre at the next frame; fails when a hit there would not reach it.
Outcome RunClick(Driver& driver, const ScriptLine& line) {
    eng::Object* object = PathTable::Instance().FindObject(driver.world(), line.words[1]);
    if (!object) return Outcome::Fail(fmt::format("no object {}", line.words[1]));
    eng::UiModule* ui = Ui(driver);
    if (!ui) return Outcome::Fail("no UI in this world");
    std::string problem;
    if (!ui->Tap(driver.world(), *object, &problem))
        return Outcome::Fail(fmt::format("{} cannot be clicked: {}", line.words[1], problem));
    return Outcome::Pass();
}

std::string CheckTouch(const ScriptLine& line) {
    if (std::string problem = ExpectWords(line, 4, 4); !problem.empty()) return problem;
    double id = 0, x = 0, y = 0;
    if (!ParseNumber(line.words[1], id) || id != double(int(id)) || id < 0 || id > 9)
        return "wanted a finger id from 0 to 9";
    const std::string& phase = line.words[2];
    if (phase != "down" && phase != "move" && phase != "up") return "wanted down, move or up";
    if (!ParseNumber(line.words[3], x) || !ParseNumber(line.words[4], y) || x < 0 || x > 1 || y < 0 || y > 1)
        return "wanted X and Y as fractions of the screen, 0 to 1";
    return {};
}

Outcome RunTouch(Driver& driver, const ScriptLine& line) {
    double id = 0, x = 0, y = 0;
    ParseNumber(line.words[1], id);
    ParseNumber(line.words[3], x);
    ParseNumber(line.words[4], y);
    eng::Vec2 screen = Ui(driver) ? Ui(driver)->screenSize() : eng::Vec2(1280, 720);
    const std::string& word = line.words[2];
    auto phase = word == "down"   ? eng::Touch::Phase::Began
                 : word == "move" ? eng::Touch::Phase::Moved
                                  : eng::Touch::Phase::Ended;
    driver.world().input().TouchEvent(int(id), phase, eng::Vec2(float(x), float(y)) * screen);
    return Outcome::Pass();
}

Reading ReadText(Driver&, eng::Object& object, const std::vector<std::string>& rest) {
    Reading r;
    if (!rest.empty()) {
        r.bad = ".text has no parts";
    } else if (auto* text = object.Get<eng::UiText>()) {
        r.value = eng::Value(text->text);
    } else {
        r.missing = fmt::format("{} has no text", object.name());
    }
    return r;
}

std::string WriteText(Driver&, eng::Object& object, const std::vector<std::string>& rest, const eng::Value& value) {
    auto* text = object.Get<eng::UiText>();
    if (!text) return fmt::format("{} has no text", object.name());
    if (!rest.empty() || !value.IsString()) return "wanted a string";
    text->SetText(value.AsString());
    return {};
}

/// Canvas units from the top of the object's canvas down to the top of its rectangle, as drawn (turned and
/// scaled): the same figure at every screen size for a piece kept under a band at the top.
Reading ReadBelowTop(Driver& driver, eng::Object& object, const std::vector<std::string>& rest) {
    Reading r;
    auto* rect = object.Get<eng::UiRect>();
    auto* canvas = object.GetInParent<eng::Canvas>();
    eng::UiModule* ui = Ui(driver);
    if (!rest.empty()) {
        r.bad = ".belowTop has no parts";
        return r;
    }
    if (!rect || !canvas || !ui) {
        r.missing = fmt::format("{} is no UI rectangle under a canvas", object.name());
        return r;
    }
    ui->Layout(driver.world());
    auto* root = canvas->Get<eng::UiRect>();
    if (!rect->laidOut() || !root || !root->laidOut()) {
        r.missing = fmt::format("{} is not laid out", object.name());
        return r;
    }
    float top = -std::numeric_limits<float>::infinity();
    const eng::Vec2 lo = rect->localMin(), hi = rect->localMax();
    for (eng::Vec2 corner : {lo, hi, eng::Vec2(lo.x, hi.y), eng::Vec2(hi.x, lo.y)})
        top = std::max(top, root->ScreenToLocal(rect->LocalToScreen(corner)).y);
    r.value = eng::Value(double(root->rectSize().y - top));
    return r;
}

/// One of the buttons that would take a click now, by the random number.
void MonkeyClick(eng::World& world, float random) {
    auto* ui = world.module<eng::UiModule>();
    if (!ui) return;
    ui->Layout(world);
    std::vector<eng::Object*> buttons;
    for (const auto& item : ui->items())
        if (auto* button = dynamic_cast<eng::UiButton*>(item.graphic); button && button->interactable)
            if (ui->TapProblem(world, button->object()).empty()) buttons.push_back(&button->object());
    if (buttons.empty()) return;
    ui->Tap(world, *buttons[std::min(size_t(random * float(buttons.size())), buttons.size() - 1)]);
}

struct Registrations {
    Registrations() {
        CommandTable::Instance().Add("click", {"click OBJECT", CheckClick, RunClick});
        CommandTable::Instance().Add("touch", {"touch ID down|move|up X Y", CheckTouch, RunTouch});
        PathTable::Instance().AddProperty("text", {ReadText, WriteText});
        PathTable::Instance().AddProperty("belowTop", {ReadBelowTop, {}});
        Hooks().monkeyActions.push_back(MonkeyClick);
    }
};
const Registrations registrations;

}  // namespace
}  // namespace app
