#pragma once
// Short messages that rise and fade out at the bottom of their container, newest below, without stopping play.
// Bars come from a small pool and go back to it; the manager and its bars outlive scene loads.

#include <deque>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class Transform;
}
class ToastBar;

class ToastManagerZorv final : public eng::Component {
public:
    eng::Ref<ToastBar> toastTemplate;  ///< Copied for every bar; an inactive object of the manager's.
    eng::Ref<eng::Object> toastContainer;
    int poolSize = 5;
    float duration = 2;        ///< Game s of one toast.
    float moveDistance = 100;  ///< Canvas units risen; also the start below the anchor.
    float spacing = 30;        ///< Canvas units the older toasts move up for a new one.
    float shiftSeconds = 0.2f;

    static ToastManagerZorv* instance();

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnDestroy() override;

    void ShowToast(const std::string& message, eng::Color color = {1, 1, 1, 1});
    void TestToast();

    const std::vector<eng::Ref<ToastBar>>& activeToasts() const { return activeToasts_; }
    size_t pooled() const { return toastPool_.size(); }
    size_t created() const { return created_; }

private:
    ToastBar* TakeBar();
    ToastBar* CreateBar();
    void Recycle(ToastBar& bar);
    eng::Routine Animate(eng::Ref<ToastBar> bar, int serial);
    eng::Routine Shift(eng::Ref<ToastBar> bar, int serial);

    std::vector<eng::Ref<ToastBar>> activeToasts_;
    std::deque<eng::Ref<ToastBar>> toastPool_;
    size_t created_ = 0;
};
