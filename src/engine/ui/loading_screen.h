#pragma once
// The scene loader's loading screen: it covers the screen, shows how far the load has come, and stays for at least
// a minimum time in real seconds. A request while a load runs is ignored.
//
//   LoadingScreen::LoadScene(world, "GamePlayZorv", 5);                         // reads the scene over frames
//   LoadingScreen::LoadScene(world, "MainMenuZorv", 4, LoadingScreen::Mode::Timed);  // waits, then loads at once
//
// The screen is a persistent object: the one content provides (a root object with this component), or one built on
// first use. Its children are shown each time it opens, and their enable hooks run then (loading art that changes).

#include <memory>
#include <string>

#include "engine/data/enum_names.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/ref.h"

namespace eng {

class SceneLoading;
class UiImage;
class UiText;

class LoadingScreen final : public Component {
public:
    /// Reading: the content loader builds the scene over frames while the screen shows its progress.
    /// Timed: the screen fills over the minimum time, then the scene is loaded in one go.
    enum class Mode { Reading, Timed };

    std::string title = "Loading";
    Ref<UiImage> bar;     ///< Filled with the progress; the built-in screen makes its own.
    Ref<UiText> percent;  ///< "42 %".
    Event<> OnFinished;

    /// False (and logged) when a load is already running.
    static bool LoadScene(World& world, std::string scene, float minimumSeconds, Mode mode = Mode::Reading);
    /// The world's loading screen, built when missing.
    static LoadingScreen& Of(World& world);
    /// A loading screen from content lives across scene loads; a second one gives way to the first.
    void OnCreate() override;

    void Describe(Fields& f) override;
    void OnUpdate() override;

    bool busy() const { return stage_ != Stage::Idle; }
    /// 0..1: the smaller of the time passed over the minimum and the loader's progress.
    float progress() const { return shown_; }
    const std::string& scene() const { return scene_; }

private:
    enum class Stage { Idle, Waiting, Switching };
    bool Begin(std::string scene, float minimumSeconds, Mode mode);
    void Build();
    float LoaderProgress() const;
    void Finish();

    Stage stage_ = Stage::Idle;
    Mode mode_ = Mode::Reading;
    std::string scene_;
    float minimum_ = 0;
    float elapsed_ = 0;  ///< Real seconds since the request.
    float shown_ = 0;
    int switchFrames_ = 0;
    std::shared_ptr<const SceneLoading> loading_;
};

constexpr auto EnumNames(LoadingScreen::Mode) {
    return NameList("Reading", "Timed");
}

}  // namespace eng
