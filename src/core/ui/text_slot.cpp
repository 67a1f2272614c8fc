/*
 * Recolours one text to show selection, ignoring hover, index and click callbacks; a slot without
 * a text does nothing.
 */
#include "core/ui/text_slot.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/ui/ui_text.h"

namespace QM_Util {
namespace {
eng::ComponentRegistration<TextSlot> registration("TextSlot");
}

void TextSlot::Describe(eng::Fields& f) {
    f("text", text);
    f("highlightedColor", highlightedColor);
}

void TextSlot::Init(SelectorBase*, int, IndexCallback, IndexCallback, IndexCallback) {
    // The colour held now is what Clear and deselection restore, so this must run while the text
    // is not highlighted.
    if (text) originalColor = text->color;
}

void TextSlot::Clear() {
    if (text) text->color = originalColor;
}

void TextSlot::OnSelectionChanged(bool selected, bool) {
    if (text) text->color = selected ? highlightedColor : originalColor;
}

void TextSlot::SetText(std::string s) {
    if (text) text->SetText(std::move(s));
}

}  // namespace QM_Util
