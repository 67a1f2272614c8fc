// The driver's item words, which arrange what a character carries on its body:
//   attach OBJECT ITEM [hidden]   the item (a content path) goes on the object's item attacher
//   detach OBJECT ITEM            and comes off again

#include <fmt/core.h>

#include "app/drive/commands.h"
#include "app/drive/paths.h"
#include "app/game.h"
#include "core/items/item.h"
#include "core/items/item_attacher.h"
#include "engine/data/content_library.h"
#include "engine/scene/object.h"

namespace app {
namespace {

std::string CheckAttach(const ScriptLine& line) {
    if (std::string problem = ExpectWords(line, 2, 3); !problem.empty()) return problem;
    if (line.words.size() == 4 && line.words[3] != "hidden") return "wanted OBJECT ITEM [hidden]";
    return {};
}

std::string CheckDetach(const ScriptLine& line) {
    return ExpectWords(line, 2, 2);
}

/// The attacher and the item a line names, or what is missing.
Outcome Find(Driver& driver, const ScriptLine& line, QM_Core::ItemAttacher*& attacher, QM_Core::Item*& item) {
    eng::Object* object = PathTable::Instance().FindObject(driver.world(), line.words[1]);
    if (!object) return Outcome::Fail(fmt::format("no object {}", line.words[1]));
    attacher = object->Get<QM_Core::ItemAttacher>();
    if (!attacher) return Outcome::Fail(fmt::format("{} has no item attacher", line.words[1]));
    item = driver.game().content().Load<QM_Core::Item>(line.words[2]);
    if (!item) return Outcome::BadLine(fmt::format("no item at '{}'", line.words[2]));
    return Outcome::Pass();
}

Outcome RunAttach(Driver& driver, const ScriptLine& line) {
    QM_Core::ItemAttacher* attacher = nullptr;
    QM_Core::Item* item = nullptr;
    Outcome found = Find(driver, line, attacher, item);
    if (attacher && item) attacher->AttachItem(*item, line.words.size() == 4);
    return found;
}

Outcome RunDetach(Driver& driver, const ScriptLine& line) {
    QM_Core::ItemAttacher* attacher = nullptr;
    QM_Core::Item* item = nullptr;
    Outcome found = Find(driver, line, attacher, item);
    if (attacher && item) attacher->DettachItem(*item, true);
    return found;
}

const CommandRegistration attach("attach", {"attach OBJECT ITEM [hidden]", CheckAttach, RunAttach});
const CommandRegistration detach("detach", {"detach OBJECT ITEM", CheckDetach, RunDetach});

}  // namespace
}  // namespace app
