#pragma once
// The main menu's hub: the cash total on every cash label, the panels, the click sound, the outside pages, a small
// cash reward for a video, the weather of the next run, and the way into the city behind the loading screen.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace eng {
class AudioSource;
class SoundClip;
class UiText;
}  // namespace eng

class MainMenuManagerZorv final : public eng::Component {
public:
    static constexpr const char* kPackageIdentifier = "city.zorv.game";
    static constexpr const char* kStoreAddress = "market://details?id=";
    static constexpr const char* kGameplayScene = "GamePlayZorv";
    static constexpr float kGameplayLoadSeconds = 4;

    std::vector<eng::Ref<eng::UiText>> CashTexts;
    eng::Ref<eng::Object> ExplorerPanel;
    std::vector<eng::Ref<eng::Object>> Panels;  ///< At most one is shown by OpenPanel.
    eng::Ref<eng::AudioSource> _audioSource;
    eng::SoundClip* BtnlickSfx = nullptr;
    int RewardedCashAmount = 50;
    std::string packageName;
    /// The store's web page for a package, opened when its app address cannot be.
    std::string storeWebPage = "https://play.google.com/store/apps/details?id=";

    /// The menu's manager, or nullptr.
    static MainMenuManagerZorv* instance() { return instance_.Get(); }

    void Describe(eng::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void UpdateCashText(int cash);
    void PlayClickSfx();
    void OpenPanel(eng::Object* panel);
    void MainMenuPlayBtn();
    void OpenLink(const std::string& url);
    void OpenPrivacy();
    void OpenMoreGame();
    void RateUs();
    void WatchVideoToGetCash();
    void OnCashVideoWatched();
    void SelectDayWeather();
    void SelectNightWeather();
    void SelectCloudyWeather();
    void LoadGamePlay();
    void ShowInterAd_1();
    void ShowInterAd_2();
    void ShowInterAd_3();
    void ShowInterAd_4();
    void ShowInterAd_5();

private:
    /// A gameplay interstitial: the primary network's when that number's remote switch is on.
    void ShowInterAd(int number);

    static inline eng::Ref<MainMenuManagerZorv> instance_;
};
