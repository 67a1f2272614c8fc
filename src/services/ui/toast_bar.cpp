/*
 * Sets a toast's message and colour and fits the background to it.
 */
#include "services/ui/toast_bar.h"

#include "engine/data/fields.h"
#include "engine/scene/registry.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace {
eng::ComponentRegistration<ToastBar> registration("ToastBar");
}

void ToastBar::Describe(eng::Fields& f) {
    f("text", text);
    f("canvasGroup", canvasGroup);
    f("background", background);
    f("padding", padding, {.unit = "canvas px"});
}

void ToastBar::SetText(const std::string& message, eng::Color color) {
    if (text) {
        text->SetText(message);
        text->color = color;
    }
    // Measured after the new message is set, or the background would fit the old one. A text 120
    // wide with padding 50 gives 170.
    float width = text ? text->preferredWidth() : 0;
    if (background) background->size.x = width + padding;
}
