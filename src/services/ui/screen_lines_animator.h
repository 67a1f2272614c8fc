#pragma once
// Speed lines over the screen: one line after another fades in while the one before fades out.

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class UiGroup;
}

class ScreenLinesAnimator final : public eng::Component {
public:
    std::vector<eng::Ref<eng::Object>> lines;
    float interval = 0.15f;     ///< Real s between lines.
    float fadeDuration = 0.1f;  ///< Real s of each fade.

    void Describe(eng::Fields& f) override;
    void OnCreate() override;

    void StartLines();
    void StopLines();
    bool running() const { return _loopCoroutine.Running(); }
    /// The line lit last, -1 before the first.
    int currentLine() const { return current_; }

private:
    eng::Routine Loop();
    void FadeLine(size_t index, float alpha);

    eng::RoutineHandle _loopCoroutine;
    std::vector<eng::Ref<eng::UiGroup>> _canvasGroups;
    int current_ = -1;
};
